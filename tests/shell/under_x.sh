# What the scripts that drive the program with real X input share; sourced
# after they set name (for messages) and program.

# Reads the screen (see x_probe.py for what it answers).
x_probe="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/x_probe.py"
probe() { python3 "$x_probe" "$@"; }

fail() {
    echo "$name: $*" >&2
    kill "$pid" 2>/dev/null
    exit 1
}

# Starts the program with the given arguments, waits for its main window (in
# window; its title matches window_title, by default the untitled document's)
# and takes away the splash of a first start (shown with the first paint) with
# a key.
start_program() {
    "$program" "$@" &
    pid=$!
    local title="${window_title:-^Untitled - Zolve\$}"
    window="$(timeout 10 xdotool search --sync --onlyvisible --name "$title" | head -n 1)"
    [ -n "$window" ] || fail "no main window (title matching $title)"
    xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    # The first paint may follow the mapping: a moment for the splash to come.
    for _ in $(seq 1 30); do
        xdotool search --onlyvisible --name '^Zolve$' >/dev/null 2>&1 && break
        sleep 0.1
    done
    for _ in $(seq 1 30); do
        xdotool search --onlyvisible --name '^Zolve$' >/dev/null 2>&1 || break
        xdotool windowfocus "$window" 2>/dev/null
        xdotool key Escape
        sleep 0.2
    done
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

# Alt+T and then the two keys of a Tools submenu item.
tools_menu_keys() {
    xdotool windowfocus "$window" 2>/dev/null
    xdotool key --clearmodifiers alt+t
    sleep 0.5
    xdotool key "$1"
    sleep 0.3
    xdotool key "$2"
    sleep 0.3
}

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

# Ctrl+Z, then succeeds once the test (evaluated) holds, within 5 seconds;
# Ctrl+Z goes once more half way, in case a loaded machine lost the key.
undo_until() {
    xdotool windowfocus "$window" 2>/dev/null
    xdotool key --clearmodifiers ctrl+z
    for tick in $(seq 1 50); do
        eval "$1" && return 0
        [ "$tick" -eq 25 ] && xdotool key --clearmodifiers ctrl+z
        sleep 0.1
    done
    return 1
}

# Ends the program without its save question and the script with success.
end_program() {
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    exit 0
}

# Exits with the program's status 0 once it ended, or fails after 10 seconds.
# Half way, Escape and the arguments run once more, in case a loaded machine
# made the menu miss the keys.
wait_for_exit() {
    for tick in $(seq 1 100); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            status=$?
            [ "$status" -eq 0 ] || { echo "$name: the program ended with $status" >&2; exit 1; }
            exit 0
        fi
        [ "$tick" -eq 50 ] && { xdotool key Escape; "$@"; }
        sleep 0.1
    done
    fail "the program did not end within 10 seconds of File > Exit"
}
