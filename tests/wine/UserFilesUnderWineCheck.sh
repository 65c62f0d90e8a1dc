#!/usr/bin/env bash
# UserFilesUnderWineCheck.sh <work folder> <tools folder> <Windows libraries prefix> <program [arguments]>...
#
# The Windows test programs that save pictures and spectra and open Qt's file dialog, run under
# wine as `make windows-test` runs them, by a user whose home already holds pictures and spectra
# of their own (Pictures/Velorin/1.jpg, Documents/Velorin/1.n42) and sets no XDG variables. The
# wine prefix is made the suite's way (tools/wine-prefix.sh) in the work folder, with that home as
# HOME, and the programs run in one session of it (tools/wine-session.sh, tools/wine-run.sh).
# Afterwards:
# - the prefix's user folders are real folders inside the prefix, none a link out of it;
# - the home holds exactly what it held: the same entries, the user's files with the same bytes
#   and modification time; so no .config/QtProject.conf, no .wine (a registry with the file
#   dialog's history), no .desktop entry, MIME type or icon of winemenubuilder in .local/share;
# - each program passes.
set -euo pipefail

if [[ "${1:-}" == --programs ]]; then
    # Inside the wine session: each program in turn, its output kept in a file.
    shift
    wine_run=$1 libraries=$2 log=$3
    shift 3
    for program in "$@"; do
        read -ra command <<<"$program"
        if ! "$wine_run" "$WINEPREFIX" "$libraries" "${command[@]}" >"$log" 2>&1; then
            echo "FAILED under wine with HOME=$HOME: $program" >&2
            cat "$log" >&2
            exit 1
        fi
        echo "passed: $program"
    done
    exit 0
fi

[ $# -ge 4 ] || { echo "usage: $0 <work folder> <tools folder> <Windows libraries prefix> <program [arguments]>..." >&2; exit 2; }
work=$1 tools=$2 libraries=$3
shift 3
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
home="$work/home"
prefix="$work/prefix"

# The user's own files, written a while ago.
user_files=(Pictures/Velorin/1.jpg Documents/Velorin/1.n42)
mkdir -p "$home/Pictures/Velorin" "$home/Documents/Velorin"
echo "a picture the user saved last week" >"$home/Pictures/Velorin/1.jpg"
echo "<RadInstrumentData/>" >"$home/Documents/Velorin/1.n42"
for name in "${user_files[@]}"; do
    touch -d "2026-11-02 10:15:30.123456789" "$home/$name"
done

# What the home holds: every entry, hidden ones too, and of each user's file its bytes' digest and
# its modification time to the nanosecond.
describe_home() {
    (cd "$home" && find . -mindepth 1 -printf '%P %y\n' | LC_ALL=C sort)
    for name in "${user_files[@]}"; do
        [ -f "$home/$name" ] && echo "$name: $(sha256sum <"$home/$name" | cut -d' ' -f1), modified $(stat -c %y "$home/$name")"
    done
    return 0
}
before=$(describe_home)

export HOME="$home"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME XDG_DATA_DIRS XDG_CONFIG_DIRS
export QT_QPA_PLATFORM=offscreen
status=0
"$tools/wine-prefix.sh" "$prefix"

for user in "$prefix"/drive_c/users/*/; do
    for folder in Desktop Documents Downloads Music Pictures Videos Templates; do
        path="$user$folder"
        [ -e "$path" ] || continue
        if [ -L "$path" ] || [ ! -d "$path" ] || [[ "$(realpath "$path")" != "$prefix"/* ]]; then
            echo "FAILED: $path is not a folder inside the prefix: $(ls -ld "$path")" >&2
            status=1
        fi
    done
done

"$tools/wine-session.sh" "$prefix" "$0" --programs "$tools/wine-run.sh" "$libraries" "$work/program.log" "$@" ||
    status=1

after=$(describe_home)
for unwanted in .config/QtProject.conf .wine .local/share/applications .local/share/mime .local/share/icons; do
    if [ -e "$home/$unwanted" ]; then
        echo "FAILED: $home/$unwanted appeared in the user's home:" >&2
        find "$home/$unwanted" | head -20 >&2
        status=1
    fi
done
if [ "$after" != "$before" ]; then
    echo "FAILED: the user's home changed." >&2
    diff <(echo "$before") <(echo "$after") >&2 || true
    status=1
fi
[ $status -eq 0 ] && echo "the user's home is as it was, the prefix's user folders are its own"
exit $status
