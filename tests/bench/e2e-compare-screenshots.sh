#!/usr/bin/env bash
# End-to-end run of the real program on a virtual X server for "Compare with a spectrum…", driven
# like a user with xdotool, once per language: Cs-137 acquired with the crystal's front face
# 26 cm from the source and saved from the plot's right-click menu; cleared; the unknown mixture
# acquired at 1.5 cm for the same time; the saved Cs-137 spectrum chosen in the Compare
# dialog, drawn over the mixture's points with its legend; then the same on the logarithmic scale;
# last, the Cs-137 spectrum opened into the analyzer and named on the Statistics tab.
# Screenshots go to docs/screenshots/e2e-compare-*.png, e2e-compare-log-*.png,
# e2e-compare-dialog-*.png and e2e-open-statistics-*.png.
#
# The program runs from a copy in a temporary folder, so that the spectrum it saves lands in a
# Spectra folder of its own (a program run from a folder keeps its files beside itself).
#
# Usage: tests/bench/e2e-compare-screenshots.sh [path/to/velorin]   (default: build/velorin)
# Needs xvfb-run, xdotool and ImageMagick's import, as tests/bench/e2e-screenshots.sh does.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
PROGRAM=$(realpath "${1:-$ROOT/build/velorin}")
OUT="$ROOT/docs/screenshots"

if [[ "${VELORIN_E2E_INSIDE:-}" != 1 ]]; then
    for tool in xvfb-run xdotool import; do
        command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 2; }
    done
    mkdir -p "$OUT"
    export VELORIN_E2E_INSIDE=1
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$PROGRAM"
fi

WM_PID=
if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    WM_PID=$!
    sleep 1
fi

# Window-relative centres of the controls, as the designs place them (see e2e-screenshots.sh).
MENU=18
BENCH_SWITCH_ON="573 $((MENU + 82))"
BENCH_CS137="588 $((MENU + 189))"
BENCH_UNKNOWN="514 $((MENU + 189))"
BENCH_SLIDER_RIGHT="596 $((MENU + 56))"    # +10 on the slider: 1 cm closer
ANALYZER_START="48 72"
ANALYZER_CLEAR="48 121"
ANALYZER_TAB_SPECTRUM="40 390"
ANALYZER_TAB_STATISTICS="115 390"
PLOT_LEFT=159
PLOT_Y=180
ACQUIRE_SECONDS=8

wait_for() {
    local id
    for _ in $(seq 150); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) || true
        [[ -n "$id" ]] && { echo "$id"; return 0; }
        sleep 0.1
    done
    echo "no window titled $1" >&2
    return 1
}

click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
    sleep 0.4
}

shot_window() {
    local frame
    frame=$(xwininfo -children -id "$1" 2>/dev/null | awk '/Parent window id/ {print $4}')
    if [[ -n "$WM_PID" && -n "$frame" && "$frame" != "$(xwininfo -root | awk '/Window id/ {print $4}')" ]]; then
        import -window "$frame" "$2"
    else
        import -window "$1" "$2"
    fi
}

acquire() {  # acquire <analyzer> <seconds>
    click "$1" $ANALYZER_START
    sleep "$2"
    click "$1" $ANALYZER_START   # Stop
    sleep 0.5
}

plot_menu() {  # plot_menu <analyzer> <item>: the plot's right-click menu, its item-th item
    xdotool mousemove --window "$1" $((PLOT_LEFT + 300)) $((PLOT_Y + 60)) click 3
    sleep 0.5
    for _ in $(seq "$2"); do xdotool key Down; done
    xdotool key Return
    sleep 0.5
}

run_language() {
    local lang=$1 code folder
    folder=$(mktemp -d /tmp/velorin-e2e-compare-XXXXXX)
    cp "$PROGRAM" "$folder/velorin"
    "$folder/velorin" >"/tmp/velorin-e2e-compare-$lang.log" 2>&1 &
    local pid=$!

    local dialog
    dialog=$(wait_for "^Select language$")
    xdotool windowactivate --sync "$dialog" || true
    if [[ $lang == hu ]]; then
        click "$dialog" 150 56
        xdotool key Up Return
    fi
    sleep 0.3
    xdotool key Return

    local bench
    bench=$(wait_for "^Velorin 2020")
    sleep 1
    xdotool windowactivate --sync "$bench" || true
    click "$bench" $BENCH_SWITCH_ON
    click "$bench" $BENCH_CS137

    local analyzer
    [[ $lang == en ]] && analyzer=$(wait_for "^Detector$") || analyzer=$(wait_for "^Detektor$")
    acquire "$analyzer" $ACQUIRE_SECONDS
    # "Save spectrum…", the second item: the dialog proposes 1.n42; Enter saves, Enter closes
    # the confirmation.
    plot_menu "$analyzer" 2
    [[ $lang == en ]] && wait_for "^Save spectrum$" >/dev/null || wait_for "^Spektrum mentése$" >/dev/null
    sleep 0.5
    xdotool key Return
    wait_for "^\*\*\* " >/dev/null
    sleep 0.3
    xdotool key Return
    sleep 0.3
    [[ -f "$folder/Spectra/1.n42" ]] || { echo "$lang: 1.n42 was not saved" >&2; return 1; }

    # The mixture in place of Cs-137, the Clear question answered Yes, the same acquisition time
    # with the detector moved from 26 cm to the nearest place, 1.5 cm (page steps, then the
    # handle dragged to the end): the mixture's weaker lines need the nearness, and Cs-137 far
    # away stays within the mixture's full scale.
    click "$analyzer" $ANALYZER_CLEAR
    xdotool key Return
    sleep 0.3
    click "$bench" $BENCH_UNKNOWN
    for _ in $(seq 14); do click "$bench" $BENCH_SLIDER_RIGHT; done
    xdotool mousemove --window "$bench" $BENCH_SLIDER_RIGHT mousedown 1
    xdotool mousemove --window "$bench" 700 $((MENU + 56))
    sleep 0.2
    xdotool mouseup 1
    sleep 0.4
    acquire "$analyzer" $ACQUIRE_SECONDS

    # "Compare with a spectrum…", the fifth item: the dialog opens in the Spectra folder, where
    # 1.n42, the first file of the list, is clicked and chosen (typing its name would cover the
    # file types with the name box's completion list).
    plot_menu "$analyzer" 5
    local compare
    [[ $lang == en ]] && compare=$(wait_for "^Compare with a spectrum$") ||
        compare=$(wait_for "^Összehasonlítás spektrummal$")
    sleep 0.5
    click "$compare" 200 71
    sleep 0.3
    shot_window "$compare" "$OUT/e2e-compare-dialog-$lang.png"
    xdotool key Return
    sleep 1
    shot_window "$analyzer" "$OUT/e2e-compare-$lang.png"

    # The logarithmic scale, the third item.
    plot_menu "$analyzer" 3
    sleep 0.5
    shot_window "$analyzer" "$OUT/e2e-compare-log-$lang.png"

    # "Open spectrum…", the fourth item: 1.n42 replaces the mixture's spectrum (the question
    # answered Yes), and the Statistics tab names the file.
    plot_menu "$analyzer" 4
    local open
    [[ $lang == en ]] && open=$(wait_for "^Open spectrum$") || open=$(wait_for "^Spektrum megnyitása$")
    sleep 0.5
    click "$open" 200 71
    xdotool key Return
    wait_for "^\*\*\* " >/dev/null
    sleep 0.3
    xdotool key Return
    sleep 0.5
    click "$analyzer" $ANALYZER_TAB_STATISTICS
    sleep 0.3
    shot_window "$analyzer" "$OUT/e2e-open-statistics-$lang.png"
    click "$analyzer" $ANALYZER_TAB_SPECTRUM

    [[ $lang == en ]] && click "$bench" 181 9 || click "$bench" 222 9
    wait_for "^\*\*\* " >/dev/null
    xdotool key Return
    code=0
    wait "$pid" || code=$?
    rm -rf "$folder"
    echo "$lang: program ended with code $code"
    [[ $code == 0 ]]
}

status=0
run_language en || status=1
run_language hu || status=1
[[ -n "$WM_PID" ]] && kill "$WM_PID" 2>/dev/null || true
exit $status
