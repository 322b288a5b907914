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
name=drive_program_under_x
program="$1"
source "$(dirname "$0")/under_x.sh"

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

start_program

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
wait_for_exit choose f x
