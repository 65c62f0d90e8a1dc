#!/usr/bin/env bash
# End-to-end run of the real program on a virtual X server for the analyzer's counting
# statistics and logarithmic scale, driven like a user with xdotool, once per language:
# Co-60 with the crystal's front face 1.5 cm from the source, acquired and shown on the
# logarithmic scale (chosen in the plot's right-click menu); then Cs-137 at the same place with
# a region of the Compton continuum below its edge typed and accepted, and the Statistics tab. The
# region holds neither the photopeak nor the Compton edge (a fit would put its centroid on the
# edge), so that no picture gives the students a calibration point.
# Then a made-up peak opened from a file, the plot zoomed on it on the linear scale, a narrow
# region on its flanks (its end channels high on the peak, so the background B is large) with the
# fitted curve over it, and the Statistics tab with the region's figures and the Gaussian fit.
# Then a region of that spectrum's sloping background beside the peak, whose fit is refused with
# its reason, and a second made-up file: a clean peak with nothing under it (as Cs-137's
# photopeak stands alone), fitted over a wide region.
# Screenshots go to docs/screenshots/analyzer-log-co60-*.png, analyzer-statistics-*.png,
# e2e-statistics-fit-plot-*.png, e2e-statistics-fit-*.png, e2e-statistics-refused-*.png,
# e2e-statistics-clean-fit-plot-*.png and e2e-statistics-clean-fit-*.png.
#
# Usage: tests/e2e/e2e-statistics-screenshots.sh [path/to/velorin]   (default: build/velorin)
# Needs xvfb-run, xdotool and ImageMagick's import, as tests/e2e/e2e-screenshots.sh does.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
PROGRAM=$(realpath "${1:-$ROOT/build/velorin}")
OUT="$ROOT/docs/screenshots"

# shellcheck source=tests/e2e/e2e-common.sh
source "$ROOT/tests/e2e/e2e-common.sh"
e2e_own_folders
e2e_enter_display "$0" "$PROGRAM"

# A made-up spectrum for the fit's pictures, far from every line of the sources: a Gaussian peak
# (centre 2371.4, s = 9.5 channels, area 40000) on a sloping background, with Poisson noise from
# a fixed seed, as a one-column CSV of counts.
FIT_PEAK_FILE=$E2E_FOLDER/fit-peak.csv
CLEAN_PEAK_FILE=$E2E_FOLDER/clean-peak.csv
python3 - "$FIT_PEAK_FILE" "$CLEAN_PEAK_FILE" "$ROOT/tests/support" <<'PY'
import math, random, sys
sys.dont_write_bytecode = True  # no __pycache__ left in the checkout
sys.path.insert(0, sys.argv[3])
from poisson_counts import poisson
random.seed(20261216)
def peak(i, area):
    return area / (9.5 * math.sqrt(2 * math.pi)) * math.exp(-((i - 2371.4) / 9.5) ** 2 / 2)
with open(sys.argv[1], "w") as out:
    for i in range(4096):
        out.write("%d\n" % poisson(max(400.0 - 0.08 * i + peak(i, 40000.0), 0.0), random))
# The clean peak: 6000 counts and nothing under them.
with open(sys.argv[2], "w") as out:
    for i in range(4096):
        out.write("%d\n" % poisson(peak(i, 6000.0), random))
PY

# The analyzer's controls these pictures need beyond the shared ones.
ANALYZER_REGION_MIN="66 164"
ANALYZER_REGION_MAX="66 187"
ANALYZER_ACCEPT="48 211"
ANALYZER_LOWEST_CHANNEL="168 351"
ANALYZER_HIGHEST_CHANNEL="523 352"

type_into() {  # type_into <window> <x> <y> <text>: replaces the box's text
    click "$1" "$2" "$3"
    xdotool key ctrl+a
    xdotool type --delay 50 "$4"
    sleep 0.2
}

run_language() {
    local lang=$1
    start_program "$PROGRAM" "$lang"
    local bench=$BENCH
    click "$bench" $BENCH_SWITCH_ON
    click "$bench" $BENCH_CO60
    move_detector_nearest "$bench"

    local analyzer
    analyzer=$(analyzer_window "$lang")
    acquire "$analyzer" 20
    plot_menu "$analyzer" $MENU_LOG_SCALE
    shot_window "$analyzer" "$OUT/analyzer-log-co60-$lang.png"
    shot_window "$bench" "$E2E_FOLDER/bench-$lang.png"

    # Cs-137 at the same place; the Clear question is answered Yes.
    click "$analyzer" $ANALYZER_CLEAR
    xdotool key Return
    sleep 0.3
    click "$bench" $BENCH_CS137
    acquire "$analyzer" 8
    type_into "$analyzer" $ANALYZER_REGION_MIN 300
    type_into "$analyzer" $ANALYZER_REGION_MAX 550
    click "$analyzer" $ANALYZER_ACCEPT
    shot_window "$analyzer" "$E2E_FOLDER/spectrum-$lang.png"
    click "$analyzer" $ANALYZER_TAB_STATISTICS
    sleep 0.3
    shot_window "$analyzer" "$OUT/analyzer-statistics-$lang.png"
    click "$analyzer" $ANALYZER_TAB_SPECTRUM

    # The fit, on a made-up peak opened from a file (a peak of a known source would show the
    # students a calibration point): "Open spectrum…", the fourth item, the file's name typed,
    # and the question before the Cs-137 spectrum is replaced answered Yes; the plot zoomed on
    # the peak, back on the linear scale, and a narrow region on its flanks.
    open_spectrum_file "$analyzer" "$lang" "$FIT_PEAK_FILE"
    plot_menu "$analyzer" $MENU_LOG_SCALE
    type_into "$analyzer" $ANALYZER_HIGHEST_CHANNEL 2560
    xdotool key Return
    type_into "$analyzer" $ANALYZER_LOWEST_CHANNEL 2176
    xdotool key Return
    # The upper bound first: a lower bound above the region shown would cross it and be refused.
    type_into "$analyzer" $ANALYZER_REGION_MAX 2387
    type_into "$analyzer" $ANALYZER_REGION_MIN 2356
    click "$analyzer" $ANALYZER_ACCEPT
    sleep 0.3
    shot_window "$analyzer" "$OUT/e2e-statistics-fit-plot-$lang.png"
    click "$analyzer" $ANALYZER_TAB_STATISTICS
    sleep 0.3
    shot_window "$analyzer" "$OUT/e2e-statistics-fit-$lang.png"
    click "$analyzer" $ANALYZER_TAB_SPECTRUM

    # Beside the peak only the sloping background: the fit is refused, and the tab says why.
    type_into "$analyzer" $ANALYZER_REGION_MAX 2540
    type_into "$analyzer" $ANALYZER_REGION_MIN 2440
    click "$analyzer" $ANALYZER_ACCEPT
    sleep 0.3
    click "$analyzer" $ANALYZER_TAB_STATISTICS
    sleep 0.3
    shot_window "$analyzer" "$OUT/e2e-statistics-refused-$lang.png"
    click "$analyzer" $ANALYZER_TAB_SPECTRUM

    # The clean peak with nothing under it, over a region five times its width.
    open_spectrum_file "$analyzer" "$lang" "$CLEAN_PEAK_FILE"
    type_into "$analyzer" $ANALYZER_REGION_MIN 2320
    type_into "$analyzer" $ANALYZER_REGION_MAX 2425
    click "$analyzer" $ANALYZER_ACCEPT
    sleep 0.3
    shot_window "$analyzer" "$OUT/e2e-statistics-clean-fit-plot-$lang.png"
    click "$analyzer" $ANALYZER_TAB_STATISTICS
    sleep 0.3
    shot_window "$analyzer" "$OUT/e2e-statistics-clean-fit-$lang.png"
    click "$analyzer" $ANALYZER_TAB_SPECTRUM

    exit_program "$lang" "$bench" "$PROGRAM_PID"
}

run_language en
run_language hu
[[ -n "$WM_PID" ]] && kill "$WM_PID" 2>/dev/null || true
