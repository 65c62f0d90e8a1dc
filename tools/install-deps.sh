#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Velorin need, and generates the
# locales the tests write files under, asking apt only for what is missing so that a ready
# machine starts at once.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  libjpeg62-turbo-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgsl-dev
  xvfb xauth imagemagick fonts-liberation fonts-dejavu-core xdotool x11-utils openbox
  clang libclang-rt-14-dev
  clang-format
  file lintian desktop-file-utils appstream
  libxml2-utils parallel locales
)
# The spectrum-file tests write under a Hungarian and a German locale (decimal comma).
locales_needed=(hu_HU.UTF-8 de_DE.UTF-8)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
missing_locales=()
installed_locales=$(locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | sed 's/utf-8/utf8/')
for l in "${locales_needed[@]}"; do
  wanted=$(echo "$l" | tr '[:upper:]' '[:lower:]' | sed 's/utf-8/utf8/')
  grep -qx "$wanted" <<<"$installed_locales" || missing_locales+=("$l")
done
[ ${#missing[@]} -eq 0 ] && [ ${#missing_locales[@]} -eq 0 ] && exit 0

sudo_cmd=""
if [ "$(id -u)" -ne 0 ]; then
  # sudo -v asks for the password once (or fails for a user who may not use sudo).
  if ! command -v sudo >/dev/null 2>&1 || ! sudo -v; then
    echo "Velorin's set-up needs root or sudo to install these Debian packages and locales: ${missing[*]} ${missing_locales[*]}; run make as root, or ask an administrator to install them." >&2
    exit 1
  fi
  sudo_cmd="sudo"
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ ${#missing_locales[@]} -gt 0 ]; then
  echo "Generating the locales: ${missing_locales[*]}"
  for l in "${missing_locales[@]}"; do
    # Uncomments the locale's line in /etc/locale.gen, or adds it; a second run finds it there.
    if grep -qE "^# *$l UTF-8" /etc/locale.gen; then
      $sudo_cmd sed -i -E "s/^# *($l UTF-8)/\1/" /etc/locale.gen
    elif ! grep -qE "^$l UTF-8" /etc/locale.gen; then
      echo "$l UTF-8" | $sudo_cmd tee -a /etc/locale.gen >/dev/null
    fi
  done
  $sudo_cmd locale-gen
fi
