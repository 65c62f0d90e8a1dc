# apt-common.sh: what Velorin's set-up scripts (tools/install-deps.sh, install-windows-deps.sh,
# install-web-deps.sh) share, sourced by them: root or sudo asked for only when something is to
# be installed, Debian packages installed only when missing, the deb-src entry of the Debian
# sources that the cross-builds use, and the fetch of those sources into a cache. A ready
# machine therefore starts at once, as any user.
#   APT_SETUP_NAME  the set-up's name in the message for a user without root or sudo

APT_SETUP_NAME=${APT_SETUP_NAME:-"Velorin's set-up"}
APT_SUDO=
APT_ROOT_CHECKED=0
APT_UPDATED=0

# apt_as_root COMMAND...: runs COMMAND as root, through sudo when this user is not root. The
# first call checks once that it can (sudo -v asks for the password) and stops the set-up with
# a message that says what to do when it cannot.
apt_as_root() {
  if [ "$APT_ROOT_CHECKED" -eq 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
      if ! command -v sudo >/dev/null 2>&1 || ! sudo -v; then
        echo "$APT_SETUP_NAME needs root or sudo to install Debian packages, add a deb-src entry or generate locales; run make as root, or ask an administrator." >&2
        exit 1
      fi
      APT_SUDO=sudo
    fi
    APT_ROOT_CHECKED=1
  fi
  $APT_SUDO "$@"
}

apt_update_once() {
  [ "$APT_UPDATED" -eq 1 ] && return 0
  apt_as_root apt-get update -qq
  APT_UPDATED=1
}

# apt_is_installed PACKAGE: true when dpkg has it installed.
apt_is_installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

# apt_install_missing PACKAGE...: installs those of the packages that are not installed.
apt_install_missing() {
  local missing=() p
  for p in "$@"; do
    apt_is_installed "$p" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  apt_update_once
  DEBIAN_FRONTEND=noninteractive apt_as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# apt_ensure_deb_src: Debian's source packages come from a deb-src entry of their own, in a file
# of its own, written once; the machine's own list stays as it is.
apt_ensure_deb_src() {
  local srcfile=/etc/apt/sources.list.d/velorin-deb-src.sources
  [ -f "$srcfile" ] && return 0
  echo "Adding the deb-src entry $srcfile"
  apt_as_root tee "$srcfile" >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  APT_UPDATED=0 # the new entry's lists are fetched by the next update
  apt_update_once
}

# apt_fetch_cross_sources DIR: the Debian sources that the cross-builds build, each fetched into
# DIR once: qtbase of the host Qt's own version (the cross-built Qt uses the host's moc, rcc and
# uic), libjpeg-turbo and GSL. Needs dpkg-dev and the deb-src entry.
apt_fetch_cross_sources() {
  local dir=$1
  local host_qt
  host_qt=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools | sed 's/[+-].*//')
  mkdir -p "$dir"
  apt_fetch_source "$dir" "qt6-base=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)" "qt6-base-$host_qt*"
  apt_fetch_source "$dir" libjpeg-turbo "libjpeg-turbo-*"
  apt_fetch_source "$dir" gsl "gsl-*"
}

# apt_fetch_source DIR PACKAGE GLOB: apt-get source PACKAGE in DIR unless a folder GLOB is there.
apt_fetch_source() {
  local dir=$1 pkg=$2 glob=$3
  compgen -G "$dir/$glob/" >/dev/null && return 0
  echo "Fetching the Debian source of $pkg"
  (cd "$dir" && apt-get source -qq "$pkg" >/dev/null)
}
