#!/usr/bin/env bash
# build-windows.sh package|test: the Windows build in build-windows/ (WIN_BUILD), cross-built
# with mingw-w64 against the libraries tools/build-windows-deps.sh keeps in its cache.
#   package: velorin.exe and velorin-spectrum.exe, packed as the zip and the NSIS installer;
#   test:    the whole suite as well, run by ctest under wine64 with the offscreen platform.
# JOBS limits parallel compilations (default 8); each part's time goes to WIN_BUILD/timings.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
mode=${1:-package}
JOBS=${JOBS:-8}
build=${WIN_BUILD:-build-windows}
mkdir -p "$build"
build=$(cd "$build" && pwd)
timings="$build/timings.txt"
source tools/cross-build-common.sh

t0=$(now)
prefix=$(JOBS=$JOBS tools/build-windows-deps.sh | tail -1)
note "libraries (cross-built or found in $prefix)" $(($(now) - t0))

wineprefix="$build/wine"
t0=$(now)
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/windows-x64-mingw.cmake" \
  -DVELORIN_WINDOWS_PREFIX="$prefix" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$root/tools/wine-run.sh;$wineprefix;$prefix" >/dev/null
if [ "$mode" = package ]; then
  cmake --build "$build" -j "$JOBS" --target velorin velorin-spectrum
  note "program" $(($(now) - t0))
  t0=$(now)
  cmake --build "$build" --target windows-package
  note "zip and installer" $(($(now) - t0))
  ls -l "$build"/Velorin-*-windows-x64.zip "$build"/Velorin-*-setup.exe
  exit 0
fi

# The Linux build's batch tool, which the Windows tool's output is compared with byte for byte.
linux_build=${LINUX_BUILD:-build}
if [ ! -f "$linux_build/build.ninja" ]; then
  cmake -S . -B "$linux_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
fi
cmake --build "$linux_build" -j "$JOBS" --target velorin-spectrum
cmake "$build" -DVELORIN_LINUX_SPECTRUM_TOOL="$(cd "$linux_build" && pwd)/velorin-spectrum" >/dev/null
cmake --build "$build" -j "$JOBS"
note "program and test suite" $(($(now) - t0))

# A new wine prefix for every run (tools/wine-prefix.sh: its user folders real folders inside
# it, no menu entries), and one wine session of it around the whole test run
# (tools/wine-session.sh).
t0=$(now)
tools/wine-prefix.sh "$wineprefix"
note "wine prefix" $(($(now) - t0))
t0=$(now)

# The offscreen platform of Qt for Windows draws text with FreeType from one folder of font files
# (it has no fontconfig): the test run's own, with the fonts the Linux build's tests use.
fonts="$build/test-fonts"
mkdir -p "$fonts"
cp -u /usr/share/fonts/truetype/liberation/LiberationSans-*.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans*.ttf "$fonts"/
export QT_QPA_FONTDIR="Z:${fonts//\//\\}"
status=0
(cd "$build" && QT_QPA_PLATFORM=offscreen "$root/tools/wine-session.sh" "$wineprefix" \
   ctest -j "${TEST_JOBS:-6}" --output-on-failure) || status=$?
note "test suite under wine" $(($(now) - t0))
exit $status
