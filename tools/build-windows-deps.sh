#!/usr/bin/env bash
# Cross-builds the Windows libraries Velorin links, from the Debian sources that
# tools/install-windows-deps.sh fetched, into a cache folder outside the build tree:
#   ${VELORIN_WIN_CACHE:-~/.cache/velorin/windows}/<versions>-<options hash>/
# Qt's qtbase (Core, Gui, Widgets, Test; the windows and offscreen platform plugins and the
# Windows styles), libjpeg-turbo, GSL and GoogleTest. Each part leaves a stamp when it is
# installed, so that the next run reuses it; a change of version or options names a new folder.
# Prints the prefix on its last line. JOBS (default 8) limits the parallel compilations.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
JOBS=${JOBS:-8}
VELORIN_WIN_CACHE=${VELORIN_WIN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velorin/windows}
src_dir="$VELORIN_WIN_CACHE/src"
toolchain="$root/cmake/windows-x64-mingw.cmake"
source tools/cross-build-common.sh

qt_src=$(ls -d "$src_dir"/qt6-base-*/ | head -1)
jpeg_src=$(ls -d "$src_dir"/libjpeg-turbo-*/ | head -1)
gsl_src=$(ls -d "$src_dir"/gsl-*/ | head -1)
gtest_src=/usr/src/googletest
gcc_ver=$(x86_64-w64-mingw32-g++-posix -dumpversion)

# What goes into Qt: only what the program and its tests use.
qt_options=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_QMAKE_TARGET_MKSPEC=win32-g++
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_pkg_config=OFF
  -DFEATURE_gui=ON -DFEATURE_widgets=ON -DFEATURE_testlib=ON
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF
  -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF -DFEATURE_vulkan=OFF
  # -no-opengl alone still leaves Qt's dynamic OpenGL switched on.
  -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_opengl_dynamic=OFF -DFEATURE_dynamicgl=OFF
  # Debian's source has no wintab, which tablet events need.
  -DFEATURE_tabletevent=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF
  -DFEATURE_freetype=ON -DFEATURE_harfbuzz=ON
  -DFEATURE_icu=OFF -DFEATURE_zstd=OFF -DFEATURE_glib=OFF
)
jpeg_options=(-DCMAKE_BUILD_TYPE=Release -DWITH_SIMD=OFF -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF)
gsl_options=(--disable-shared --enable-static)
gtest_options=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DBUILD_GMOCK=ON)

hash=$(printf '%s\n' "${qt_options[@]}" "${jpeg_options[@]}" "${gsl_options[@]}" "${gtest_options[@]}" \
         "$(cat "$toolchain")" | sha256sum | cut -c1-10)
prefix="$VELORIN_WIN_CACHE/qt$(ver "$qt_src")-jpeg$(ver "$jpeg_src")-gsl$(ver "$gsl_src")-gcc$gcc_ver-$hash"
work="$VELORIN_WIN_CACHE/work-$(basename "$prefix")"
mkdir -p "$prefix" "$work"
export VELORIN_WINDOWS_PREFIX="$prefix"
timings="$prefix/timings.txt"

# Qt's own Hungarian texts come with it, for the tests run from the prefix.
cross_build_qt Windows "${qt_options[@]}"
cross_build_cmake_library jpeg libjpeg-turbo "$jpeg_src" "${jpeg_options[@]}"

if [ ! -f "$prefix/.stamp-gsl" ]; then
  t0=$(now)
  rm -rf "$work/gsl"; mkdir -p "$work/gsl"
  (cd "$work/gsl" && "$gsl_src/configure" --host=x86_64-w64-mingw32 --prefix="$prefix" \
      CC=x86_64-w64-mingw32-gcc-posix CFLAGS=-O2 "${gsl_options[@]}" > "$work/gsl.log" &&
   # Debian's source has no manual (it is not free): the libraries and headers only.
   sed -i -E 's/^(SUBDIRS = .*) doc$/\1/' Makefile &&
   make -j "$JOBS" >> "$work/gsl.log" && make install >> "$work/gsl.log")
  note gsl $(($(now) - t0))
  touch "$prefix/.stamp-gsl"
fi

cross_build_cmake_library gtest googletest "$gtest_src" "${gtest_options[@]}"
echo "$prefix"
