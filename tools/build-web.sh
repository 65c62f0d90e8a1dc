#!/usr/bin/env bash
# build-web.sh: the web build in build-web/ (WEB_BUILD), cross-built with Debian's emscripten
# against the libraries tools/build-web-deps.sh keeps in its cache; the site ends up in
# build-web/site/. JOBS limits parallel compilations (default 8); each part's time goes to
# WEB_BUILD/timings.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
JOBS=${JOBS:-8}
build=${WEB_BUILD:-build-web}
mkdir -p "$build"
build=$(cd "$build" && pwd)
timings="$build/timings.txt"
source tools/cross-build-common.sh
export NODE_PATH=/usr/share/nodejs

t0=$(now)
prefix=$(JOBS=$JOBS tools/build-web-deps.sh | tail -1)
note "libraries (cross-built or found in $prefix)" $(($(now) - t0))
export EMSDK="$prefix/emsdk"

t0=$(now)
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_PREFIX_PATH="$prefix" -DGSL_ROOT_DIR="$prefix" \
  ${CMAKE_FLAGS:-} > "$build/configure.log"
cmake --build "$build" -j "$JOBS" --target velorin
note "program" $(($(now) - t0))
t0=$(now)
cmake --build "$build" --target web-site
note "site (copies and compression)" $(($(now) - t0))
ls -l "$build/site"
