#!/usr/bin/env bash
# Drives the program with real X input; run under scripts/with-xvfb:
#
#   sphere_under_x.sh PROGRAM
#
# Tools > Pen > Sphere (Alt+T, P, S), then a drag in the front pane must draw
# a sphere there (the dark pixels of a row through it grow); Ctrl+Z must take
# it away again.
set -uo pipefail
name=sphere_under_x
program="$1"
here="$(dirname "$0")"
source "$here/under_x.sh"
probe() { python3 "$here/x_probe.py" "$@"; }

# Dark pixels of the row half a radius above the press: the circle crosses it
# twice, the 3-D cursor at the end of the drag does not.
dark_count() { probe dark-columns "$X" "$row" "$WIDTH" | wc -w; }

choose_sphere() {
    xdotool windowfocus "$window" 2>/dev/null
    xdotool key --clearmodifiers alt+t
    sleep 0.5
    xdotool key p
    sleep 0.3
    xdotool key s
    sleep 0.3
}

# The tracker holds moves back for half the double-click time: the pointer
# rests before each step.
drag_out() {
    xdotool mousemove --sync "$cx" "$cy"
    xdotool mousedown 1
    sleep 0.4
    xdotool mousemove --sync $((cx + 30)) "$cy"
    sleep 0.2
    xdotool mousemove --sync $((cx + 60)) "$cy"
    sleep 0.4
    xdotool mouseup 1
}

start_program
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
# The front pane is the lower left one.
cx=$((X + WIDTH / 4))
cy=$((Y + HEIGHT * 3 / 4))
row=$((cy - 30))
before="$(dark_count)"

made=""
for attempt in 1 2 3; do
    choose_sphere
    drag_out
    for _ in $(seq 1 30); do
        [ "$(dark_count)" -gt "$((before + 2))" ] && made=1 && break
        sleep 0.1
    done
    [ -n "$made" ] && break
    # The menu missed its keys: close whatever opened and try again.
    xdotool key Escape
    sleep 0.3
done
[ -n "$made" ] || fail "Pen > Sphere and a drag in the front pane drew no sphere (row $row: $before dark pixels)"

xdotool windowfocus "$window" 2>/dev/null
xdotool key --clearmodifiers ctrl+z
gone=""
for tick in $(seq 1 50); do
    [ "$(dark_count)" -le "$before" ] && gone=1 && break
    [ "$tick" -eq 25 ] && xdotool key --clearmodifiers ctrl+z
    sleep 0.1
done
[ -n "$gone" ] || fail "Ctrl+Z left the sphere on the screen ($(dark_count) dark pixels, $before before)"

# The document changed and its save question has no window of its own under
# X yet (it answers Yes and asks for a file): the program is ended instead.
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit 0
