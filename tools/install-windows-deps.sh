#!/usr/bin/env bash
# Installs what the Windows build needs on this Debian machine: the mingw-w64 cross compiler
# (posix threads, for std::thread), NSIS for the installer, wine to run the cross-built tests and
# programs, and the Debian source packages of Qt's qtbase, libjpeg-turbo and GSL, which
# tools/build-windows-deps.sh cross-builds. Asks apt only for what is missing and fetches a
# source only once, so that a ready machine starts at once.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh

VELORIN_WIN_CACHE=${VELORIN_WIN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velorin/windows}
src_dir="$VELORIN_WIN_CACHE/src"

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

sudo_cmd=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1 || ! sudo -v; then
    echo "Velorin's Windows set-up needs root or sudo to install Debian packages and add a deb-src entry; run make as root, or ask an administrator." >&2
    exit 1
  fi
  sudo_cmd="sudo"
fi

# Debian's source packages come from a deb-src entry of their own, in a file of its own, written
# once; the machine's own list stays as it is.
srcfile=/etc/apt/sources.list.d/velorin-deb-src.sources
updated=0
if [ ! -f "$srcfile" ]; then
  echo "Adding the deb-src entry $srcfile"
  $sudo_cmd tee "$srcfile" >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  $sudo_cmd apt-get update -qq
  updated=1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  [ $updated -eq 1 ] || $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The cross-built Qt must be the host Qt's version, since it uses the host's moc, rcc and uic.
host_qt=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools | sed 's/[+-].*//')
mkdir -p "$src_dir"
fetch() { # fetch <source package> <directory glob>
  local pkg=$1 glob=$2
  if ! compgen -G "$src_dir/$glob/" >/dev/null; then
    echo "Fetching the Debian source of $pkg"
    (cd "$src_dir" && apt-get source -qq "$pkg" >/dev/null)
  fi
}
fetch "qt6-base=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)" "qt6-base-$host_qt*"
fetch libjpeg-turbo "libjpeg-turbo-*"
fetch gsl "gsl-*"
