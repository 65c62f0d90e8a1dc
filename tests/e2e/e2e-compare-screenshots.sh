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
# The program runs from a copy in the run's own folder, so that the spectrum it saves lands in a
# Spectra folder of its own (a program run from a folder keeps its files beside itself).
#
# Usage: tests/e2e/e2e-compare-screenshots.sh [path/to/velorin]   (default: build/velorin)
# Needs xvfb-run, xdotool and ImageMagick's import, as tests/e2e/e2e-screenshots.sh does.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
PROGRAM=$(realpath "${1:-$ROOT/build/velorin}")
OUT="$ROOT/docs/screenshots"
# shellcheck source=tests/e2e/e2e-common.sh
source "$ROOT/tests/e2e/e2e-common.sh"
e2e_own_folders
e2e_enter_display "$0" "$PROGRAM"

ACQUIRE_SECONDS=8

run_language() {
    local lang=$1 folder
    folder=$E2E_FOLDER/program-$lang
    mkdir "$folder"
    cp "$PROGRAM" "$folder/velorin"
    start_program "$folder/velorin" "$lang"
    local bench=$BENCH
    click "$bench" $BENCH_SWITCH_ON
    click "$bench" $BENCH_CS137

    local analyzer
    analyzer=$(analyzer_window "$lang")
    acquire "$analyzer" $ACQUIRE_SECONDS
    # "Save spectrum…": the dialog proposes 1.n42; Enter saves, Enter closes the confirmation.
    plot_menu "$analyzer" $MENU_SAVE
    [[ $lang == en ]] && wait_for "^Save spectrum$" >/dev/null || wait_for "^Spektrum mentése$" >/dev/null
    sleep 0.5
    xdotool key Return
    answer_message
    [[ -f "$folder/Spectra/1.n42" ]] || { echo "$lang: 1.n42 was not saved" >&2; return 1; }

    # The mixture in place of Cs-137, the Clear question answered Yes, the same acquisition time
    # with the detector moved from 26 cm to the nearest place, 1.5 cm (page steps, then the
    # handle dragged to the end): the mixture's weaker lines need the nearness, and Cs-137 far
    # away stays within the mixture's full scale.
    click "$analyzer" $ANALYZER_CLEAR
    xdotool key Return
    sleep 0.3
    click "$bench" $BENCH_UNKNOWN
    move_detector_nearest "$bench"
    acquire "$analyzer" $ACQUIRE_SECONDS

    # "Compare with a spectrum…": the dialog opens in the Spectra folder, where 1.n42, the first
    # file of the list, is clicked and chosen (typing its name would cover the file types with the
    # name box's completion list).
    local compare
    compare=$(file_dialog "$analyzer" "$lang" compare)
    click "$compare" 200 71
    sleep 0.3
    shot_window "$compare" "$OUT/e2e-compare-dialog-$lang.png"
    xdotool key Return
    sleep 1
    shot_window "$analyzer" "$OUT/e2e-compare-$lang.png"

    plot_menu "$analyzer" $MENU_LOG_SCALE
    sleep 0.5
    shot_window "$analyzer" "$OUT/e2e-compare-log-$lang.png"

    # "Open spectrum…": 1.n42 replaces the mixture's spectrum (the question answered Yes), and
    # the Statistics tab names the file.
    local open
    open=$(file_dialog "$analyzer" "$lang" open)
    click "$open" 200 71
    xdotool key Return
    answer_message
    click "$analyzer" $ANALYZER_TAB_STATISTICS
    sleep 0.3
    shot_window "$analyzer" "$OUT/e2e-open-statistics-$lang.png"
    click "$analyzer" $ANALYZER_TAB_SPECTRUM

    exit_program "$lang" "$bench" "$PROGRAM_PID"
}

status=0
run_language en || status=1
run_language hu || status=1
[[ -n "$WM_PID" ]] && kill "$WM_PID" 2>/dev/null || true
exit $status
