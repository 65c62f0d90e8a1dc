# shellcheck shell=bash
# The steps of the every-window screenshots, shared by the Linux run
# (tests/e2e/e2e-every-window-screenshots.sh) and the Windows build's run under wine
# (tests/e2e/e2e-wine-every-window-screenshots.sh); sourced, not run, after e2e-common.sh. The
# caller sets SCALE (the screen's scale: design positions are multiplied by it), OUT and
# SHOT_PREFIX (pictures go to $OUT/$SHOT_PREFIX-<scale>x-<language>-<window>.png) and defines
# start_velorin <language>, which starts the program in the background and sets VELORIN_PID.
# run_language <en|hu> then goes through every window as a user would and ends the program.

at() {  # at <x> <y>: a position in the window's design pixels, on the screen's scale
    echo "$(($1 * SCALE)) $(($2 * SCALE))"
}
tap() {  # tap <window> <x> <y>: a click at a design position
    # shellcheck disable=SC2046
    click "$1" $(at "$2" "$3")
}
shot() {  # shot <window> <name>
    sleep 0.4
    shot_window "$1" "$OUT/$SHOT_PREFIX-${SCALE}x-$LANGUAGE-$2.png"
}
type_into() {  # type_into <window> <x> <y> <text>: replaces the box's text
    tap "$1" "$2" "$3"
    xdotool key ctrl+a
    xdotool type --delay 50 "$4"
    sleep 0.2
}
help_menu_item() {  # help_menu_item <bench> <n>: the n-th shown item of the Help menu
    # The menu bar's third title, whose place depends on the captions before it.
    [[ $LANGUAGE == en ]] && tap "$1" 144 9 || tap "$1" 180 9
    sleep 0.3
    for _ in $(seq "$2"); do xdotool key Down; done
    xdotool key Return
}

run_language() {  # run_language <en|hu>
    LANGUAGE=$1
    local lang=$1
    start_velorin "$lang"
    local pid=$VELORIN_PID

    local dialog
    dialog=$(wait_for "^Select language$")
    xdotool windowactivate --sync "$dialog" || true
    if [[ $lang == hu ]]; then
        tap "$dialog" 150 56   # open the list
        xdotool key Up Return  # "Magyar"
    fi
    shot "$dialog" language
    xdotool key Return

    local bench
    bench=$(wait_for "^Velorin 2020")
    sleep 1
    xdotool windowactivate --sync "$bench" || true
    shot "$bench" bench

    tap "$bench" 573 $((MENU + 82))     # switch on
    tap "$bench" 588 $((MENU + 189))    # Cs-137
    for _ in $(seq 10); do tap "$bench" 596 $((MENU + 56)); done   # 10 cm closer
    local analyzer
    [[ $lang == en ]] && analyzer=$(wait_for "^Detector$") || analyzer=$(wait_for "^Detektor$")
    tap "$analyzer" 48 72   # Start
    sleep 3
    shot "$analyzer" analyzer-acquiring
    tap "$analyzer" 48 72   # Stop
    sleep 0.5

    # A region where the spectrum is empty: no peak position ("Could not").
    type_into "$analyzer" 66 164 3000
    type_into "$analyzer" 66 187 3100
    tap "$analyzer" 48 211  # Accept
    shot "$analyzer" analyzer
    tap "$analyzer" 115 390 # the Statistics tab
    shot "$analyzer" statistics
    tap "$analyzer" 40 390  # back to the Spectrum tab

    # The plot's pop-up menu, with the desktop around it.
    local x y
    eval "$(xdotool getwindowgeometry --shell "$analyzer" | sed -n 's/^X=/x=/p; s/^Y=/y=/p')"
    # shellcheck disable=SC2046
    xdotool mousemove --window "$analyzer" $(at 459 120) click 3
    sleep 0.5
    import -window root -crop $((720 * SCALE))x$((470 * SCALE))+$((x > 20 ? x - 20 : 0))+$((y > 40 ? y - 40 : 0)) \
        "$OUT/$SHOT_PREFIX-${SCALE}x-$lang-menu.png"
    xdotool key Escape
    sleep 0.3

    # "Save picture", the menu's first item, and its confirmation.
    # shellcheck disable=SC2046
    xdotool mousemove --window "$analyzer" $(at 459 120) click 3
    sleep 0.4
    xdotool key Down Return
    local box
    box=$(wait_for "^\*\*\* ")
    shot "$box" picture-saved
    xdotool key Return
    sleep 0.3

    tap "$analyzer" 48 121 # Clear asks first; No keeps the spectrum
    box=$(wait_for "^\*\*\* ")
    shot "$box" clear-question
    xdotool key Escape
    sleep 0.3

    # "Open spectrum…", the fourth item: the dialog with every spectrum file's type chosen.
    # shellcheck disable=SC2046
    xdotool mousemove --window "$analyzer" $(at 459 120) click 3
    sleep 0.4
    xdotool key Down Down Down Down Return
    local open
    [[ $lang == en ]] && open=$(wait_for "^Open spectrum$") || open=$(wait_for "^Spektrum megnyitása$")
    shot "$open" open-dialog
    xdotool key Escape
    sleep 0.3

    tap "$bench" 34 9 # the Detector menu's third item: the detector parameters
    xdotool key Down Down Down Return
    local params
    [[ $lang == en ]] && params=$(wait_for "^Detector parameters$") || params=$(wait_for "^Detektor paraméterek$")
    shot "$params" detector-parameters
    xdotool key Escape
    sleep 0.3

    help_menu_item "$bench" 1
    local help
    [[ $lang == en ]] && help=$(wait_for "^User's guide|^Help") || help=$(wait_for "^A program használata|^Súgó")
    shot "$help" help
    xdotool windowactivate --sync "$help" key alt+F4 || true
    sleep 0.3

    help_menu_item "$bench" 2
    local gamma
    [[ $lang == en ]] && gamma=$(wait_for "^Gamma") || gamma=$(wait_for "^Gamma")
    shot "$gamma" gamma-energies
    xdotool windowactivate --sync "$gamma" key alt+F4 || true
    sleep 0.3

    help_menu_item "$bench" 3
    local about
    [[ $lang == en ]] && about=$(wait_for "^About") || about=$(wait_for "^Névjegy")
    shot "$about" about
    xdotool key Return
    sleep 0.3

    [[ $lang == en ]] && tap "$bench" 181 9 || tap "$bench" 222 9   # Exit, the menu bar's last item
    box=$(wait_for "^\*\*\* ")
    shot "$box" exit-question
    xdotool key Return
    local code=0
    wait "$pid" || code=$?
    echo "$lang at scale $SCALE: program ended with code $code"
    [[ $code == 0 ]]
}

