#!/usr/bin/env bash
# Drives the program with real X input; run under scripts/with-xvfb:
#
#   drive_program_under_x.sh PROGRAM
#
# Waits for "Untitled - Zolve"; Help > About (Alt+H, A) must map the splash
# (a window named "Zolve") and Escape unmap it; then File > Exit (Alt+F, X)
# must end the program with status 0 within 10 seconds. On a loaded machine
# a menu may open after its key has gone by: the keys are sent again then.
set -uo pipefail
program="$1"

fail() {
    echo "drive_program_under_x: $*" >&2
    kill "$pid" 2>/dev/null
    exit 1
}

splash_shown() {
    xdotool search --onlyvisible --name '^Zolve$' >/dev/null 2>&1
}

# Sends a menu's Alt key and its item's key to the main window.
choose() {
    xdotool windowfocus "$window" 2>/dev/null
    xdotool key --clearmodifiers "alt+$1"
    sleep 0.5
    xdotool key "$2"
}

"$program" &
pid=$!

window="$(timeout 10 xdotool search --sync --onlyvisible --name '^Untitled - Zolve$' | head -n 1)"
[ -n "$window" ] || fail "no window \"Untitled - Zolve\""
# The splash of a first start (shown with the first paint) goes with a key.
for _ in $(seq 1 30); do
    xdotool search --onlyvisible --name '^Zolve$' >/dev/null 2>&1 || break
    xdotool windowfocus "$window" 2>/dev/null
    xdotool key Escape
    sleep 0.2
done

for attempt in 1 2 3; do
    choose h a
    for _ in $(seq 1 30); do
        splash_shown && break
        sleep 0.1
    done
    splash_shown && break
    xdotool key Escape
done
splash_shown || fail "Help > About showed no splash"

xdotool windowfocus "$window" 2>/dev/null
xdotool key Escape
for _ in $(seq 1 100); do
    splash_shown || break
    sleep 0.1
done
splash_shown && fail "Escape left the splash on the screen"

choose f x
for tick in $(seq 1 100); do
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        status=$?
        [ "$status" -eq 0 ] || { echo "drive_program_under_x: the program ended with $status" >&2; exit 1; }
        exit 0
    fi
    # Half way, the keys once more, in case the menu missed them.
    [ "$tick" -eq 50 ] && { xdotool key Escape; choose f x; }
    sleep 0.1
done
fail "the program did not end within 10 seconds of File > Exit"
