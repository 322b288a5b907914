#!/usr/bin/env bash
# Drives the program with real X input; run under scripts/with-xvfb:
#
#   tool_box_under_x.sh PROGRAM
#
# A click on the tool box's Pen button opens its pop-up; Sphere chosen there
# (its mnemonic) and a drag in the top pane must draw a sphere there.
set -uo pipefail
name=tool_box_under_x
program="$1"
here="$(dirname "$0")"
source "$here/under_x.sh"

dark_count() { probe dark-columns "$X" "$row" "$WIDTH" | wc -w; }

choose_sphere_from_the_tool_box() {
    xdotool mousemove --sync $((box_x + 18)) $((box_y + 18))
    xdotool mousedown 1
    sleep 0.5
    # The pop-up opens 10 pixels up and left of the press: the release goes
    # outside it, so that no item is chosen by the click itself.
    xdotool mousemove --sync $((box_x + 4)) $((box_y + 4))
    xdotool mouseup 1
    sleep 0.2
    xdotool key s
    sleep 0.3
}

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
box="$(timeout 10 xdotool search --sync --onlyvisible --name '^Tool Box$' | head -n 1)"
[ -n "$box" ] || fail "no tool box"
eval "$(xdotool getwindowgeometry --shell "$box")"
# The client area (70 x 233) sits inside the frame's borders, under its title.
box_x=$((X + (WIDTH - 70) / 2))
box_y=$((Y + HEIGHT - 233 - (WIDTH - 70) / 2))
eval "$(xdotool getwindowgeometry --shell "$window")"
# The top pane is the upper left one, right of the tool box.
cx=$((X + WIDTH / 4))
cy=$((Y + HEIGHT / 4 + 40))
row=$((cy - 30))
before="$(dark_count)"

made=""
for attempt in 1 2 3; do
    choose_sphere_from_the_tool_box
    drag_out
    for _ in $(seq 1 30); do
        [ "$(dark_count)" -gt "$((before + 2))" ] && made=1 && break
        sleep 0.1
    done
    [ -n "$made" ] && break
    xdotool key Escape
    sleep 0.3
done
[ -n "$made" ] || fail "Pen from the tool box, Sphere and a drag in the top pane drew no sphere (row $row: $before dark pixels)"

kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit 0
