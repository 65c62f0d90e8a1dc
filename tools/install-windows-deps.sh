#!/usr/bin/env bash
# Installs what the Windows build needs on this Debian machine: the mingw-w64 cross compiler
# (posix threads, for std::thread), NSIS for the installer, wine to run the cross-built tests and
# programs, and the Debian source packages of Qt's qtbase, libjpeg-turbo and GSL, which
# tools/build-windows-deps.sh cross-builds. Asks apt only for what is missing and fetches a
# source only once, so that a ready machine starts at once (tools/apt-common.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
APT_SETUP_NAME="Velorin's Windows set-up"
source tools/apt-common.sh

VELORIN_WIN_CACHE=${VELORIN_WIN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velorin/windows}

packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
  nsis
  # wine64-preloader, which Debian's wine64 only suggests, reserves Windows' fixed addresses before
  # anything else is mapped. Without it the kernel puts the loader's heap anywhere in the gigabyte
  # after it, now and then over the address every Windows process needs for its shared user data:
  # about one start in 8000 then ends at once, silently, with exit status 1; WINEDEBUG=err+all
  # shows "failed to map the shared user data". No brackets in these comments: a test reads them.
  wine wine64 wine64-preloader
  # wine's own fonts, which Debian's libwine only recommends: Tahoma, wine's stand-in for the
  # dialog font MS Shell Dlg, and so for Microsoft Sans Serif, which the windows ask for on Windows.
  fonts-wine
  dpkg-dev
  googletest
)

apt_ensure_deb_src
apt_install_missing "${packages[@]}"
apt_fetch_cross_sources "$VELORIN_WIN_CACHE/src"
