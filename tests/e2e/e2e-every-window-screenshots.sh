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
# E2E_OUT names another folder for the pictures.
# Needs xvfb-run, xdotool and ImageMagick's import, as tests/e2e/e2e-screenshots.sh does.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
PROGRAM=$(realpath "${1:-$ROOT/build/velorin}")
OUT="${E2E_OUT:-$ROOT/docs/screenshots}"

# shellcheck source=tests/e2e/e2e-common.sh
source "$ROOT/tests/e2e/e2e-common.sh"
# One virtual screen for each scale: this script runs itself once per scale.
e2e_once_per_scale "$0" "$PROGRAM"
e2e_own_folders
e2e_enter_display "$0" "$PROGRAM"

# A copy of the program in this run's own folder, so that its Pictures and Spectra folders land
# there and not beside the build.
mkdir -p "$E2E_FOLDER/program"
cp "$PROGRAM" "$E2E_FOLDER/program/velorin"
export QT_SCALE_FACTOR=$SCALE

start_velorin() {  # start_velorin <language>
    "$E2E_FOLDER/program/velorin" >"$E2E_FOLDER/velorin-$1.log" 2>&1 &
    VELORIN_PID=$!
}
SHOT_PREFIX=window
# shellcheck source=tests/e2e/e2e-every-window-steps.sh
source "$ROOT/tests/e2e/e2e-every-window-steps.sh"

status=0
run_language en || status=1
run_language hu || status=1
[[ -n "$WM_PID" ]] && kill "$WM_PID" 2>/dev/null
exit $status
