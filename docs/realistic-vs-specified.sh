#!/usr/bin/env bash
# Draws docs/realistic-vs-specified.png: Cs-137 and Co-60 spectra of the default crystal, its face
# 10 cm from the source, in the specified model and in the realistic model (the teachers'), from
# the same number of decays. The channel axis carries no numbers: where the peaks lie in channels
# is half of the students' calibration, so the figure must not tell it.
#
#   docs/realistic-vs-specified.sh
#
# Runs build/velorin-spectrum (4e6 decays each, seed 28). Needs gnuplot (Debian: apt-get install
# gnuplot-nox); no network.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
tool="$here/../build/velorin-spectrum"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for source in cs137 co60; do
  for physics in specified realistic; do
    "$tool" --source "$source" --distance 10 --histories 4e6 --seed 28 --physics "$physics" \
      > "$work/$source-$physics.csv" 2> /dev/null
  done
done

gnuplot <<GNUPLOT
set terminal pngcairo size 1100,900 font "DejaVu Sans,11"
set output "$here/realistic-vs-specified.png"
set datafile separator ","
lift(y) = y > 0 ? y : 0.5
set multiplot layout 2,1 title "The same decays in the two models (default crystal, 10 cm)"
set key top right box opaque
set xlabel "channel (rising to the right; numbers left out)"
set format x ""
set ylabel "counts per channel"
set grid ytics lc rgb "#dddddd"
set logscale y
set yrange [0.8:*]
set xrange [100:1500]
set title "Cs-137"
plot "$work/cs137-specified.csv" every ::1 using 1:(lift(\$2)) with steps lc rgb "#1e88e5" title "specified model", \
     "$work/cs137-realistic.csv" every ::1 using 1:(lift(\$2)) with steps lc rgb "#e53935" title "realistic model (for teachers)"
set title "Co-60"
set xrange [100:3300]
plot "$work/co60-specified.csv" every ::1 using 1:(lift(\$2)) with steps lc rgb "#1e88e5" title "specified model", \
     "$work/co60-realistic.csv" every ::1 using 1:(lift(\$2)) with steps lc rgb "#e53935" title "realistic model (for teachers)"
GNUPLOT
echo "wrote $here/realistic-vs-specified.png"
