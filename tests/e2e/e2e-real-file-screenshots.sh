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

run_language() {
    local lang=$1 folder
    folder=$E2E_FOLDER/program-$lang
    mkdir -p "$folder/Spectra"
    cp "$PROGRAM" "$folder/velorin"
    cp "$FIXTURE" "$folder/Spectra/bench-cs137-1024.chn"
    start_program "$folder/velorin" "$lang"
    local bench=$BENCH
    click "$bench" $BENCH_SWITCH_ON
    click "$bench" $BENCH_CS137

    local analyzer
    analyzer=$(analyzer_window "$lang")
    acquire "$analyzer" $ACQUIRE_SECONDS

    # "Compare with a spectrum…", the whole path typed into the name box.
    file_dialog "$analyzer" "$lang" compare >/dev/null
    type_file_name "$lang" compare "$folder/Spectra/bench-cs137-1024.chn"
    sleep 0.5
    shot_window "$analyzer" "$OUT/e2e-compare-chn-$lang.png"

    # "Open spectrum…": refused, the message in the chosen language.
    file_dialog "$analyzer" "$lang" open >/dev/null
    type_file_name "$lang" open "$folder/Spectra/bench-cs137-1024.chn"
    local refusal
    refusal=$(wait_for "^\*\*\* ")
    sleep 0.3
    shot_window "$refusal" "$OUT/e2e-open-refused-$lang.png"
    xdotool key Return
    sleep 0.3

    exit_program "$lang" "$bench" "$PROGRAM_PID"
}

status=0
run_language en || status=1
run_language hu || status=1
[[ -n "$WM_PID" ]] && kill "$WM_PID" 2>/dev/null || true
exit $status
