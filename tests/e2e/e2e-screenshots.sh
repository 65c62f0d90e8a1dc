#!/usr/bin/env bash
# End-to-end run of the real program on a virtual X server, driven like a user with xdotool:
# choose the language, switch the detector on, put Cs-137 in front of the shield, move the
# detector closer, acquire for a few seconds, stop, mark a region by dragging over the plot's
# Compton continuum, save the spectrum from the plot's pop-up menu, look at the detector
# parameters, and exit through the confirmation question (in the Hungarian run while a new
# acquisition is running). Screenshots of every stage go to docs/screenshots/e2e-*.png, once per
# language. No picture shows where a photopeak lies in channels: the bench, the analyzer and the
# desktop are taken before any region is marked, and the region marked later lies on the
# continuum, so the pictures hand the students no calibration point.
#
# Usage: tests/e2e/e2e-screenshots.sh [path/to/velorin]   (default: build/velorin)
# Needs xvfb-run, xdotool and ImageMagick's import; openbox is used when installed so that the
# windows carry title bars. Not part of ctest: it takes about a minute and shows real windows.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
PROGRAM=$(realpath "${1:-$ROOT/build/velorin}")
OUT="$ROOT/docs/screenshots"

# shellcheck source=tests/e2e/e2e-common.sh
source "$ROOT/tests/e2e/e2e-common.sh"
e2e_own_folders
e2e_enter_display "$0" "$PROGRAM"

BENCH_DETECTOR_MENU="34 9"

run_language() {  # run_language <en|hu>
    local lang=$1 code
    "$PROGRAM" >"$E2E_FOLDER/velorin-$lang.log" 2>&1 &
    local pid=$!

    local dialog
    dialog=$(wait_for "^Select language$")
    xdotool windowactivate --sync "$dialog" || true
    if [[ $lang == hu ]]; then
        click "$dialog" 150 56   # open the list
        xdotool key Up Return    # "Magyar"
    fi
    sleep 0.3
    shot_window "$dialog" "$OUT/e2e-language-$lang.png"
    xdotool key Return

    local bench
    bench=$(wait_for "^Velorin 2020")
    sleep 1  # the bench's own set-up runs 50 ms after its first activation
    xdotool windowactivate --sync "$bench" || true
    shot_window "$bench" "$OUT/e2e-bench-start-$lang.png"

    # The detector drawing takes no mouse input, yet shows its hint when the mouse rests on it.
    xdotool mousemove --window "$bench" 150 $((MENU + 148))
    sleep 0.2
    xdotool mousemove --window "$bench" 152 $((MENU + 150))
    sleep 2
    import -window root -crop 664x300+0+0 "$OUT/e2e-detector-hint-$lang.png"

    click "$bench" $BENCH_SWITCH_ON
    click "$bench" $BENCH_CS137
    for _ in $(seq 10); do click "$bench" $BENCH_SLIDER_RIGHT; done   # 10 cm closer

    local analyzer
    [[ $lang == en ]] && analyzer=$(wait_for "^Detector$") || analyzer=$(wait_for "^Detektor$")
    click "$analyzer" $ANALYZER_START
    sleep 4
    click "$analyzer" $ANALYZER_START   # Stop

    sleep 0.5
    shot_window "$bench" "$OUT/e2e-bench-$lang.png"
    shot_window "$analyzer" "$OUT/e2e-analyzer-$lang.png"
    import -window root -crop 664x700+0+0 "$OUT/e2e-desktop-$lang.png"

    # A region dragged over the Compton continuum, left of the photopeak (columns 40 to 70 of
    # the full 0-4096 range).
    xdotool mousemove --window "$analyzer" $((PLOT_LEFT + 40)) $PLOT_Y mousedown 1
    for column in $(seq 42 2 70); do
        xdotool mousemove --window "$analyzer" $((PLOT_LEFT + column)) $PLOT_Y
        sleep 0.05
    done
    xdotool mouseup 1
    sleep 0.5

    # The plot's pop-up menu and its second item, "Save spectrum…": Qt's own file dialog in the
    # Spectra folder beside the program, proposing 1.n42; Enter saves and the box confirms it.
    local menu_x menu_y
    eval "$(xdotool getwindowgeometry --shell "$analyzer" | sed -n 's/^X=/menu_x=/p; s/^Y=/menu_y=/p')"
    xdotool mousemove --window "$analyzer" $((PLOT_LEFT + 300)) $((PLOT_Y - 60)) click 3
    sleep 0.5
    import -window root -crop 700x460+$((menu_x > 20 ? menu_x - 20 : 0))+$((menu_y > 40 ? menu_y - 40 : 0)) \
        "$OUT/e2e-spectrum-menu-$lang.png"
    xdotool key Down Down Return
    local save
    [[ $lang == en ]] && save=$(wait_for "^Save spectrum$") || save=$(wait_for "^Spektrum mentése$")
    sleep 0.5
    shot_window "$save" "$OUT/e2e-spectrum-dialog-$lang.png"
    xdotool key Return
    local saved
    saved=$(wait_for "^\*\*\* ")
    sleep 0.3
    shot_window "$saved" "$OUT/e2e-spectrum-saved-$lang.png"
    xdotool key Return
    sleep 0.3

    # The detector parameters dialog: third item of the Detector menu.
    click "$bench" $BENCH_DETECTOR_MENU
    xdotool key Down Down Down Return
    local params
    [[ $lang == en ]] && params=$(wait_for "^Detector parameters$") || params=$(wait_for "^Detektor paraméterek$")
    sleep 0.3
    shot_window "$params" "$OUT/e2e-detector-parameters-$lang.png"
    xdotool key Escape
    sleep 0.3

    # Exit asks first; Yes (the default) ends the program. In the second run the question
    # comes while an acquisition runs, which must stop and let the program end as well.
    if [[ $lang == hu ]]; then
        click "$analyzer" $ANALYZER_START
        sleep 1
    fi
    # The last item of the menu bar: "Exit" / "Vége", whose place depends on the captions before it.
    [[ $lang == en ]] && click "$bench" 181 9 || click "$bench" 222 9
    local question
    question=$(wait_for "^\*\*\* ")
    shot_window "$question" "$OUT/e2e-exit-question-$lang.png"
    xdotool key Return
    code=0
    wait "$pid" || code=$?
    echo "$lang: program ended with code $code"
    [[ $code == 0 ]]
}

status=0
run_language en || status=1
run_language hu || status=1
[[ -n "$WM_PID" ]] && kill "$WM_PID" 2>/dev/null
exit $status
