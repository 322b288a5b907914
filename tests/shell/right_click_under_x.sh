#!/usr/bin/env bash
# Drives the program with real X input; run under scripts/with-xvfb:
#
#   right_click_under_x.sh PROGRAM
#
# A right click in the top pane of the modelling window must map menu 165 (a
# window of its own at the pointer) and Escape must take it away; then File >
# Exit must end the program with status 0.
set -uo pipefail
name=right_click_under_x
program="$1"
source "$(dirname "$0")/under_x.sh"

start_program
eval "$(xdotool getwindowgeometry --shell "$window")"
sleep 0.5
before="$(visible_windows)"

# The top pane is the upper left one.
xdotool mousemove --sync $((X + WIDTH / 4)) $((Y + HEIGHT / 3))
xdotool click 3
menu=""
for _ in $(seq 1 300); do
    menu="$(comm -13 <(echo "$before") <(visible_windows) | head -n 1)"
    [ -n "$menu" ] && break
    sleep 0.1
done
[ -n "$menu" ] || fail "a right click in the top pane showed no menu"
eval "$(xdotool getwindowgeometry --shell "$menu" | sed 's/^/MENU_/')"
[ "$MENU_HEIGHT" -gt 200 ] || fail "the menu is $MENU_HEIGHT pixels high, menu 165 is taller"

xdotool key Escape
for _ in $(seq 1 50); do
    [ "$(visible_windows)" = "$before" ] && break
    sleep 0.1
done
[ "$(visible_windows)" = "$before" ] || fail "Escape left the menu on the screen"

choose_exit
wait_for_exit
