#!/usr/bin/env bash
# Drives the Distant Light and Camera windows with real X input; run under
# scripts/with-xvfb:
#
#   camera_light_under_x.sh PROGRAM DOCUMENT
#
# The document holds a large sphere at the origin, which the perspective
# pane (the upper right one) shows.
#
# Ctrl+4 shows the Distant Light window: light 3 is chosen from its number
# pop-up, Intensity dragged, and a click on the back hemisphere's middle
# puts the light's dot there (it leaves the front one). Ctrl+3 shows the
# Camera window: a joystick drag moves the camera, and a Space drag in the
# perspective pane moves it too (the pane changes). When ZOLVE_PNG_DIR names
# a folder, PNGs of both windows and of the modelling window in the middle
# of the drag and after it go there.
set -uo pipefail
name=camera_light_under_x
program="$1"
document="$2"
here="$(dirname "$0")"
source "$here/under_x.sh"

# Shows the tool window of the key with the title; cx, cy is its client
# area's top left corner (a client of width w and height h in a 4-pixel frame).
show_tool_window() {
    local key="$1" title="$2" w="$3" h="$4"
    found=""
    for _ in 1 2 3; do
        xdotool windowfocus "$window" 2>/dev/null
        sleep 0.2
        xdotool key --clearmodifiers "$key"
        found="$(timeout 5 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1)"
        [ -n "$found" ] && break
    done
    [ -n "$found" ] || fail "$key showed no $title window"
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell --prefix TOOL_ "$found")"
    cx=$((TOOL_X + TOOL_WIDTH - 4 - w))
    cy=$((TOOL_Y + TOOL_HEIGHT - 4 - h))
}

dot_digest() { probe digest "$1" "$2" 71 71; }

window_title=' - Zolve$'
start_program "$document"
sleep 0.5

# ---- Distant Light
show_tool_window ctrl+4 "Distant Light" 165 399
light_x=$cx
light_y=$cy
xdotool mousemove --sync $((light_x + 91 + 17)) $((light_y + 62 + 7))
xdotool click 1
sleep 0.5
xdotool key Down Down Down Return
sleep 0.5
drag_between $((light_x + 80)) $((light_y + 105)) $((light_x + 115)) $((light_y + 105))
front_before="$(dot_digest $((light_x + 5)) $((light_y + 132)))"
back_before="$(dot_digest $((light_x + 86)) $((light_y + 132)))"
xdotool mousemove --sync $((light_x + 86 + 35)) $((light_y + 132 + 35))
xdotool click 1
sleep 0.5
back_after="$(dot_digest $((light_x + 86)) $((light_y + 132)))"
[ "$back_after" != "$back_before" ] || fail "a click on the back hemisphere drew no dot there"
shot_box "$TOOL_X" "$TOOL_Y" "$TOOL_WIDTH" "$TOOL_HEIGHT" light_window_x

# ---- Camera, moved off the perspective pane (it opens over it)
show_tool_window ctrl+3 "Camera" 214 307
eval "$(xdotool getwindowgeometry --shell --prefix MAIN_ "$window")"
xdotool windowmove "$found" "$MAIN_X" $((MAIN_Y + MAIN_HEIGHT / 2))
sleep 0.5
eval "$(xdotool getwindowgeometry --shell --prefix TOOL_ "$found")"
camera_x=$((TOOL_X + TOOL_WIDTH - 4 - 214))
camera_y=$((TOOL_Y + TOOL_HEIGHT - 4 - 307))
pane_x=$((MAIN_X + MAIN_WIDTH * 3 / 4))
pane_y=$((MAIN_Y + MAIN_HEIGHT / 3))
pane_before="$(probe digest $((pane_x - 100)) $((pane_y - 80)) 200 160)"
drag_between $((camera_x + 43)) $((camera_y + 43)) $((camera_x + 80)) $((camera_y + 30))
pane_after="$(probe digest $((pane_x - 100)) $((pane_y - 80)) 200 160)"
[ "$pane_after" != "$pane_before" ] || fail "a joystick drag left the perspective pane as it was"
shot_box "$TOOL_X" "$TOOL_Y" "$TOOL_WIDTH" "$TOOL_HEIGHT" camera_window_x

# The Space drag in the perspective pane, photographed on the way.
xdotool windowfocus "$window" 2>/dev/null
xdotool mousemove --sync "$pane_x" "$pane_y"
xdotool keydown space
sleep 0.2
xdotool mousedown 1
for i in 1 2 3 4 5 6; do
    xdotool mousemove --sync $((pane_x + i * 8)) $((pane_y + i * 3))
    sleep 0.1
done
shot_box "$MAIN_X" "$MAIN_Y" "$MAIN_WIDTH" "$MAIN_HEIGHT" modelling_window_mid_drag_x
xdotool mouseup 1
xdotool keyup space
sleep 0.3
shot_box "$MAIN_X" "$MAIN_Y" "$MAIN_WIDTH" "$MAIN_HEIGHT" modelling_window_after_drag_x
pane_dragged="$(probe digest $((pane_x - 100)) $((pane_y - 80)) 200 160)"
[ "$pane_dragged" != "$pane_after" ] || fail "a Space drag in the perspective pane left it as it was"

end_program
