#!/usr/bin/env bash
# End-to-end run of the real program on a virtual X server for the teachers' realistic physics,
# driven like a user with xdotool, once per language: the Detector menu's last item, "Realistic
# physics (for teachers)", chosen and shown checked in the open menu; then Cs-137 in front of the
# shield, the detector 10 cm closer than at start-up, a measurement of the realistic model on the
# analyzer's full range, and the Statistics tab naming the model. No region is marked and the
# plot is not zoomed, so that no picture shows where a photopeak lies in channels.
# Screenshots go to docs/screenshots/e2e-physics-menu-*.png, e2e-physics-cs137-*.png and
# e2e-physics-statistics-*.png.
#
# Usage: tests/e2e/e2e-physics-screenshots.sh [path/to/velorin]   (default: build/velorin)
# Needs xvfb-run, xdotool and ImageMagick's import, as tests/e2e/e2e-screenshots.sh does.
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
    local lang=$1
    "$PROGRAM" >"$E2E_FOLDER/velorin-$lang.log" 2>&1 &
    local pid=$!

    choose_language "$lang"
    local bench
    bench=$(wait_for "^Velorin 2020")
    sleep 1  # the bench's own set-up runs 50 ms after its first activation
    xdotool windowactivate --sync "$bench" || true
    click "$bench" $BENCH_SWITCH_ON
    click "$bench" $BENCH_CS137
    for _ in $(seq 10); do click "$bench" $BENCH_SLIDER_RIGHT; done   # 10 cm closer

    # The item is the Detector menu's last: Up from the menu's top wraps to it. Chosen, then the
    # menu opened again to show its check mark.
    click "$bench" $BENCH_DETECTOR_MENU
    xdotool key Up Return
    sleep 0.3
    click "$bench" $BENCH_DETECTOR_MENU
    xdotool key Up
    sleep 0.5
    import -window root -crop 664x300+0+0 "$OUT/e2e-physics-menu-$lang.png"
    xdotool key Escape
    sleep 0.3

    local analyzer
    [[ $lang == en ]] && analyzer=$(wait_for "^Detector$") || analyzer=$(wait_for "^Detektor$")
    xdotool windowactivate --sync "$analyzer" || true
    acquire "$analyzer" 20
    shot_window "$analyzer" "$OUT/e2e-physics-cs137-$lang.png"
    click "$analyzer" $ANALYZER_TAB_STATISTICS
    sleep 0.3
    shot_window "$analyzer" "$OUT/e2e-physics-statistics-$lang.png"
    click "$analyzer" $ANALYZER_TAB_SPECTRUM

    exit_program "$lang" "$bench" "$pid"
}

run_language en
run_language hu
[[ -n "$WM_PID" ]] && kill "$WM_PID" 2>/dev/null || true
