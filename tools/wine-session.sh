#!/usr/bin/env bash
# wine-session.sh <wine prefix> <command> [arguments...]: runs the command (ctest, say) inside one
# wine session of the prefix (made by tools/wine-prefix.sh), kept open from before the command
# starts until after it ends, and passes on its exit status.
#
# A wine program holding the session open (cmd.exe waiting on its input) keeps wine's own
# processes running. Wine starts them when a program first needs them, as that program's
# children with its output: the services when the session starts, the desktop process
# (explorer.exe /desktop) when a program first uses a window or Qt's GUI. Started by a test, one
# would hold that test's output pipe open, so that ctest waited for it to end (the first GUI
# program's test discovery ran into its time-out): the session starts them all, with their
# output going nowhere, before the command.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 <wine prefix> <command> [arguments...]" >&2; exit 2; }
export WINEPREFIX
WINEPREFIX=$(cd "$1" && pwd)
shift
[ -f "$WINEPREFIX/system.reg" ] || { echo "wine-session.sh: no wine prefix in $WINEPREFIX" >&2; exit 2; }
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver

session=$(mktemp -d "$WINEPREFIX/session.XXXXXX")
mkfifo "$session/input"
"$WINE" cmd.exe < "$session/input" >/dev/null 2>&1 &
keeper=$!
exec 3> "$session/input"
end_session() {
  exec 3>&-
  "$WINESERVER" -k 2>/dev/null || true # ends cmd.exe and wine's own processes
  wait $keeper 2>/dev/null || true
  rm -rf "$session"
}
trap end_session EXIT
# Every program started from here on gets the session's descriptor closed (3>&-): one that kept it
# would keep the session open.
"$WINE" cmd.exe /c exit >/dev/null 2>&1 3>&- || true # the services are up
# rundll32 makes a window of its own for the function it calls: the desktop process comes up.
"$WINE" rundll32.exe user32.dll,GetDesktopWindow >/dev/null 2>&1 3>&-

status=0
"$@" 3>&- || status=$?
exit $status
