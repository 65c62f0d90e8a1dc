#!/usr/bin/env bash
# wine-run.sh <wine prefix> <Windows libraries prefix> <program.exe> [arguments...]
# Runs a cross-built Windows program under wine64 (Debian keeps it in /usr/lib/wine, off PATH):
# in the given wine prefix, with wine's own messages off, and with Qt's and GCC's DLLs found
# through WINEPATH. It is ctest's CMAKE_CROSSCOMPILING_EMULATOR in build-windows/.
set -euo pipefail
export WINEPREFIX=$1
prefix=$2
shift 2
export WINEDEBUG=${WINEDEBUG:--all}
# QtTest on Windows writes its report to the debugger (OutputDebugString) unless told to write
# to the console: ctest reads it from standard output.
export QT_FORCE_STDERR_LOGGING=1
# wine keeps the Linux side's QT_ variables from Windows programs (they are meant for the Linux
# Qt) and hands WINEQT_x on as QT_x: so the tests' QT_QPA_PLATFORM=offscreen goes that way.
for variable in $(compgen -e); do
  if [[ $variable == QT_* ]]; then
    export "WINE$variable=${!variable}"
  fi
done
# Without its preloader wine64 fails now and then to start a program, silently
# (tools/install-windows-deps.sh says why).
if [ ! -e /usr/lib/wine/wine64-preloader ]; then
  echo "wine-run.sh: /usr/lib/wine/wine64-preloader is missing; install wine64-preloader (make windows-deps)" >&2
  exit 2
fi
# A prefix that does not exist would be made by wine itself, its user folders linked into the
# Linux home: tools/wine-prefix.sh makes one that keeps to itself.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "wine-run.sh: no wine prefix in $WINEPREFIX; make one with tools/wine-prefix.sh" >&2
  exit 2
fi
# No Mono or Gecko set-up dialog, no menu entries.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}
windows_path() { echo "Z:${1//\//\\}"; }
gcc_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
export WINEPATH="$(windows_path "$prefix/bin");$(windows_path "$gcc_runtime");$(windows_path /usr/x86_64-w64-mingw32/lib)"
exec /usr/lib/wine/wine64 "$@"
