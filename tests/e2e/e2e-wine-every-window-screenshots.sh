#!/usr/bin/env bash
# The Windows build's every window under wine, in both languages, at the scales 1 and 2, to look
# at beside the Linux pictures of tests/e2e/e2e-every-window-screenshots.sh, whose steps it takes
# (tests/e2e/e2e-every-window-steps.sh): the zip's velorin.exe unpacked into the run's own
# folder (a copied folder, which keeps its pictures beside the program) and run on a virtual X
# server with openbox, in a throwaway wine prefix made there by tools/wine-prefix.sh. Scale 2 is
# what a Windows user sets: the display's DPI, LogPixels 192 in the prefix's registry (96 for
# scale 1), which Qt reads as a device pixel ratio of 2; no QT_SCALE_FACTOR. Scale 1 runs on a
# 1280 x 1024 screen, scale 2 on one of 2560 x 2048. Screenshots go to
# docs/screenshots/windows-<scale>x-<language>-<window>.png (E2E_OUT names another folder).
#
# Fonts: wine has neither Microsoft Sans Serif, which the windows ask for on Windows, nor Arial.
# Left to itself, Qt takes the first family of the font list for a family that is missing (here
# URW's serif C059). The prefix gets wine's font replacements instead: Microsoft Sans Serif drawn
# with WINE_STAND_IN, by default wine's own Tahoma (Debian's fonts-wine, copied into the prefix),
# which wine also puts in place of the dialog font MS Shell Dlg, Windows' name for Microsoft Sans
# Serif. Tahoma's ascent is
# its whole em, as Microsoft Sans Serif's is, and its accents over capitals reach it: a caption
# that leaves no room above the ascent would lose them. Arial is drawn with Liberation Sans, its
# metric twin. WINE_STAND_IN="DejaVu Sans" takes the Linux build's stand-in instead.
#
# Usage: tests/e2e/e2e-wine-every-window-screenshots.sh [build-windows]   (after make windows)
# Needs xvfb-run, xdotool, ImageMagick's import, unzip and wine64; openbox when installed.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(cd "${1:-$ROOT/build-windows}" && pwd)
OUT="${E2E_OUT:-$ROOT/docs/screenshots}"
WINE=/usr/lib/wine/wine64

if [[ -z "${E2E_SCALE:-}" ]]; then
    for tool in unzip "$WINE"; do
        command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 2; }
    done
    if [[ -z "${WINE_STAND_IN:-}" && ! -f /usr/share/wine/fonts/tahoma.ttf ]]; then
        echo "missing: wine's Tahoma, /usr/share/wine/fonts/tahoma.ttf (Debian package fonts-wine; make windows-deps)" >&2
        exit 2
    fi
fi

# shellcheck source=tests/e2e/e2e-common.sh
source "$ROOT/tests/e2e/e2e-common.sh"
e2e_once_per_scale "$0" "$BUILD"
e2e_own_folders
e2e_enter_display "$0" "$BUILD"

zip=$(ls "$BUILD"/Velorin-*-windows-x64.zip | head -1)
mkdir -p "$E2E_FOLDER/program"
unzip -q "$zip" -d "$E2E_FOLDER/program"
program=$(ls "$E2E_FOLDER"/program/*/velorin.exe)

export WINEPREFIX="$E2E_FOLDER/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
"$ROOT/tools/wine-prefix.sh" "$WINEPREFIX"
# Debian's wine loads the TrueType fonts of its own package from the prefix's Fonts folder only.
[[ -n "${WINE_STAND_IN:-}" ]] || cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf \
    "$WINEPREFIX/drive_c/windows/Fonts/"
desktop='HKCU\Control Panel\Desktop'
"$WINE" reg add "$desktop" /v LogPixels /t REG_DWORD /d $((96 * SCALE)) /f >/dev/null 2>&1
# ClearType, on in Windows from Vista on unless switched off; wine's own default is off, and
# without it Tahoma's small sizes drop whole letters.
"$WINE" reg add "$desktop" /v FontSmoothing /d 2 /f >/dev/null 2>&1
"$WINE" reg add "$desktop" /v FontSmoothingType /t REG_DWORD /d 2 /f >/dev/null 2>&1
"$WINE" reg add "$desktop" /v FontSmoothingOrientation /t REG_DWORD /d 1 /f >/dev/null 2>&1
for font in "Microsoft Sans Serif=${WINE_STAND_IN:-Tahoma}" "Arial=Liberation Sans"; do
    "$WINE" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${font%%=*}" /d "${font#*=}" /f >/dev/null 2>&1
done
finish_wine() {
    /usr/lib/wine/wineserver -k 2>/dev/null || true
}
trap 'code=$?; finish_wine; e2e_leave_own_folders $code' EXIT

# A program under wine takes longer to show its first window.
E2E_WAIT_TENTHS=300
start_velorin() {  # start_velorin <language>
    "$WINE" "$program" >"$E2E_FOLDER/velorin-$1.log" 2>&1 &
    VELORIN_PID=$!
}
SHOT_PREFIX=windows
# shellcheck source=tests/e2e/e2e-every-window-steps.sh
source "$ROOT/tests/e2e/e2e-every-window-steps.sh"

status=0
run_language en || status=1
run_language hu || status=1
[[ -n "$WM_PID" ]] && kill "$WM_PID" 2>/dev/null
exit $status
