#!/usr/bin/env bash
# wine-prefix.sh <wine prefix>: makes a new wine prefix there (an old one is removed first) that
# keeps to itself, for the test suite and the user trial:
# - its user folders (Desktop, Documents, Pictures, Downloads, Music, Videos, Templates) are real
#   folders inside the prefix. Wine makes them as links into the Linux home (its XDG folders, or
#   the home itself), so that a Windows program saving into "the user's Pictures" would write, and
#   a test emptying it would delete, in the real ~/Pictures;
# - winemenubuilder is off, in the prefix's registry as well as for this set-up: it would write
#   .desktop files, MIME types and icons into ~/.local/share for the file types wine knows and for
#   every shortcut an installer makes;
# - the prefix is never updated behind the run's back: wine brings a prefix up to date (which
#   makes the links again) when its own wine.inf is newer than the prefix's time stamp.
# Wine sees a home of its own inside the prefix while it makes it, so that even a link made
# before they are replaced points into the prefix.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 <wine prefix>" >&2; exit 2; }
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver

rm -rf "$1"
mkdir -p "$1"
export WINEPREFIX
WINEPREFIX=$(cd "$1" && pwd)
setup_home="$WINEPREFIX/setup-home"
mkdir -p "$setup_home"
export HOME="$setup_home" XDG_CONFIG_HOME="$setup_home/.config" XDG_DATA_HOME="$setup_home/.local/share"
export XDG_CACHE_HOME="$setup_home/.cache"
export WINEDEBUG=-all
# No Mono or Gecko set-up dialog (mscoree, mshtml) and no menu entries (winemenubuilder).
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

"$WINE" wineboot --init >/dev/null 2>&1
"$WINE" reg add 'HKCU\Software\Wine\DllOverrides' /v winemenubuilder.exe /d '' /f >/dev/null 2>&1
"$WINESERVER" -w

for folder in "$WINEPREFIX"/drive_c/users/*/*; do
  if [ -L "$folder" ]; then
    rm "$folder"
    mkdir "$folder"
  fi
done
echo disable > "$WINEPREFIX/.update-timestamp"
rm -rf "$setup_home"

# What the prefix promises, checked: no link left among the user folders, the menu builder off.
links=$(find "$WINEPREFIX/drive_c/users" -maxdepth 2 -type l)
if [ -n "$links" ]; then
  echo "wine-prefix.sh: links left in $WINEPREFIX/drive_c/users:" >&2
  echo "$links" >&2
  exit 1
fi
if ! grep -q '^"winemenubuilder.exe"=""' "$WINEPREFIX/user.reg"; then
  echo "wine-prefix.sh: winemenubuilder is not switched off in $WINEPREFIX/user.reg" >&2
  exit 1
fi
