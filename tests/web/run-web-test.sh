#!/usr/bin/env bash
# run-web-test.sh: the web build's test in a real browser (make web-test, after make web). Serves
# build-web/site (WEB_BUILD) on a free port of 127.0.0.1, runs velorin-web-test.js in Debian's
# headless Chromium through playwright-core (installed from npm into WEB_BUILD/web-test once),
# and stops the server. The screenshots go to WEB_BUILD/web-test/screenshots.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
build=$(cd "${WEB_BUILD:-build-web}" && pwd)
work="$build/web-test"
mkdir -p "$work"
rm -rf "$work/screenshots" # a run's screenshots are its own: none left over from an earlier one
t0=$(date +%s)

# playwright-core drives the browser; it brings no browser of its own, the test uses Debian's.
if ! cmp -s tests/web/package.json "$work/package.json" || [ ! -d "$work/node_modules/playwright-core" ]; then
  cp tests/web/package.json "$work/package.json"
  (cd "$work" && npm install --no-audit --no-fund --no-package-lock >/dev/null)
fi

log="$work/server.log"
VELORIN_SERVE_QUIET=1 python3 tools/serve-web.py "$build/site" 0 > "$log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true; wait $server 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  grep -q "^Velorin is served on" "$log" && break
  sleep 0.1
done
url=$(sed -n 's/^Velorin is served on //p' "$log")
[ -n "$url" ] || { cat "$log"; echo "the server did not start" >&2; exit 1; }

status=0
NODE_PATH="$work/node_modules" node tests/web/velorin-web-test.js "$url" "$work/screenshots" || status=$?

# The page's spectrum downloads read by the desktop's own reader (the Linux batch tool's --info),
# and what the page held while acquiring: every pass stands for 20 ms of live time, so
# 50 × live / real time is the passes per second it kept up (a figure to read, not a check, as
# it depends on the machine's load).
reader=${VELORIN_SPECTRUM_TOOL:-build/velorin-spectrum}
for language in en hu; do
  spectrum="$work/screenshots/spectrum-$language.n42"
  if [ ! -f "$spectrum" ]; then
    echo "FAIL the desktop reader reads the $language download (no download was kept)"
    status=1
  elif row=$("$reader" --info "$spectrum" 2>&1 | sed -n 2p) &&
       IFS=, read -r _ format channels counts live real _ <<<"$row" &&
       [ "$format" = n42-2012 ] && [ "$channels" = 4096 ] && [ "${counts:-0}" -gt 0 ]; then
    echo "PASS the desktop reader reads the $language download ($format, $channels channels, $counts counts, live $live s, real $real s)"
    awk -v live="$live" -v real="$real" -v language="$language" \
      'BEGIN { printf "the %s page held %.1f passes/s while acquiring (%.2f s)\n", language, 50 * live / real, real }'
  else
    echo "FAIL the desktop reader reads the $language download: ${row:-nothing read}"
    status=1
  fi
done
echo "web test $(($(date +%s) - t0)) s" | tee -a "$build/timings.txt"
exit $status
