#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Velorin need, and generates the
# locales the tests write files under, asking apt only for what is missing so that a ready
# machine starts at once (tools/apt-common.sh).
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

missing_locales=()
installed_locales=$(locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | sed 's/utf-8/utf8/')
for l in "${locales_needed[@]}"; do
  wanted=$(echo "$l" | tr '[:upper:]' '[:lower:]' | sed 's/utf-8/utf8/')
  grep -qx "$wanted" <<<"$installed_locales" || missing_locales+=("$l")
done

APT_SETUP_NAME="Velorin's set-up"
source "$(dirname "$0")/apt-common.sh"
apt_install_missing "${packages[@]}"
if [ ${#missing_locales[@]} -gt 0 ]; then
  echo "Generating the locales: ${missing_locales[*]}"
  for l in "${missing_locales[@]}"; do
    # Uncomments the locale's line in /etc/locale.gen, or adds it; a second run finds it there.
    if grep -qE "^# *$l UTF-8" /etc/locale.gen; then
      apt_as_root sed -i -E "s/^# *($l UTF-8)/\1/" /etc/locale.gen
    elif ! grep -qE "^$l UTF-8" /etc/locale.gen; then
      echo "$l UTF-8" | apt_as_root tee -a /etc/locale.gen >/dev/null
    fi
  done
  apt_as_root locale-gen
fi
