#!/usr/bin/env bash
# Drives the program with real X input; run under scripts/with-xvfb:
#
#   move_under_x.sh PROGRAM
#
# A sphere made with Tools > Pen > Sphere (and so selected), then Move >
# Translate (Alt+T, V, T) and a drag to the right in the front pane must move
# it there (the rightmost dark pixel of a row through it moves by the drag);
# Ctrl+Z must put it back.
set -uo pipefail
name=move_under_x
program="$1"
here="$(dirname "$0")"
source "$here/under_x.sh"
probe() { python3 "$here/x_probe.py" "$@"; }

# The rightmost dark pixel of the row half a radius above the sphere's centre,
# near the sphere (the pane's rulers and the 3-D cursor lie elsewhere).
right_edge() { probe dark-columns "$((cx - 100))" "$row" 300 | tr ' ' '\n' | sort -n | tail -n 1; }

menu_keys() {
    xdotool windowfocus "$window" 2>/dev/null
    xdotool key --clearmodifiers alt+t
    sleep 0.5
    xdotool key "$1"
    sleep 0.3
    xdotool key "$2"
    sleep 0.3
}

# The tracker holds moves back for half the double-click time: the pointer
# rests before each step.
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

wait_for() {
    for _ in $(seq 1 30); do
        eval "$1" && return 0
        sleep 0.1
    done
    return 1
}

start_program
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
# The front pane is the lower left one.
cx=$((X + WIDTH / 4))
cy=$((Y + HEIGHT * 3 / 4))
row=$((cy - 30))
empty="$(right_edge)"

made=""
for attempt in 1 2 3; do
    menu_keys p s
    drag_right 60
    if wait_for '[ -n "$(right_edge)" ] && [ "$(right_edge)" != "$empty" ]'; then made=1; break; fi
    xdotool key Escape
    sleep 0.3
done
[ -n "$made" ] || fail "Pen > Sphere and a drag in the front pane drew no sphere"
sleep 0.3
before="$(right_edge)"

moved=""
for attempt in 1 2 3; do
    menu_keys v t
    drag_right 40
    if wait_for '[ "$(right_edge)" -ge $((before + 30)) ]'; then moved=1; break; fi
    xdotool key Escape
    sleep 0.3
done
[ -n "$moved" ] || fail "Move > Translate and a drag of 40 pixels left the sphere's edge at $(right_edge) (was $before)"
after="$(right_edge)"

xdotool windowfocus "$window" 2>/dev/null
xdotool key --clearmodifiers ctrl+z
back=""
for tick in $(seq 1 50); do
    edge="$(right_edge)"
    [ "$edge" -ge $((before - 2)) ] && [ "$edge" -le $((before + 2)) ] && back=1 && break
    [ "$tick" -eq 25 ] && xdotool key --clearmodifiers ctrl+z
    sleep 0.1
done
[ -n "$back" ] || fail "Ctrl+Z left the sphere's edge at $(right_edge) (was $before, moved to $after)"

kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit 0
