#!/usr/bin/env bash
# Drives Special > OpenGL Settings... with real X input; run under
# scripts/with-xvfb with XDG_CONFIG_HOME set:
#
#   opengl_settings_under_x.sh PROGRAM
#
# First run: opens the dialog, picks "Scroll" "From Offscreen Buffer" and
# presses Cancel, reopens it and confirms what it shows; File > Exit stores
# the preferences, kept as $XDG_CONFIG_HOME/after-cancel.value. Second run:
# picks "From Offscreen Buffer" and confirms; File > Exit stores them again.
# The caller reads the scroll mode of both stored streams.
set -uo pipefail
name=opengl_settings_under_x
program="$1"
source "$(dirname "$0")/under_x.sh"

dialog_window() {
    xdotool search --onlyvisible --name '^OpenGL Settings$' 2>/dev/null | head -n 1
}

# Special > OpenGL Settings... (Alt+S, I).
open_dialog() {
    menu_keys s i
    for _ in $(seq 1 300); do
        dialog="$(dialog_window)"
        [ -n "$dialog" ] && return 0
        sleep 0.1
    done
    fail "Special > OpenGL Settings... showed no dialog within 30 seconds"
}

wait_closed() {
    for _ in $(seq 1 50); do
        [ -z "$(dialog_window)" ] && return 0
        sleep 0.1
    done
    fail "the dialog stayed on the screen"
}

# The Scroll list is the fifth row (its middle about 110 pixels below the
# dialog's top) and the widest control: its arrow is near the dialog's right
# edge. A click drops its choices (a window of their own);
# a click on their last row picks "From Offscreen Buffer".
pick_offscreen() {
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    local before choices=""
    before="$(visible_windows)"
    xdotool mousemove --sync $((X + WIDTH - 24)) $((Y + 110))
    xdotool click 1
    for _ in $(seq 1 30); do
        choices="$(comm -13 <(echo "$before") <(visible_windows) | head -n 1)"
        [ -n "$choices" ] && break
        sleep 0.1
    done
    [ -n "$choices" ] || fail "a click on the Scroll list dropped no choices"
    eval "$(xdotool getwindowgeometry --shell "$choices" | sed 's/^/LIST_/')"
    xdotool mousemove --sync $((LIST_X + 20)) $((LIST_Y + LIST_HEIGHT - 8))
    xdotool click 1
    for _ in $(seq 1 30); do
        [ "$(visible_windows)" = "$before" ] && return 0
        sleep 0.1
    done
    fail "the Scroll choices stayed on the screen"
}

# File > Exit; unlike wait_for_exit, returns once the program ended well.
file_exit() {
    choose_exit
    for _ in $(seq 1 300); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid" || fail "the program ended with an error"
            return 0
        fi
        sleep 0.1
    done
    fail "the program did not end within 30 seconds of File > Exit"
}

start_program
open_dialog
pick_offscreen
xdotool key Escape
wait_closed
open_dialog
xdotool key Return
wait_closed
file_exit
cp "$(find "$XDG_CONFIG_HOME" -name preference.value | head -n 1)" "$XDG_CONFIG_HOME/after-cancel.value" ||
    fail "nothing was stored"

start_program
open_dialog
pick_offscreen
xdotool key Return
wait_closed
file_exit
exit 0
