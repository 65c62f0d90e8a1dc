# What the end-to-end screenshot scripts share; sourced, not run. The caller sets ROOT, PROGRAM
# and OUT, then calls e2e_own_folders and e2e_enter_display "$0" "$@" before anything else:
# outside the virtual X server it checks the tools and runs the script again inside one; inside,
# it starts openbox when installed, so that the windows carry title bars (WM_PID, to be killed at
# the end).

# A fresh folder of this run's own (E2E_FOLDER, made with mktemp) for its logs and scratch files,
# holding the home and XDG folders that the program, openbox and the tools run with: nothing of
# the run lands in the home of the person running it, and two runs on one machine never share a
# file. Made once, before e2e_enter_display, which keeps it when it restarts the script; when the
# script ends, a run that passed takes it away, and one that failed keeps it and says where.
e2e_own_folders() {
    if [[ -z "${E2E_FOLDER:-}" ]]; then
        E2E_FOLDER=$(mktemp -d "${TMPDIR:-/tmp}/velorin-e2e-XXXXXX")
        export E2E_FOLDER
    fi
    mkdir -p "$E2E_FOLDER/home" "$E2E_FOLDER/runtime"
    chmod 700 "$E2E_FOLDER/runtime"
    export HOME="$E2E_FOLDER/home" XDG_RUNTIME_DIR="$E2E_FOLDER/runtime"
    export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" \
        XDG_STATE_HOME="$HOME/.local/state" XDG_CACHE_HOME="$HOME/.cache"
    trap 'e2e_leave_own_folders $?' EXIT
}

e2e_leave_own_folders() {  # e2e_leave_own_folders <the script's exit status>
    if [[ $1 == 0 ]]; then
        rm -rf "$E2E_FOLDER"
    else
        echo "the run's logs and files are kept in $E2E_FOLDER" >&2
    fi
}

# The every-window scripts run once for each screen scale: called first, outside a scale's run
# it runs the script again for the scales 1 and 2, each on a screen of 1280 x 1024 logical pixels
# (E2E_SCALE, E2E_SCREEN), and exits with a failure when either failed; inside one it sets SCALE.
e2e_once_per_scale() {  # e2e_once_per_scale <script> <args...>
    if [[ -z "${E2E_SCALE:-}" ]]; then
        local status=0 scale
        for scale in 1 2; do
            E2E_SCALE=$scale E2E_SCREEN=$((1280 * scale))x$((1024 * scale)) "$@" || status=1
        done
        exit $status
    fi
    SCALE=$E2E_SCALE
}

e2e_enter_display() {  # e2e_enter_display <script> <args...>
    if [[ "${VELORIN_E2E_INSIDE:-}" != 1 ]]; then
        for tool in xvfb-run xdotool import; do
            command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 2; }
        done
        mkdir -p "$OUT"
        export VELORIN_E2E_INSIDE=1
        exec xvfb-run -a -s "-screen 0 ${E2E_SCREEN:-1024x768}x24" "$@"
    fi
    WM_PID=
    if command -v openbox >/dev/null; then
        openbox >/dev/null 2>&1 &
        WM_PID=$!
        sleep 1
    fi
}

# Window-relative centres of the controls, as the designs place them: the bench's client area
# lies below its 18-pixel menu bar, the analyzer's controls on its tab page.
MENU=18
BENCH_SWITCH_ON="573 $((MENU + 82))"       # Button1 on Panel2
BENCH_UNKNOWN="514 $((MENU + 189))"        # radio buttons in GroupBox1 on Panel4
BENCH_CS137="588 $((MENU + 189))"
BENCH_CO60="588 $((MENU + 169))"
BENCH_SLIDER_RIGHT="596 $((MENU + 56))"    # ScrollBar2's trough right of its handle: 1 cm closer
ANALYZER_START="48 72"
ANALYZER_CLEAR="48 121"
ANALYZER_TAB_SPECTRUM="40 390"
ANALYZER_TAB_STATISTICS="115 390"
PLOT_LEFT=159                              # Image3's left edge in the analyzer window
PLOT_Y=180

wait_for() {  # wait_for <title regex>  -> window id; windows that vanish mid-search are retried
    local id
    for _ in $(seq "${E2E_WAIT_TENTHS:-150}"); do  # tenths of a second
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) || true
        [[ -n "$id" ]] && { echo "$id"; return 0; }
        sleep 0.1
    done
    echo "no window titled $1" >&2
    return 1
}

click() {  # click <window> <x> <y>
    xdotool mousemove --window "$1" "$2" "$3" click 1
    sleep 0.4
}

shot_window() {  # shot_window <window> <file>: the window with its frame when there is one
    local frame
    frame=$(xwininfo -children -id "$1" 2>/dev/null | awk '/Parent window id/ {print $4}')
    if [[ -n "$WM_PID" && -n "$frame" && "$frame" != "$(xwininfo -root | awk '/Window id/ {print $4}')" ]]; then
        import -window "$frame" "$2"
    else
        import -window "$1" "$2"
    fi
}

acquire() {  # acquire <analyzer> <seconds>: Start, wait, Stop
    click "$1" $ANALYZER_START
    sleep "$2"
    click "$1" $ANALYZER_START
    sleep 0.5
}

choose_language() {  # choose_language <en|hu>: answers the language dialog
    local dialog
    dialog=$(wait_for "^Select language$")
    xdotool windowactivate --sync "$dialog" || true
    if [[ $1 == hu ]]; then
        click "$dialog" 150 56   # open the list
        xdotool key Up Return    # "Magyar"
    fi
    sleep 0.3
    xdotool key Return
}

move_detector_nearest() {  # move_detector_nearest <bench>: from 26 cm to 1.5 cm
    # Page steps until the handle reaches the click, then the handle dragged to the right end.
    for _ in $(seq 14); do click "$1" $BENCH_SLIDER_RIGHT; done
    xdotool mousemove --window "$1" $BENCH_SLIDER_RIGHT mousedown 1
    xdotool mousemove --window "$1" 700 $((MENU + 56))
    sleep 0.2
    xdotool mouseup 1
    sleep 0.4
}

start_program() {  # start_program <program> <en|hu>: started, its language chosen; sets PROGRAM_PID and BENCH
    "$1" >"$E2E_FOLDER/velorin-$2.log" 2>&1 &
    PROGRAM_PID=$!
    choose_language "$2"
    BENCH=$(wait_for "^Velorin 2020")
    sleep 1
    xdotool windowactivate --sync "$BENCH" || true
}

analyzer_window() {  # analyzer_window <en|hu> -> the analyzer's window id, once it shows
    if [[ $1 == en ]]; then wait_for "^Detector$"; else wait_for "^Detektor$"; fi
}

# The items of the plot's right-click menu, counted from the top.
MENU_SAVE=2
MENU_LOG_SCALE=3
MENU_OPEN=4
MENU_COMPARE=5

plot_menu() {  # plot_menu <analyzer> <item>: the plot's right-click menu, its item-th item
    xdotool mousemove --window "$1" $((PLOT_LEFT + 300)) $((PLOT_Y + 60)) click 3
    sleep 0.5
    for _ in $(seq "$2"); do xdotool key Down; done
    xdotool key Return
    sleep 0.5
}

file_dialog_title() {  # file_dialog_title <en|hu> <open|compare> -> the dialog's title, as a regex
    case $1-$2 in
        en-open) echo "^Open spectrum$" ;;
        hu-open) echo "^Spektrum megnyitása$" ;;
        en-compare) echo "^Compare with a spectrum$" ;;
        hu-compare) echo "^Összehasonlítás spektrummal$" ;;
    esac
}

file_dialog() {  # file_dialog <analyzer> <en|hu> <open|compare> -> the dialog's window id
    local item=$MENU_OPEN
    [[ $3 == compare ]] && item=$MENU_COMPARE
    plot_menu "$1" "$item"
    wait_for "$(file_dialog_title "$2" "$3")"
    sleep 0.5
}

type_file_name() {  # type_file_name <en|hu> <open|compare> <path>: typed into the dialog's name box, taken
    local title
    title=$(file_dialog_title "$1" "$2")
    xdotool type --delay 20 "$3"
    sleep 0.5
    xdotool key Return
    sleep 0.8
    # A Return that only closed the name box's completion list leaves the dialog open, and no
    # message (a question or a refusal) has come up.
    if [[ -n "$(xdotool search --onlyvisible --name "$title" 2>/dev/null)" &&
        -z "$(xdotool search --onlyvisible --name "^\*\*\* " 2>/dev/null)" ]]; then
        xdotool key Return
        sleep 0.8
    fi
}

answer_message() {  # answer_message: the message box (a question answered Yes) closed with Return
    wait_for "^\*\*\* " >/dev/null
    sleep 0.3
    xdotool key Return
    sleep 0.5
}

open_spectrum_file() {  # open_spectrum_file <analyzer> <en|hu> <file>: "Open spectrum…", replacing the spectrum
    file_dialog "$1" "$2" open >/dev/null
    type_file_name "$2" open "$3"
    answer_message  # the question before the spectrum in the analyzer is replaced
}

exit_program() {  # exit_program <en|hu> <bench> <pid>: Exit answered Yes; the program's code
    [[ $1 == en ]] && click "$2" 181 9 || click "$2" 222 9   # the menu bar's last item
    wait_for "^\*\*\* " >/dev/null
    xdotool key Return
    local code=0
    wait "$3" || code=$?
    echo "$1: program ended with code $code"
    [[ $code == 0 ]]
}
