# cross-build-common.sh: what the Windows and the web cross-builds share, sourced by
# tools/build-windows.sh, build-web.sh and their library scripts build-windows-deps.sh and
# build-web-deps.sh: the timing of each part, a source folder's version, and the cross-build of
# Qt and of a CMake library into the libraries' cache folder, each part once, left with a stamp.
#
# The library functions use the caller's prefix (the cache folder installed into), work (its
# build folders and logs), toolchain (CMake's toolchain file) and JOBS; note uses timings.

now() { date +%s; }
# note PART SECONDS: the part's time on standard error and in the timings file.
note() { echo "$1 $2 s" | tee -a "$timings" >&2; }
# ver SOURCE_FOLDER: the version in a Debian source folder's name (qt6-base-6.4.2+dfsg → 6.4.2).
ver() { basename "$1" | sed -E 's/^[a-z0-9-]*-([0-9][0-9.]*).*/\1/'; }

# logged LOG COMMAND...: COMMAND with its output appended to LOG; when it fails, the log's end on
# standard error, as the step's own messages would have said why.
logged() {
  local log=$1
  shift
  if ! "$@" >> "$log" 2>&1; then
    echo "failed: $* (the end of $log:)" >&2
    tail -n 30 "$log" >&2
    return 1
  fi
}

# cross_build_qt FOR OPTIONS...: Qt's qtbase from qt_src, configured with OPTIONS for the
# toolchain, built and installed into the prefix once ("Cross-building Qt <version> for FOR").
# Then Qt's own Hungarian texts beside it: the same Qt version's translations as the host's
# (Debian's qt6-translations-l10n), which serve every platform.
cross_build_qt() {
  local target=$1
  shift
  if [ ! -f "$prefix/.stamp-qt" ]; then
    echo "Cross-building Qt $(ver "$qt_src") for $target into $prefix" >&2
    rm -rf "$work/qt" "$work"/qt-*.log
    local t0 t1
    t0=$(now)
    logged "$work/qt-configure.log" cmake -S "$qt_src" -B "$work/qt" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
    t1=$(now); note qt-configure $((t1 - t0))
    logged "$work/qt-build.log" cmake --build "$work/qt" -j "$JOBS"
    logged "$work/qt-install.log" cmake --install "$work/qt"
    note qt-build $(($(now) - t1))
    touch "$prefix/.stamp-qt"
  fi
  mkdir -p "$prefix/translations"
  cp -u /usr/share/qt6/translations/qtbase_hu.qm "$prefix/translations/"
}

# cross_build_cmake_library NAME LABEL SOURCE OPTIONS...: a CMake library from SOURCE,
# configured with OPTIONS for the toolchain, built and installed into the prefix once; its log is
# $work/NAME.log, its stamp $prefix/.stamp-NAME, its time noted as LABEL.
cross_build_cmake_library() {
  local name=$1 label=$2 source=$3
  shift 3
  [ -f "$prefix/.stamp-$name" ] && return 0
  local t0 log="$work/$name.log"
  t0=$(now)
  rm -rf "$work/$name" "$log"
  logged "$log" cmake -S "$source" -B "$work/$name" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
  logged "$log" cmake --build "$work/$name" -j "$JOBS"
  logged "$log" cmake --install "$work/$name"
  note "$label" $(($(now) - t0))
  touch "$prefix/.stamp-$name"
}
