#!/usr/bin/env bash
# Installs what the web build needs on this Debian machine: Debian's emscripten (the compiler to
# WebAssembly), brotli and gzip for the precompressed copies, chromium and npm for the test in a
# real browser, and the Debian source packages of Qt's qtbase, libjpeg-turbo and GSL, which
# tools/build-web-deps.sh cross-builds. Asks apt only for what is missing and fetches a source
# only once, so that a ready machine starts at once.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh

VELORIN_WEB_CACHE=${VELORIN_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velorin/web}
src_dir="$VELORIN_WEB_CACHE/src"

packages=(emscripten brotli gzip chromium npm dpkg-dev python3)

sudo_cmd=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1 || ! sudo -v; then
    echo "Velorin's web set-up needs root or sudo to install Debian packages and add a deb-src entry; run make as root, or ask an administrator." >&2
    exit 1
  fi
  sudo_cmd="sudo"
fi

# Debian's source packages come from a deb-src entry of their own, in a file of its own, written
# once (the Windows set-up writes the same file); the machine's own list stays as it is.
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
  # npm comes with a nodejs of another origin on some machines: then it is there without its package.
  if [ "$p" = npm ] && command -v npm >/dev/null 2>&1; then continue; fi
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
