# What the scripts that drive the program with real X input share; sourced
# after they set name (for messages) and program.

# Reads the screen (tests/support/x_probe.cpp says what it answers); the
# test program names the built probe.
probe() { "${ZOLVE_X_PROBE:?the screen probe (the x_probe program)}" "$@"; }

# xdotool's "mousemove --sync X Y" waits about 15 seconds when the pointer
# is at X Y already (it waits for a move that never comes): such a move goes
# without --sync.
xdotool() {
    if [ "${1:-}" = mousemove ] && [ "${2:-}" = --sync ] && [ $# -ge 4 ]; then
        local at
        at="$(command xdotool getmouselocation 2>/dev/null)"
        if [ "$at" != "${at#x:"$3" y:"$4" }" ]; then
            shift 2
            set -- mousemove "$@"
        fi
    fi
    command xdotool "$@"
}

# Saves the screen as $ZOLVE_PNG_DIR/<name>.png when that folder is set.
shot() {
    [ -n "${ZOLVE_PNG_DIR:-}" ] && import -window root "$ZOLVE_PNG_DIR/$1.png" 2>/dev/null
    return 0
}

# Gives the window (by default the main one, in window) the keyboard focus
# and returns once it has it: a key pressed before goes where the focus was.
focus_window() {
    local target="${1:-$window}"
    xdotool windowfocus "$target" 2>/dev/null
    for _ in $(seq 1 300); do
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$target" ] && return 0
        sleep 0.1
    done
    fail "window $target did not take the focus within 30 seconds"
}

# Waits up to 30 seconds until none of the windows in $1 shows.
wait_for_windows_gone() {
    for _ in $(seq 1 300); do
        [ -z "$(comm -12 <(echo "$1") <(visible_windows))" ] && return 0
        sleep 0.1
    done
    return 1
}

# Alt and the first key open a menu of the main window's bar, the other keys
# go each once the menu they are for shows (a submenu is a window of its
# own); returns once the menus went.
menu_keys() {
    local shown menus="" key
    focus_window
    shown="$(visible_windows)"
    xdotool key --clearmodifiers "alt+$1"
    shift
    for key in "$@"; do
        wait_for_new_window "$shown" 300 || fail "no menu showed for the key $key"
        menus="$menus$new_windows"$'\n'
        shown="$(visible_windows)"
        xdotool key "$key"
    done
    wait_for_windows_gone "$(echo "$menus" | sort)" || fail "a menu stayed after the key $key"
}

# File > Exit through the keyboard.
choose_exit() { menu_keys f x; }

fail() {
    echo "$name: $*" >&2
    kill "$pid" 2>/dev/null
    exit 1
}

# Starts the program with the given arguments, waits for its main window (in
# window; its title matches window_title, by default the untitled document's)
# and for its first paint, and takes away the splash of a first start.
start_program() {
    "$program" "$@" &
    pid=$!
    local title="${window_title:-^Untitled - Zolve\$}"
    window="$(timeout 60 xdotool search --sync --onlyvisible --name "$title" | head -n 1)"
    [ -n "$window" ] || fail "no main window (title matching $title)"
    xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    dismiss_splash
}

# True while the splash shows (a window titled "Zolve", 482 x 242).
splash_shown() {
    local candidate
    for candidate in $(xdotool search --onlyvisible --name '^Zolve$' 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell --prefix SPLASH_ "$candidate")"
        [ "$SPLASH_WIDTH" -eq 482 ] && [ "$SPLASH_HEIGHT" -eq 242 ] && return 0
    done
    return 1
}

# Waits for the first paint and takes the splash of a first start away with
# Escape in the main window (in window). The first paint shows the tool box
# just after the splash, both mapped on the program's one connection: once
# the tool box is shown, so is a splash. The splash goes with the key, or by
# itself after 5 seconds.
dismiss_splash() {
    timeout 60 xdotool search --sync --onlyvisible --name '^Tool Box$' >/dev/null 2>&1 ||
        fail "no tool box: the first paint did not come"
    splash_shown || return 0
    xdotool windowfocus "$window" 2>/dev/null
    xdotool key Escape
    for _ in $(seq 1 300); do
        splash_shown || return 0
        sleep 0.1
    done
    fail "the splash stayed"
}

# Saves the screen's box (x y w h) as NAME.png when ZOLVE_PNG_DIR names a folder.
shot_box() {
    [ -n "${ZOLVE_PNG_DIR:-}" ] || return 0
    import -window root -crop "$3x$4+$1+$2" "$ZOLVE_PNG_DIR/$5.png" 2>/dev/null
    return 0
}

# A left-button drag from x y to x y in eight steps.
drag_between() {
    local x0="$1" y0="$2" x1="$3" y1="$4" steps=8 i
    xdotool mousemove --sync "$x0" "$y0"
    xdotool mousedown 1
    for i in $(seq 1 $steps); do
        xdotool mousemove --sync $((x0 + (x1 - x0) * i / steps)) $((y0 + (y1 - y0) * i / steps))
        sleep 0.05
    done
    xdotool mouseup 1
    sleep 0.3
}

# Takes the window's geometry (X, Y, WIDTH, HEIGHT) once it settled; cx, cy
# is the middle of the front pane (the lower left one), row 30 pixels above.
find_front_pane() {
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$window")"
    cx=$((X + WIDTH / 4))
    cy=$((Y + HEIGHT * 3 / 4))
    row=$((cy - 30))
}

# Takes the window's geometry (X, Y, WIDTH, HEIGHT) once it settled; cx, cy
# is in the top pane (the upper left one), row 30 pixels above.
find_top_pane() {
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$window")"
    cx=$((X + WIDTH / 4))
    cy=$((Y + HEIGHT / 4 + 40))
    row=$((cy - 30))
}

# Dark pixels of the row across the window; with row half a radius above
# make_sphere's press, its circle crosses it twice, the 3-D cursor at the end
# of the drag does not.
dark_count() { probe dark-columns "$X" "$row" "$WIDTH" | wc -w; }

# Finds the tool box; box_x, box_y is its client area's top left corner.
find_tool_box() {
    local box
    box="$(timeout 10 xdotool search --sync --onlyvisible --name '^Tool Box$' | head -n 1)"
    [ -n "$box" ] || fail "no tool box"
    eval "$(xdotool getwindowgeometry --shell --prefix BOX_ "$box")"
    # The client area (70 x 233) sits inside the frame's borders, under its title.
    box_x=$((BOX_X + (BOX_WIDTH - 70) / 2))
    box_y=$((BOX_Y + BOX_HEIGHT - 233 - (BOX_WIDTH - 70) / 2))
}

# A click on the tool box's Pen button opens its pop-up; S chooses Sphere.
choose_sphere_from_the_tool_box() {
    local shown
    xdotool mousemove --sync $((box_x + 18)) $((box_y + 18))
    shown="$(visible_windows)"
    xdotool mousedown 1
    wait_for_new_window "$shown" 300 || fail "a press on the tool box's Pen button showed no pop-up"
    # The pop-up opens 10 pixels up and left of the press: the release goes
    # outside it, so that no item is chosen by the click itself.
    xdotool mousemove --sync $((box_x + 4)) $((box_y + 4))
    xdotool mouseup 1
    xdotool key s
    wait_for_windows_gone "$new_windows" || fail "the Pen pop-up stayed after S"
}

# Runs the arguments (what chooses the sphere maker) and a drag of 60 pixels
# from cx, cy, and waits up to 30 seconds for the row to show more than two
# dark pixels more than before. Fails with the message otherwise.
make_sphere() {
    local message="$1"
    shift
    "$@"
    drag_right 60
    wait_for '[ "$(dark_count)" -gt "$((before + 2))" ]' 300 ||
        fail "$message drew no sphere (row $row: $before dark pixels)"
}

# Alt+T and then the two keys of a Tools submenu item.
tools_menu_keys() { menu_keys t "$1" "$2"; }

# A drag from cx, cy the given pixels to the right. The tracker holds moves
# back for half the double-click time: the pointer rests before each step.
drag_right() {
    xdotool mousemove --sync "$cx" "$cy"
    xdotool mousedown 1
    sleep 0.4
    xdotool mousemove --sync $((cx + $1 / 2)) "$cy"
    sleep 0.2
    xdotool mousemove --sync $((cx + $1)) "$cy"
    sleep 0.4
    xdotool mouseup 1
}

# Succeeds once the test (evaluated) holds, within 3 seconds (or the given
# tenths of a second).
wait_for() {
    for _ in $(seq 1 "${2:-30}"); do
        eval "$1" && return 0
        sleep 0.1
    done
    return 1
}

# Ctrl+Z, then succeeds once the test (evaluated) holds, within 30 seconds.
undo_until() {
    focus_window
    xdotool key --clearmodifiers ctrl+z
    wait_for "$1" 300
}

# Ends the program without its save question and the script with success.
end_program() {
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    exit 0
}

# Waits (by default 5 seconds; the argument in tenths) for a message box of
# the program: a window titled "Zolve" other than the splash (482 x 242).
# Its id goes in box.
find_box() {
    local candidate
    box=""
    for _ in $(seq 1 "${1:-50}"); do
        for candidate in $(xdotool search --onlyvisible --name '^Zolve$' 2>/dev/null); do
            eval "$(xdotool getwindowgeometry --shell --prefix BOXG_ "$candidate")"
            if [ "$BOXG_WIDTH" -ne 482 ] || [ "$BOXG_HEIGHT" -ne 242 ]; then
                box="$candidate"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}

# Presses the key in the box found, once the box shows its text (the panes
# behind it may take seconds to paint first, the box's keys meanwhile lost).
answer_box() {
    eval "$(xdotool getwindowgeometry --shell --prefix BOXG_ "$box")"
    for _ in $(seq 1 200); do
        [ "$(probe dark-box "$BOXG_X" "$BOXG_Y" "$BOXG_WIDTH" "$BOXG_HEIGHT" | wc -w)" -gt 50 ] && break
        sleep 0.1
    done
    xdotool windowfocus --sync "$box" 2>/dev/null || xdotool windowfocus "$box" 2>/dev/null
    xdotool key --clearmodifiers "$1"
}

# Exits with the program's status 0 once it ended, or fails after 30 seconds
# (the sanitized build's end, with its leak check, is slow on a loaded
# machine).
wait_for_exit() {
    for tick in $(seq 1 300); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            status=$?
            [ "$status" -eq 0 ] || { echo "$name: the program ended with $status" >&2; exit 1; }
            exit 0
        fi
        # These scripts keep nothing: a save question is answered No.
        [ $((tick % 10)) -eq 5 ] && find_box 1 && answer_box n
        sleep 0.1
    done
    fail "the program did not end within 30 seconds of File > Exit"
}

# Ctrl+9 shows the scene browser (in browser). Its rows start at left, top;
# col is a column of their selection band, text_x, first_y and second_y the
# middles of the texts of the rows below the root's.
show_browser() {
    focus_window
    xdotool key --clearmodifiers ctrl+9
    browser="$(timeout 30 xdotool search --sync --onlyvisible --name '^Browser$' | head -n 1)"
    [ -n "$browser" ] || fail "Ctrl+9 showed no browser within 30 seconds"
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell --prefix BROWSER_ "$browser")"
    # The frame is 4 pixels wide with a caption; the client area is 200 x 200
    # at the bottom of the frame. Rows start 16 below it, 32 right of it.
    left=$((BROWSER_X + BROWSER_WIDTH - 4 - 200 + 32))
    top=$((BROWSER_Y + BROWSER_HEIGHT - 4 - 200 + 16))
    col=$((left + 12))
    # Rows of text height h about 15: the root at 1, the next at h + 3 and 2h + 4.
    first_y=$((top + 26))
    second_y=$((top + 41))
    text_x=$((left + 40))
}

# The top of the browser's selection band in column col: the first of four
# dark pixels in a row down the column (the rows' outlines are one pixel).
band_top() {
    probe dark-rows "$col" "$((top + 16))" 60 | tr ' ' '\n' | awk 'NF {
        if ($1 == last + 1) run++; else { run = 1; start = $1 }
        last = $1
        if (run == 4) { print start; exit }
    }'
}

# Waits up to 3 seconds (or the given tenths of a second) for the band to
# satisfy the test (evaluated with now set to band_top).
band_until() {
    for _ in $(seq 1 "${2:-30}"); do
        now="$(band_top)"
        eval "$1" && return 0
        sleep 0.1
    done
    return 1
}

# Drags the browser's second row above its first; the arguments run just
# before the release.
drag_second_row_above_first() {
    xdotool mousemove --sync "$text_x" "$second_y"
    xdotool mousedown 1
    sleep 0.4
    xdotool mousemove --sync "$text_x" $((second_y - 6))
    sleep 0.2
    xdotool mousemove --sync "$text_x" $((first_y - 3))
    sleep 0.4
    "$@"
    xdotool mouseup 1
}

# The visible windows' ids, sorted: compared before and after a menu opens.
visible_windows() {
    xdotool search --onlyvisible --name '.*' 2>/dev/null | sort
}

# Waits (by default 5 seconds; the second argument in tenths) until a window
# other than those in $1 is shown; true when one came, its ids in new_windows.
wait_for_new_window() {
    for _ in $(seq 1 "${2:-50}"); do
        new_windows="$(comm -13 <(echo "$1") <(visible_windows))"
        [ -n "$new_windows" ] && return 0
        sleep 0.1
    done
    return 1
}

# Waits until exactly the windows in $1 are shown; true when they are.
wait_for_windows() {
    for _ in $(seq 1 50); do
        [ "$(visible_windows)" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# Waits for a shown window of the title (in dialog); it gets the focus.
wait_for_dialog() {
    local title="$1" shown
    shown="$(timeout 10 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1)"
    [ -n "$shown" ] || fail "no $title window"
    dialog="$shown"
    xdotool windowfocus "$dialog" 2>/dev/null
    sleep 0.5
}

# Fails unless the window of the title goes within 5 seconds (the second
# argument: in tenths).
wait_for_gone() {
    for _ in $(seq 1 "${2:-50}"); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "the $1 window stayed"
}

# Starts the program for a box it shows at start-up (a module it names):
# without start_program, whose Escapes for the splash would close the box,
# which comes once the splash has gone by itself. Fails with the argument
# unless the box comes and shows its text; window and box get their ids.
start_program_for_box() {
    "$program" &
    pid=$!
    window="$(timeout 30 xdotool search --sync --onlyvisible --name '^Untitled - Zolve$' | head -n 1)"
    [ -n "$window" ] || fail "no main window"
    find_box 300 || fail "$1"
    eval "$(xdotool getwindowgeometry --shell --prefix BOXG_ "$box")"
    wait_for '[ "$(probe dark-box "$BOXG_X" "$BOXG_Y" "$BOXG_WIDTH" "$BOXG_HEIGHT" | wc -w)" -gt 50 ]' 300 ||
        fail "the box showed no text"
}
