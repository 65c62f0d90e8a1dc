#!/usr/bin/env bash
# Cross-builds the libraries the web build of Velorin links, for WebAssembly with Debian's
# emscripten, from the Debian sources that tools/install-web-deps.sh fetched, into a cache
# folder outside the build tree:
#   ${VELORIN_WEB_CACHE:-~/.cache/velorin/web}/<versions>-<options hash>/
# Qt's qtbase (Core, Gui, Widgets and the wasm platform: static, without threads; asyncify is
# chosen when the program is linked), libjpeg-turbo and GSL. Each part leaves a stamp when it is
# installed, so that the next run reuses it; a change of version or options names a new folder.
# Prints the prefix on its last line; the emsdk-shaped folder that Qt's CMake files look for is
# <prefix>/emsdk, which the caller exports as EMSDK. JOBS (default 8) limits the compilations.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-8}
VELORIN_WEB_CACHE=${VELORIN_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velorin/web}
src_dir="$VELORIN_WEB_CACHE/src"
# emcc runs its JavaScript parts with node, which finds Debian's node modules only here.
export NODE_PATH=/usr/share/nodejs
source tools/cross-build-common.sh

qt_src=$(ls -d "$src_dir"/qt6-base-*/ | head -1)
jpeg_src=$(ls -d "$src_dir"/libjpeg-turbo-*/ | head -1)
gsl_src=$(ls -d "$src_dir"/gsl-*/ | head -1)
emcc_ver=$(emcc --version | sed -nE '1s/.* ([0-9]+\.[0-9]+\.[0-9]+).*/\1/p')

# What goes into Qt: only what the program uses. The wasm platform draws through WebGL, so
# OpenGL stays on: without it Qt 6.4's wasm platform has no backing store for widgets.
qt_options=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_thread=OFF
  -DFEATURE_gui=ON -DFEATURE_widgets=ON -DFEATURE_testlib=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF
  -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF
  -DFEATURE_freetype=ON -DFEATURE_harfbuzz=ON -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
  -DFEATURE_icu=OFF -DFEATURE_zstd=OFF -DFEATURE_glib=OFF
)
# libjpeg-turbo's type checks cannot read their answer off a wasm object: given here.
jpeg_options=(-DCMAKE_BUILD_TYPE=Release -DWITH_SIMD=OFF -DENABLE_SHARED=OFF -DENABLE_STATIC=ON
  -DWITH_TURBOJPEG=OFF -DREQUIRE_SIMD=OFF
  -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4)
gsl_options=(--disable-shared --enable-static)

hash=$(printf '%s\n' "${qt_options[@]}" "${jpeg_options[@]}" "${gsl_options[@]}" \
         | sha256sum | cut -c1-10)
prefix="$VELORIN_WEB_CACHE/qt$(ver "$qt_src")-jpeg$(ver "$jpeg_src")-gsl$(ver "$gsl_src")-emcc$emcc_ver-$hash"
work="$VELORIN_WEB_CACHE/work-$(basename "$prefix")"
mkdir -p "$prefix" "$work"
timings="$prefix/timings.txt"

# Qt's CMake files find emscripten through an emsdk's layout: $EMSDK/.emscripten names the
# compiler's folder, where emcc must be. Debian installs it elsewhere: a folder of links gives
# that layout, with its toolchain file reached through it.
emsdk="$prefix/emsdk"
emroot="$emsdk/upstream/emscripten"
if [ ! -x "$emroot/emcc" ]; then
  mkdir -p "$emroot"
  for f in /usr/share/emscripten/* /usr/share/emscripten/.emscripten; do
    ln -sfn "$f" "$emroot/$(basename "$f")"
  done
  for tool in emcc em++ emar emranlib emcmake emconfigure emmake em-config; do
    ln -sfn "/usr/bin/$tool" "$emroot/$tool"
  done
  echo "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'" > "$emsdk/.emscripten"
fi
export EMSDK="$emsdk"
toolchain="$emroot/cmake/Modules/Platform/Emscripten.cmake"

# Qt's own Hungarian texts come with it, embedded in the program.
cross_build_qt WebAssembly "${qt_options[@]}"
cross_build_cmake_library jpeg libjpeg-turbo "$jpeg_src" "${jpeg_options[@]}"

if [ ! -f "$prefix/.stamp-gsl" ]; then
  t0=$(now)
  rm -rf "$work/gsl"; mkdir -p "$work/gsl"
  # config.sub knows no emscripten; wasm32-unknown-none is what it accepts for WebAssembly.
  (cd "$work/gsl" && emconfigure "$gsl_src/configure" --host=wasm32-unknown-none --prefix="$prefix" \
      CFLAGS=-O2 "${gsl_options[@]}" > "$work/gsl.log" 2>&1 &&
   # Debian's source has no manual (it is not free): the libraries and headers only.
   sed -i -E 's/^(SUBDIRS = .*) doc$/\1/' Makefile &&
   emmake make -j "$JOBS" >> "$work/gsl.log" 2>&1 && make install >> "$work/gsl.log" 2>&1)
  note gsl $(($(now) - t0))
  touch "$prefix/.stamp-gsl"
fi
echo "$prefix"
