#!/usr/bin/env bash
# Velorin for Windows tried as a school's IT and a pupil would, under wine on a virtual X server,
# in a fresh wine prefix:
# - the installer refuses Windows 7 (Qt 6 needs 10) and installs nothing;
# - installed silently for every user with the file associations (/S /AllUsers /Associations):
#   Velorin started from its Start menu entry's shortcut, Magyar chosen, Cs-137 acquired, a picture
#   and a spectrum saved and found in the user's Pictures\Velorin and Documents\Velorin, the
#   program ended; the same start in English; the saved spectrum opened by its association, which
#   starts velorin.exe with it; uninstalled silently;
# - installed for one user through the pages in Hungarian (/CurrentUser, associations ticked),
#   nothing under Program Files or HKLM, "Run Velorin" on the finish page; uninstalled through
#   the uninstaller's pages, which speak Hungarian as installed while wine speaks English;
# - after both uninstalls the user's pictures and spectra are still there.
# The installer's part is tools/windows-trial-installs.sh. Screenshots of the bench and the
# analyzer in both languages go to docs/screenshots/windows-*.png, taken before any region is
# marked (no peak position shown), with the installer's language prompt and components page and
# the uninstaller's first page.
#
# Usage: tools/windows-user-trial.sh [build-windows]   (after make windows)
# Needs xvfb-run, xdotool, ImageMagick's import and wine64; openbox when installed.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build-windows}" && pwd)
OUT="$ROOT/docs/screenshots"

if [[ "${VELORIN_TRIAL_INSIDE:-}" != 1 ]]; then
    for tool in xvfb-run xdotool import /usr/lib/wine/wine64; do
        command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 2; }
    done
    # The trial, the virtual screen and its window manager keep to the build tree: a home of their
    # own, made anew, with no XDG folders of the person running it.
    rm -rf "$BUILD/trial-home"
    mkdir -p "$BUILD/trial-home"
    export HOME="$BUILD/trial-home"
    unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME XDG_RUNTIME_DIR
    export VELORIN_TRIAL_INSIDE=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$BUILD"
fi

setup=$(ls "$BUILD"/Velorin-*-setup.exe | head -1)
# A new prefix whose user folders are its own and which makes no menu entries (tools/wine-prefix.sh):
# the Start menu entry the installer makes stays a shortcut inside the prefix.
export WINEPREFIX="$BUILD/trial-wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
WINE=/usr/lib/wine/wine64
"$ROOT/tools/wine-prefix.sh" "$WINEPREFIX"
# wine has neither Arial nor Microsoft Sans Serif, the family the windows ask for on Windows, and
# Qt would take the first family of wine's list for them (a serif). As in
# tests/e2e/e2e-wine-every-window-screenshots.sh, Microsoft Sans Serif is drawn with wine's own
# Tahoma (Debian's fonts-wine, which Debian's wine loads from the prefix's Fonts folder only),
# wine's stand-in for the dialog font, and Arial with its metric twin Liberation Sans; ClearType is
# on, as on Windows.
cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
for font in "Microsoft Sans Serif=Tahoma" "Arial=Liberation Sans"; do
    $WINE reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${font%%=*}" /d "${font#*=}" /f >/dev/null 2>&1
done
$WINE reg add 'HKCU\Control Panel\Desktop' /v FontSmoothing /d 2 /f >/dev/null 2>&1
$WINE reg add 'HKCU\Control Panel\Desktop' /v FontSmoothingType /t REG_DWORD /d 2 /f >/dev/null 2>&1
WM_PID=
if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    WM_PID=$!
    sleep 1
fi
finish() {
    [[ -n "$WM_PID" ]] && kill "$WM_PID" 2>/dev/null
    /usr/lib/wine/wineserver -k 2>/dev/null || true
}
trap finish EXIT

drive_c="$WINEPREFIX/drive_c"
user_dir="$drive_c/users/$(id -un)"
program_dir="$drive_c/Program Files/Velorin"
shortcut='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Velorin.lnk'
check() { # check <what> <command...>
    if "${@:2}"; then echo "ok: $1"; else echo "FAILED: $1" >&2; status=1; fi
}
status=0
# shellcheck source=tools/windows-trial-installs.sh
source "$ROOT/tools/windows-trial-installs.sh"

# ---- Installing -------------------------------------------------------------------------------
trial_refuses_old_windows
trial_install_for_every_user
check "the platform and style plugins beside them" test -f "$program_dir/platforms/qwindows.dll" -a -f "$program_dir/styles/qwindowsvistastyle.dll"

# ---- Using it ---------------------------------------------------------------------------------
# The controls' places, waiting for a window, clicking and window shots as the Linux screenshot
# scripts have them; a program under wine takes longer to show its first window.
E2E_WAIT_TENTHS=300
# shellcheck source=tests/e2e/e2e-common.sh
source "$ROOT/tests/e2e/e2e-common.sh"

run_language() {  # run_language <en|hu>: starts Velorin from the Start menu entry
    local lang=$1
    $WINE start /wait "$shortcut" &
    local pid=$!
    local dialog
    dialog=$(wait_for "^Select language$")
    xdotool windowactivate --sync "$dialog" || true
    sleep 0.5
    if [[ $lang == hu ]]; then
        click "$dialog" 150 56
        xdotool key Up Return
    fi
    sleep 0.3
    xdotool key Return
    local bench
    bench=$(wait_for "^Velorin 2020")
    sleep 1.5
    xdotool windowmove --sync "$bench" 20 20 || true
    xdotool windowactivate --sync "$bench" || true
    click "$bench" $BENCH_SWITCH_ON
    click "$bench" $BENCH_CS137
    for _ in $(seq 10); do click "$bench" $BENCH_SLIDER_RIGHT; done
    local analyzer
    [[ $lang == en ]] && analyzer=$(wait_for "^Detector$") || analyzer=$(wait_for "^Detektor$")
    sleep 0.5
    # Where the window manager put it depends on the screen: below the bench, whole on the screen.
    xdotool windowmove --sync "$analyzer" 20 340 || true
    xdotool windowactivate --sync "$analyzer" || true
    sleep 0.5
    click "$analyzer" $ANALYZER_START
    sleep 5
    click "$analyzer" $ANALYZER_START
    sleep 1
    shot_window "$bench" "$OUT/windows-bench-$lang.png"
    shot_window "$analyzer" "$OUT/windows-analyzer-$lang.png"
    # The statistics tab (N ± σ, the times with their ő), and back to the spectrum.
    click "$analyzer" 115 390
    sleep 0.7
    shot_window "$analyzer" "$OUT/windows-statistics-$lang.png"
    click "$analyzer" 40 390
    # The pop-up menu with its "…" items.
    local x y
    eval "$(xdotool getwindowgeometry --shell "$analyzer" | sed -n 's/^X=/x=/p; s/^Y=/y=/p')"
    xdotool mousemove --window "$analyzer" $((PLOT_LEFT + 300)) $((PLOT_Y - 60)) click 3
    sleep 0.7
    import -window root -crop 420x260+$((x + PLOT_LEFT + 280))+$((y + PLOT_Y - 80)) "$OUT/windows-menu-$lang.png"
    xdotool key Escape
    sleep 0.5

    # The plot's pop-up menu: "Save picture", then "Save spectrum…" with Enter in its dialog.
    xdotool mousemove --window "$analyzer" $((PLOT_LEFT + 300)) $((PLOT_Y - 60)) click 3
    sleep 0.7
    xdotool key Down Return
    wait_for "^\*\*\* " >/dev/null
    sleep 0.3
    xdotool key Return
    sleep 0.5
    xdotool mousemove --window "$analyzer" $((PLOT_LEFT + 300)) $((PLOT_Y - 60)) click 3
    sleep 0.7
    xdotool key Down Down Return
    [[ $lang == en ]] && wait_for "^Save spectrum$" >/dev/null || wait_for "^Spektrum mentése$" >/dev/null
    sleep 0.7
    xdotool key Return
    wait_for "^\*\*\* " >/dev/null
    sleep 0.3
    xdotool key Return
    sleep 0.5

    # The help, in Hungarian with its ű: the Help menu's "Using the program".
    if [[ $lang == hu ]]; then
        click "$bench" 175 9
        xdotool key Down Return
        local help
        help=$(wait_for "^Súgó$")
        sleep 1
        shot_window "$help" "$OUT/windows-help-$lang.png"
        click "$help" 300 250
        xdotool key Next
        sleep 0.7
        shot_window "$help" "$OUT/windows-help-$lang-2.png"
        xdotool windowactivate --sync "$help" key alt+F4 || true
        sleep 0.7
        # A line edit holding the letters and signs the program's texts use ("…", "±", "σ",
        # "≥", "ő", "ű"), typed into the gamma-line table's first filter: a glyph that the fonts
        # lacked would blank the whole box. No line of the table matches them.
        click "$bench" 175 9
        xdotool key Down Down Return
        local gamma
        gamma=$(wait_for "^Gamma")
        sleep 0.7
        click "$gamma" 60 28
        for key in odoubleacute udoubleacute ellipsis plusminus Greek_sigma greaterthanequal; do
            xdotool key "$key"
            sleep 0.4
        done
        sleep 0.7
        shot_window "$gamma" "$OUT/windows-glyphs-$lang.png"
        xdotool windowactivate --sync "$gamma" key alt+F4 || true
        sleep 0.7
    fi

    # Exit, answered Yes.
    [[ $lang == en ]] && click "$bench" 181 9 || click "$bench" 222 9
    wait_for "^\*\*\* " >/dev/null
    xdotool key Return
    wait "$pid" || true
}

# The new prefix's user has no pictures or spectra yet, in folders of the prefix's own.
for folder in Pictures Documents; do
    check "the user's $folder is a folder of the prefix" bash -c "[ -d '$user_dir/$folder' ] && [ ! -L '$user_dir/$folder' ]"
    check "no Velorin folder in the user's $folder yet" test ! -e "$user_dir/$folder/Velorin"
done
run_language hu
check "the picture in the user's Pictures\\Velorin" test -f "$user_dir/Pictures/Velorin/1.jpg"
check "the spectrum in the user's Documents\\Velorin" test -f "$user_dir/Documents/Velorin/1.n42"
check "nothing saved into Program Files" test ! -e "$program_dir/Pictures" -a ! -e "$program_dir/Spectra"
check "the picture is a JPEG" bash -c "file '$user_dir/Pictures/Velorin/1.jpg' | grep -q 'JPEG image data'"
run_language en
check "the English run's picture numbered on" test -f "$user_dir/Pictures/Velorin/2.jpg"
trial_open_by_association

# ---- Uninstalling -----------------------------------------------------------------------------
trial_uninstall_for_every_user
check "the user's pictures and spectra stay" test -f "$user_dir/Pictures/Velorin/1.jpg" -a -f "$user_dir/Documents/Velorin/1.n42"

# ---- For one user -----------------------------------------------------------------------------
trial_install_for_one_user
trial_uninstall_for_one_user
check "the user's pictures and spectra stay after the second uninstall" \
    test -f "$user_dir/Pictures/Velorin/1.jpg" -a -f "$user_dir/Pictures/Velorin/2.jpg" -a -f "$user_dir/Documents/Velorin/1.n42"
exit $status
