#!/usr/bin/env bash
# Installs what the web build needs on this Debian machine: Debian's emscripten (the compiler to
# WebAssembly; it brings clang, lld, binaryen and nodejs with it), brotli and gzip for the
# precompressed copies, python3 for the small server, chromium and npm for the test in a real
# browser (npm brings playwright-core in for it, tests/web/run-web-test.sh), and the Debian source
# packages of Qt's qtbase, libjpeg-turbo and GSL, which tools/build-web-deps.sh cross-builds. Asks
# apt only for what is missing and fetches a source only once, so that a ready machine starts at
# once (tools/apt-common.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
APT_SETUP_NAME="Velorin's web set-up"
source tools/apt-common.sh

VELORIN_WEB_CACHE=${VELORIN_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velorin/web}

packages=(emscripten nodejs brotli gzip python3 chromium npm dpkg-dev)

# npm comes with a nodejs of another origin on some machines: then it is there without its package.
wanted=()
for p in "${packages[@]}"; do
  if [ "$p" = npm ] && command -v npm >/dev/null 2>&1; then continue; fi
  wanted+=("$p")
done

apt_ensure_deb_src
apt_install_missing "${wanted[@]}"
apt_fetch_cross_sources "$VELORIN_WEB_CACHE/src"
