# What the scripts that drive the program with real X input share; sourced
# after they set name (for messages) and program.

fail() {
    echo "$name: $*" >&2
    kill "$pid" 2>/dev/null
    exit 1
}

# Starts the program, waits for its main window (in window) and takes away
# the splash of a first start (shown with the first paint) with a key.
start_program() {
    "$program" &
    pid=$!
    window="$(timeout 10 xdotool search --sync --onlyvisible --name '^Untitled - Zolve$' | head -n 1)"
    [ -n "$window" ] || fail "no window \"Untitled - Zolve\""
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
