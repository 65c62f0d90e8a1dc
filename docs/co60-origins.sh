#!/usr/bin/env bash
# Draws docs/co60-origins.png: a Co-60 spectrum with the front face 1.5 cm from the source, its
# counts stacked by origin (full energy, single escape, double escape, partial) in colours. The
# channel axis carries no numbers: where the Co-60 peaks lie in channels is half of the students'
# calibration, so the figure must not tell it.
#
#   docs/co60-origins.sh [spectrum.csv]
#
# Without an argument it runs build/velorin-spectrum first (5e7 histories, seed 60). Needs
# gnuplot (Debian: apt-get install gnuplot-nox); no network.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
csv="${1:-}"
if [ -z "$csv" ]; then
  csv="$(mktemp --suffix=.csv)"
  trap 'rm -f "$csv"' EXIT
  "$here/../build/velorin-spectrum" --source co60 --distance 1.5 --histories 5e7 --seed 60 --by-origin > "$csv"
fi
head -n 1 "$csv" | grep -qx 'channel,counts,full_energy,single_escape,double_escape,partial' || {
  echo "co60-origins.sh: $csv has no columns by origin (run velorin-spectrum with --by-origin)" >&2
  exit 2
}

# Each band is drawn between the running sums below and including its own column, so the top of
# the stack is the counts column. Above, the whole spectrum on a logarithmic scale (a band's floor
# of 0.5 stands for an empty channel); below, the escape region on a linear scale, where the few
# escape counts sit on the continuum.
gnuplot <<GNUPLOT
set terminal pngcairo size 1100,900 font "DejaVu Sans,11"
set output "$here/co60-origins.png"
set datafile separator ","
lift(y) = y > 0 ? y : 0.5
set multiplot layout 2,1 title "Co-60, front face 1.5 cm from the source: where the counts come from"
set key top right box opaque
set xlabel "channel (rising to the right; numbers left out)"
set format x ""
set ylabel "counts per channel"
set grid ytics lc rgb "#dddddd"
set style fill solid 1.0 noborder

set logscale y
set yrange [0.8:*]
set xrange [100:1900]
plot "$csv" every ::1 using 1:(0.5):(lift(\$6)) with filledcurves lc rgb "#9e9e9e" title "partial (Compton continuum)", \
     ""     every ::1 using 1:(lift(\$6)):(lift(\$6+\$5)) with filledcurves lc rgb "#7b1fa2" title "double escape", \
     ""     every ::1 using 1:(lift(\$6+\$5)):(lift(\$6+\$5+\$4)) with filledcurves lc rgb "#1e88e5" title "single escape", \
     ""     every ::1 using 1:(lift(\$6+\$5+\$4)):(lift(\$2)) with filledcurves lc rgb "#e53935" title "full energy"

unset logscale y
set title "the escape region, linear scale"
set key top left
set xrange [250:1150]
set yrange [*:*]
set autoscale ymax
stats "$csv" every ::251::1150 using 6 nooutput
set yrange [STATS_min * 0.8:*]
plot "$csv" every ::1 using 1:(0):(\$6) with filledcurves lc rgb "#9e9e9e" title "partial (Compton continuum)", \
     ""     every ::1 using 1:(\$6):(\$6+\$5) with filledcurves lc rgb "#7b1fa2" title "double escape", \
     ""     every ::1 using 1:(\$6+\$5):(\$6+\$5+\$4) with filledcurves lc rgb "#1e88e5" title "single escape", \
     ""     every ::1 using 1:(\$6+\$5+\$4):(\$2) with filledcurves lc rgb "#e53935" title "full energy"
unset multiplot
GNUPLOT
echo "wrote $here/co60-origins.png"
