#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Velorin need,
# asking apt only for what is missing so that a ready machine starts at once.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  libjpeg62-turbo-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgsl-dev
  xvfb xauth imagemagick fonts-liberation fonts-dejavu-core xdotool x11-utils openbox
  clang libclang-rt-14-dev
  file lintian desktop-file-utils appstream
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=""
if [ "$(id -u)" -ne 0 ]; then
  # sudo -v asks for the password once (or fails for a user who may not use sudo).
  if ! command -v sudo >/dev/null 2>&1 || ! sudo -v; then
    echo "Velorin's set-up needs root or sudo to install these Debian packages: ${missing[*]}; run make as root, or ask an administrator to install them." >&2
    exit 1
  fi
  sudo_cmd="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo_cmd apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
