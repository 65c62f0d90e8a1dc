# The installer's part of the Windows user trial (tools/windows-user-trial.sh), sourced by it:
# an older Windows refused, the per-machine and the per-user install with their registry entries,
# the file associations and the command line they run, the installer's and the uninstaller's
# language. The trial sets WINE, WINEPREFIX, setup, drive_c, user_dir, OUT and check(), and has
# sourced tests/e2e/e2e-common.sh (wait_for, shot_window).
#
# Under wine every user is an administrator: a pupil without rights cannot be played. The per-user
# install is made with its switch, /CurrentUser, and checked for what marks it: nothing in Program
# Files, the common Start menu or HKLM, and all of it under the user's folder and HKCU.

UNINSTALL_KEY='Software\Microsoft\Windows\CurrentVersion\Uninstall\Velorin'
machine_dir="$drive_c/Program Files/Velorin"
user_programs_dir="$user_dir/AppData/Local/Programs/Velorin"
machine_menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Velorin.lnk"
user_menu="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Velorin.lnk"
user_win="C:\\users\\$(id -un)"

reg_value() {  # reg_value <key> <value name without spaces>: the value's data
    $WINE reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
        awk -v name="$2" '$1 == name { sub(/^ *[^ ]+ +REG_[A-Z_]+ +/, ""); print }'
}
reg_default() {  # reg_default <key>
    $WINE reg query "$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/^ *(Default) *REG_[A-Z_]* *//p'
}
reg_absent() {  # reg_absent <key>
    ! $WINE reg query "$1" >/dev/null 2>&1
}
set_windows_version() {  # set_windows_version <win7|win10>: what wine tells programs it is
    $WINE reg add 'HKCU\Software\Wine' /v Version /d "$1" /f >/dev/null 2>&1
    /usr/lib/wine/wineserver -w || true
}

# The command line of the velorin.exe that runs in this trial's prefix (wine shows a Windows
# program's command line as its process's); empty when none runs.
velorin_command_line() {
    local pid
    for pid in $(pgrep -f 'velorin\.exe' || true); do
        if tr '\0' '\n' < "/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
            tr '\0' ' ' < "/proc/$pid/cmdline" | sed 's/ *$//'
            return
        fi
    done
}

# ---- An older Windows ------------------------------------------------------------------------
# Qt 6 needs Windows 10: the installer says so and installs nothing, with ERROR_OLD_WIN_VERSION.
trial_refuses_old_windows() {
    set_windows_version win7
    local code=0
    $WINE "$setup" /S /AllUsers || code=$?
    /usr/lib/wine/wineserver -w || true
    check "Windows 7 is refused (exit code $code, 1150 modulo 256 = 126)" test "$code" = 126
    check "nothing installed on Windows 7" test ! -e "$machine_dir" -a ! -e "$user_programs_dir"
    check "no uninstall key on Windows 7" reg_absent "HKLM\\$UNINSTALL_KEY"
    set_windows_version win10
}

# What both installs write into their uninstall key. $1: HKLM or HKCU, $2: the folder (Windows).
check_uninstall_key() {
    local key="$1\\$UNINSTALL_KEY" folder=$2 dir=$3
    check "$1: DisplayName Velorin" test "$(reg_value "$key" DisplayName)" = Velorin
    check "$1: Publisher" test "$(reg_value "$key" Publisher)" = "The Velorin developers"
    check "$1: UninstallString names Uninstall Velorin.exe" \
        test "$(reg_value "$key" UninstallString)" = "\"$folder\\Uninstall Velorin.exe\""
    check "$1: the uninstaller is there" test -f "$dir/Uninstall Velorin.exe"
    check "$1: no Uninstall.exe of the old name" test ! -e "$dir/Uninstall.exe"
    # EstimatedSize is in KiB; the folder measured here must agree within 1 %.
    local estimated measured
    estimated=$(($(reg_value "$key" EstimatedSize)))
    measured=$(($(du -sb --apparent-size "$dir" | cut -f1) / 1024))
    echo "   installed size: $measured KiB measured, $estimated KiB in EstimatedSize"
    check "$1: EstimatedSize is the folder's size" \
        test $((estimated * 100 > measured * 99 && estimated * 100 < measured * 101)) = 1
    check "$1: stripped, under 40 MB installed" test "$measured" -lt 40960
    check "$1: README.txt with CRLF line ends" bash -c "head -c 200 '$dir/README.txt' | grep -q $'\r'"
}

# The associations' entries in a hive. $1: HKLM or HKCU, $2: the folder (Windows).
check_associations() {
    local classes="$1\\Software\\Classes" folder=$2 ext
    check "$1: the open command hands the file to velorin.exe as \"%1\"" \
        test "$(reg_default "$classes\\Velorin.Spectrum\\shell\\open\\command")" = "\"$folder\\velorin.exe\" \"%1\""
    for ext in .n42 .spe .chn .cnf; do
        check "$1: $ext opens with Velorin.Spectrum" test "$(reg_default "$classes\\$ext")" = Velorin.Spectrum
    done
}
check_no_associations() {  # check_no_associations <HKLM|HKCU>
    local classes="$1\\Software\\Classes" ext
    check "$1: no Velorin.Spectrum" reg_absent "$classes\\Velorin.Spectrum"
    for ext in .n42 .spe .chn .cnf; do
        check "$1: no $ext left" reg_absent "$classes\\$ext"
    done
}

# ---- For every user --------------------------------------------------------------------------
trial_install_for_every_user() {
    $WINE "$setup" /S /AllUsers /Associations
    /usr/lib/wine/wineserver -w || true
    check "per-machine: the programs in Program Files" test -f "$machine_dir/velorin.exe" -a -f "$machine_dir/velorin-spectrum.exe"
    check "per-machine: the Start menu entry in the common Start menu" test -f "$machine_menu"
    check_uninstall_key HKLM 'C:\Program Files\Velorin' "$machine_dir"
    check_associations HKLM 'C:\Program Files\Velorin'
}

# A spectrum the user saved, opened as a double click in Explorer opens it (ShellExecute's open
# verb; wine's own `start` takes the same way). The program may or may not load it: what the
# association has to do is start velorin.exe with the file as its argument.
trial_open_by_association() {
    local file="$user_win\\Documents\\Velorin\\1.n42"
    $WINE start "$file" &
    local starter=$!
    local dialog
    dialog=$(wait_for "^Select language$") || true
    local command_line
    command_line=$(velorin_command_line)
    echo "   the association ran: $command_line"
    check "opening 1.n42 starts velorin.exe with the file" \
        test "$command_line" = "C:\\Program Files\\Velorin\\velorin.exe $file"
    if [[ -n "$dialog" ]]; then
        xdotool windowactivate --sync "$dialog" key Escape || true # declined: the program ends
    fi
    wait "$starter" || true
    /usr/lib/wine/wineserver -w || true
}

trial_uninstall_for_every_user() {
    $WINE "$machine_dir/Uninstall Velorin.exe" /S
    sleep 3 # the uninstaller runs on as its copy in the temporary folder
    /usr/lib/wine/wineserver -w || true
    check "per-machine uninstalled: the programs are gone" test ! -e "$machine_dir/velorin.exe"
    check "per-machine uninstalled: the Start menu entry is gone" test ! -e "$machine_menu"
    check "per-machine uninstalled: the key is gone" reg_absent "HKLM\\$UNINSTALL_KEY"
    check_no_associations HKLM
}

# ---- For one user, through the pages, in Hungarian -------------------------------------------
# The installer run as a user would, with /CurrentUser: Magyar chosen in the language prompt, the
# associations ticked on the components page, the folder and the finish page left as offered
# ("Run Velorin" on). Wine's own language stays English, so the uninstaller's Hungarian can come
# only from the install.
trial_install_for_one_user() {
    $WINE "$setup" /CurrentUser &
    local installer=$!
    local prompt
    prompt=$(wait_for "Language / Nyelv$")
    sleep 0.5
    shot_window "$prompt" "$OUT/windows-setup-language.png"
    xdotool windowactivate --sync "$prompt" key End Return # Magyar, the last of the two
    local wizard
    wizard=$(wait_for "^Velorin 1.0 Telep")
    sleep 1.5
    xdotool windowactivate --sync "$wizard" || true
    xdotool key Down space # the tree's second component: Fájltársítások
    sleep 0.7
    shot_window "$wizard" "$OUT/windows-setup-components-hu.png"
    xdotool key Return # Tovább: the folder
    sleep 1
    xdotool key Return # Telepítés
    local waited=0
    until [[ -f "$user_menu" ]] || ((waited++ > 60)); do sleep 0.5; done
    sleep 2
    xdotool windowactivate --sync "$wizard" key Return || true # Befejezés, with "Run Velorin" on
    local dialog
    dialog=$(wait_for "^Select language$") || true
    check "the finish page started Velorin" test -n "$dialog"
    check "… from the per-user folder" test "$(velorin_command_line)" = "$user_win\\AppData\\Local\\Programs\\Velorin\\velorin.exe"
    [[ -n "$dialog" ]] && { xdotool windowactivate --sync "$dialog" key Escape || true; }
    wait "$installer" || true
    /usr/lib/wine/wineserver -w || true

    check "per-user: the programs in the user's Programs folder" test -f "$user_programs_dir/velorin.exe" -a -f "$user_programs_dir/velorin-spectrum.exe"
    check "per-user: the Start menu entry in the user's Start menu" test -f "$user_menu"
    check "per-user: nothing in Program Files" test ! -e "$machine_dir"
    check "per-user: nothing in the common Start menu" test ! -e "$machine_menu"
    check "per-user: no uninstall key under HKLM" reg_absent "HKLM\\$UNINSTALL_KEY"
    check_uninstall_key HKCU "$user_win\\AppData\\Local\\Programs\\Velorin" "$user_programs_dir"
    check "per-user: the language chosen, Magyar (1038), kept for the uninstaller" \
        test "$(reg_value "HKCU\\$UNINSTALL_KEY" Language)" = 1038
    check_associations HKCU "$user_win\\AppData\\Local\\Programs\\Velorin"
    check_no_associations HKLM
}

# The uninstaller through its pages: in Hungarian, as installed.
trial_uninstall_for_one_user() {
    $WINE "$user_programs_dir/Uninstall Velorin.exe" &
    local uninstaller=$!
    local wizard
    wizard=$(wait_for "^Velorin 1.0 (Elt|Uninstall)") || true
    check "the uninstaller speaks the install's language (Eltávolító)" \
        bash -c "xdotool getwindowname '$wizard' | grep -q '^Velorin 1.0 Eltávolító'"
    sleep 1
    shot_window "$wizard" "$OUT/windows-uninstall-hu.png"
    xdotool windowactivate --sync "$wizard" key Return || true # Eltávolítás
    local waited=0
    while [[ -e "$user_programs_dir/velorin.exe" ]] && ((waited++ < 60)); do sleep 0.5; done
    sleep 1.5
    xdotool windowactivate --sync "$wizard" key Return || true # Bezárás
    wait "$uninstaller" || true
    sleep 3
    /usr/lib/wine/wineserver -w || true
    check "per-user uninstalled: the programs are gone" test ! -e "$user_programs_dir"
    check "per-user uninstalled: the Start menu entry is gone" test ! -e "$user_menu"
    check "per-user uninstalled: the key is gone" reg_absent "HKCU\\$UNINSTALL_KEY"
    check_no_associations HKCU
}
