#!/usr/bin/env bash
# Drives the program with real X input; run under scripts/with-xvfb:
#
#   drive_program_under_x.sh PROGRAM
#
# Waits for "Untitled - Zolve"; Help > About (Alt+H, A) must map the splash
# (a window named "Zolve") and Escape unmap it; then File > Exit (Alt+F, X)
# must end the program with status 0.
set -uo pipefail
name=drive_program_under_x
program="$1"
source "$(dirname "$0")/under_x.sh"

splash_shown() {
    xdotool search --onlyvisible --name '^Zolve$' >/dev/null 2>&1
}

start_program

menu_keys h a
for _ in $(seq 1 300); do
    splash_shown && break
    sleep 0.1
done
splash_shown || fail "Help > About showed no splash"

focus_window
xdotool key Escape
for _ in $(seq 1 100); do
    splash_shown || break
    sleep 0.1
done
splash_shown && fail "Escape left the splash on the screen"

choose_exit
wait_for_exit
