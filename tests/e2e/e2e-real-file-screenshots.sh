#!/usr/bin/env bash
# End-to-end run of the real program on a virtual X server with another program's file, driven
# like a user with xdotool, once per language: a 1024-channel ORTEC CHN spectrum of Cs-137 on the
# school bench, two minutes at 26 cm (the fixture tests/spectrumfile/fixtures/bench-cs137-1024.chn,
# as MAESTRO writes it) lies in the Spectra folder; Cs-137 is acquired at the same 26 cm; the CHN
# file is chosen in the Compare dialog and drawn over the simulation, scaled by the live times;
# then Open is asked for the same file, which it refuses in the chosen language with a pointer to
# Compare.
# Screenshots go to docs/screenshots/e2e-compare-chn-*.png and e2e-open-refused-*.png.
#
# Usage: tests/e2e/e2e-real-file-screenshots.sh [path/to/velorin]   (default: build/velorin)
# Needs xvfb-run, xdotool and ImageMagick's import, as tests/e2e/e2e-screenshots.sh does.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
PROGRAM=$(realpath "${1:-$ROOT/build/velorin}")
OUT="$ROOT/docs/screenshots"
FIXTURE="$ROOT/tests/spectrumfile/fixtures/bench-cs137-1024.chn"
# shellcheck source=tests/e2e/e2e-common.sh
source "$ROOT/tests/e2e/e2e-common.sh"
e2e_own_folders
e2e_enter_display "$0" "$PROGRAM"

ACQUIRE_SECONDS=8

plot_menu() {  # plot_menu <analyzer> <item>: the plot's right-click menu, its item-th item
    xdotool mousemove --window "$1" $((PLOT_LEFT + 300)) $((PLOT_Y + 60)) click 3
    sleep 0.5
    for _ in $(seq "$2"); do xdotool key Down; done
    xdotool key Return
    sleep 0.5
}

choose_file() {  # choose_file <dialog> <path>: the whole path typed into the name box, Enter
    sleep 0.5
    xdotool type --delay 20 "$2"
    sleep 0.3
    xdotool key Return  # the first Return may only take the completion list's choice
    sleep 0.5
    xdotool search --name "^$(xdotool getwindowname "$1")\$" >/dev/null 2>&1 && xdotool key Return
    sleep 1
}

run_language() {
    local lang=$1 folder
    folder=$E2E_FOLDER/program-$lang
    mkdir -p "$folder/Spectra"
    cp "$PROGRAM" "$folder/velorin"
    cp "$FIXTURE" "$folder/Spectra/bench-cs137-1024.chn"
    "$folder/velorin" >"$E2E_FOLDER/velorin-$lang.log" 2>&1 &
    local pid=$!

    choose_language "$lang"

    local bench
    bench=$(wait_for "^Velorin 2020")
    sleep 1
    xdotool windowactivate --sync "$bench" || true
    click "$bench" $BENCH_SWITCH_ON
    click "$bench" $BENCH_CS137

    local analyzer
    [[ $lang == en ]] && analyzer=$(wait_for "^Detector$") || analyzer=$(wait_for "^Detektor$")
    acquire "$analyzer" $ACQUIRE_SECONDS

    # "Compare with a spectrum…", the fifth item.
    plot_menu "$analyzer" 5
    local compare
    [[ $lang == en ]] && compare=$(wait_for "^Compare with a spectrum$") ||
        compare=$(wait_for "^Összehasonlítás spektrummal$")
    choose_file "$compare" "$folder/Spectra/bench-cs137-1024.chn"
    shot_window "$analyzer" "$OUT/e2e-compare-chn-$lang.png"

    # "Open spectrum…", the fourth item: refused, the message in the chosen language.
    plot_menu "$analyzer" 4
    local refusal
    [[ $lang == en ]] && wait_for "^Open spectrum$" >/dev/null || wait_for "^Spektrum megnyitása$" >/dev/null
    sleep 0.5
    xdotool type --delay 20 "$folder/Spectra/bench-cs137-1024.chn"
    sleep 0.5
    xdotool key Return
    sleep 1
    # A second Return only while the dialog is still there (its completion list took the first).
    xdotool search --name "^\*\*\* " >/dev/null 2>&1 || xdotool key Return
    refusal=$(wait_for "^\*\*\* ")
    sleep 0.3
    shot_window "$refusal" "$OUT/e2e-open-refused-$lang.png"
    xdotool key Return
    sleep 0.3

    exit_program "$lang" "$bench" "$pid"
}

status=0
run_language en || status=1
run_language hu || status=1
[[ -n "$WM_PID" ]] && kill "$WM_PID" 2>/dev/null || true
exit $status
