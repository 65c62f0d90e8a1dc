#!/usr/bin/env bash
# Every window of the program, in both languages, at the screen scales 1 and 2 (QT_SCALE_FACTOR),
# on a virtual X server driven like a user with xdotool, to look at for texts that are cut off or
# shrunk: the language dialog, the bench, the analyzer while acquiring (its live and real time)
# and idle with a region on an empty stretch (whose peak position reads "Could not"), its
# statistics tab and pop-up menu, the boxes that confirm a saved picture and ask before clearing,
# the open dialog, the detector parameters, the help window, the gamma energies, the About box
# and the exit question. Scale 1 runs on a 1280 x 1024 screen, scale 2 on one of 2560 x 2048,
# the same desktop in logical pixels. Screenshots go to
# docs/screenshots/window-<scale>x-<language>-<window>.png. No picture shows a photopeak's
# channel or the peak position of a photopeak's region: the plot shows the whole range, the
# cursor stays at its start and the region lies where the spectrum is empty.
#
# Usage: tests/e2e/e2e-every-window-screenshots.sh [path/to/velorin]   (default: build/velorin)
# Needs xvfb-run, xdotool and ImageMagick's import, as tests/e2e/e2e-screenshots.sh does.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
PROGRAM=$(realpath "${1:-$ROOT/build/velorin}")
OUT="$ROOT/docs/screenshots"

# One virtual screen for each scale: this script runs itself once per scale.
if [[ -z "${E2E_SCALE:-}" ]]; then
    status=0
    for scale in 1 2; do
        E2E_SCALE=$scale E2E_SCREEN=$((1280 * scale))x$((1024 * scale)) "$0" "$PROGRAM" || status=1
    done
    exit $status
fi
SCALE=$E2E_SCALE

# shellcheck source=tests/e2e/e2e-common.sh
source "$ROOT/tests/e2e/e2e-common.sh"
e2e_own_folders
e2e_enter_display "$0" "$PROGRAM"

# A copy of the program in this run's own folder, so that its Pictures and Spectra folders land
# there and not beside the build.
mkdir -p "$E2E_FOLDER/program"
cp "$PROGRAM" "$E2E_FOLDER/program/velorin"
export QT_SCALE_FACTOR=$SCALE

at() {  # at <x> <y>: a position in the window's design pixels, on the screen's scale
    echo "$(($1 * SCALE)) $(($2 * SCALE))"
}
tap() {  # tap <window> <x> <y>: a click at a design position
    # shellcheck disable=SC2046
    click "$1" $(at "$2" "$3")
}
shot() {  # shot <window> <name>
    sleep 0.4
    shot_window "$1" "$OUT/window-${SCALE}x-$LANGUAGE-$2.png"
}
type_into() {  # type_into <window> <x> <y> <text>: replaces the box's text
    tap "$1" "$2" "$3"
    xdotool key ctrl+a
    xdotool type --delay 50 "$4"
    sleep 0.2
}
help_menu_item() {  # help_menu_item <bench> <n>: the n-th shown item of the Help menu
    # The menu bar's third title, whose place depends on the captions before it.
    [[ $LANGUAGE == en ]] && tap "$1" 144 9 || tap "$1" 180 9
    sleep 0.3
    for _ in $(seq "$2"); do xdotool key Down; done
    xdotool key Return
}

run_language() {  # run_language <en|hu>
    LANGUAGE=$1
    local lang=$1
    "$E2E_FOLDER/program/velorin" >"$E2E_FOLDER/velorin-$lang.log" 2>&1 &
    local pid=$!

    local dialog
    dialog=$(wait_for "^Select language$")
    xdotool windowactivate --sync "$dialog" || true
    if [[ $lang == hu ]]; then
        tap "$dialog" 150 56   # open the list
        xdotool key Up Return  # "Magyar"
    fi
    shot "$dialog" language
    xdotool key Return

    local bench
    bench=$(wait_for "^Velorin 2020")
    sleep 1
    xdotool windowactivate --sync "$bench" || true
    shot "$bench" bench

    tap "$bench" 573 $((MENU + 82))     # switch on
    tap "$bench" 588 $((MENU + 189))    # Cs-137
    for _ in $(seq 10); do tap "$bench" 596 $((MENU + 56)); done   # 10 cm closer
    local analyzer
    [[ $lang == en ]] && analyzer=$(wait_for "^Detector$") || analyzer=$(wait_for "^Detektor$")
    tap "$analyzer" 48 72   # Start
    sleep 3
    shot "$analyzer" analyzer-acquiring
    tap "$analyzer" 48 72   # Stop
    sleep 0.5

    # A region where the spectrum is empty: no peak position ("Could not").
    type_into "$analyzer" 66 164 3000
    type_into "$analyzer" 66 187 3100
    tap "$analyzer" 48 211  # Accept
    shot "$analyzer" analyzer
    tap "$analyzer" 115 390 # the Statistics tab
    shot "$analyzer" statistics
    tap "$analyzer" 40 390  # back to the Spectrum tab

    # The plot's pop-up menu, with the desktop around it.
    local x y
    eval "$(xdotool getwindowgeometry --shell "$analyzer" | sed -n 's/^X=/x=/p; s/^Y=/y=/p')"
    # shellcheck disable=SC2046
    xdotool mousemove --window "$analyzer" $(at 459 120) click 3
    sleep 0.5
    import -window root -crop $((720 * SCALE))x$((470 * SCALE))+$((x > 20 ? x - 20 : 0))+$((y > 40 ? y - 40 : 0)) \
        "$OUT/window-${SCALE}x-$lang-menu.png"
    xdotool key Escape
    sleep 0.3

    # "Save picture", the menu's first item, and its confirmation.
    # shellcheck disable=SC2046
    xdotool mousemove --window "$analyzer" $(at 459 120) click 3
    sleep 0.4
    xdotool key Down Return
    local box
    box=$(wait_for "^\*\*\* ")
    shot "$box" picture-saved
    xdotool key Return
    sleep 0.3

    tap "$analyzer" 48 121 # Clear asks first; No keeps the spectrum
    box=$(wait_for "^\*\*\* ")
    shot "$box" clear-question
    xdotool key Escape
    sleep 0.3

    # "Open spectrum…", the fourth item: the dialog with every spectrum file's type chosen.
    # shellcheck disable=SC2046
    xdotool mousemove --window "$analyzer" $(at 459 120) click 3
    sleep 0.4
    xdotool key Down Down Down Down Return
    local open
    [[ $lang == en ]] && open=$(wait_for "^Open spectrum$") || open=$(wait_for "^Spektrum megnyitása$")
    shot "$open" open-dialog
    xdotool key Escape
    sleep 0.3

    tap "$bench" 34 9 # the Detector menu's third item: the detector parameters
    xdotool key Down Down Down Return
    local params
    [[ $lang == en ]] && params=$(wait_for "^Detector parameters$") || params=$(wait_for "^Detektor paraméterek$")
    shot "$params" detector-parameters
    xdotool key Escape
    sleep 0.3

    help_menu_item "$bench" 1
    local help
    [[ $lang == en ]] && help=$(wait_for "^User's guide|^Help") || help=$(wait_for "^A program használata|^Súgó")
    shot "$help" help
    xdotool windowactivate --sync "$help" key alt+F4 || true
    sleep 0.3

    help_menu_item "$bench" 2
    local gamma
    [[ $lang == en ]] && gamma=$(wait_for "^Gamma") || gamma=$(wait_for "^Gamma")
    shot "$gamma" gamma-energies
    xdotool windowactivate --sync "$gamma" key alt+F4 || true
    sleep 0.3

    help_menu_item "$bench" 3
    local about
    [[ $lang == en ]] && about=$(wait_for "^About") || about=$(wait_for "^Névjegy")
    shot "$about" about
    xdotool key Return
    sleep 0.3

    [[ $lang == en ]] && tap "$bench" 181 9 || tap "$bench" 222 9   # Exit, the menu bar's last item
    box=$(wait_for "^\*\*\* ")
    shot "$box" exit-question
    xdotool key Return
    local code=0
    wait "$pid" || code=$?
    echo "$lang at scale $SCALE: program ended with code $code"
    [[ $code == 0 ]]
}

status=0
run_language en || status=1
run_language hu || status=1
[[ -n "$WM_PID" ]] && kill "$WM_PID" 2>/dev/null
exit $status
