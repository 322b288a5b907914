#!/usr/bin/env bash
# Drives the program with real X input; run under scripts/with-xvfb:
#
#   right_click_under_x.sh PROGRAM
#
# A right click in the top pane of the modelling window must map menu 165 (a
# window of its own at the pointer) and Escape must take it away; then File >
# Exit must end the program with status 0.
set -uo pipefail
program="$1"

fail() {
    echo "right_click_under_x: $*" >&2
    kill "$pid" 2>/dev/null
    exit 1
}

visible_windows() {
    xdotool search --onlyvisible --name '.*' 2>/dev/null | sort
}

"$program" &
pid=$!

window="$(timeout 10 xdotool search --sync --onlyvisible --name '^Untitled - Zolve$' | head -n 1)"
[ -n "$window" ] || fail "no window \"Untitled - Zolve\""
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
# The splash of a first start (shown with the first paint) goes with a key.
for _ in $(seq 1 30); do
    xdotool search --onlyvisible --name '^Zolve$' >/dev/null 2>&1 || break
    xdotool windowfocus "$window" 2>/dev/null
    xdotool key Escape
    sleep 0.2
done
eval "$(xdotool getwindowgeometry --shell "$window")"
sleep 0.5
before="$(visible_windows)"

# The top pane is the upper left one.
xdotool mousemove --sync $((X + WIDTH / 4)) $((Y + HEIGHT / 3))
xdotool click 3
menu=""
for tick in $(seq 1 100); do
    menu="$(comm -13 <(echo "$before") <(visible_windows) | head -n 1)"
    [ -n "$menu" ] && break
    # A click that came before the window took input is made once more.
    [ "$tick" -eq 50 ] && xdotool click 3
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

# File > Exit: Alt+F, then X once the menu shows (a loaded machine opens it late).
file_exit() {
    xdotool windowfocus "$window" 2>/dev/null
    xdotool key --clearmodifiers alt+f
    for _ in $(seq 1 30); do
        [ "$(visible_windows)" != "$before" ] && break
        sleep 0.1
    done
    xdotool key x
}
file_exit
for tick in $(seq 1 100); do
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        status=$?
        [ "$status" -eq 0 ] || { echo "right_click_under_x: the program ended with $status" >&2; exit 1; }
        exit 0
    fi
    [ "$tick" -eq 50 ] && { xdotool key Escape; file_exit; }
    sleep 0.1
done
fail "File > Exit did not end the program"
