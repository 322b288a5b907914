#!/usr/bin/env bash
# Drives the Background, Correction and Backdrop windows with real X input;
# run under scripts/with-xvfb:
#
#   background_correction_under_x.sh PROGRAM [PICTURE]
#
# Ctrl+7 shows the Background window: "Lower" is chosen from its hemisphere
# pop-up (the pop-up's text changes). View > Correction: a drag of Gain
# changes the tone graph and Revert puts it back. View > Backdrop: a click on
# its Backdrop switch turns it on. Given a BMP PICTURE, the backdrop box's
# pop-up loads it ("Load Image...") and saves it again ("Save Image...") as
# PICTURE's name with "-saved" before ".bmp". When ZOLVE_PNG_DIR names a
# folder, PNGs of the three windows go there.
set -uo pipefail
name=background_correction_under_x
program="$1"
picture="${2:-}"
source "$(dirname "$0")/under_x.sh"

# The tool window with the title, once shown; cx, cy is its client area's top
# left corner (a client of width w and height h, the frame as wide on every
# side as at the bottom).
find_tool_window() {
    local title="$1" w="$2" h="$3"
    found="$(timeout 5 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1)"
    [ -n "$found" ] || return 1
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell --prefix TOOL_ "$found")"
    local border=$(((TOOL_WIDTH - w) / 2))
    cx=$((TOOL_X + border))
    cy=$((TOOL_Y + TOOL_HEIGHT - border - h))
}

# Shows a window from the View menu by its access key.
view_menu() {
    xdotool windowfocus "$window" 2>/dev/null
    xdotool key --clearmodifiers alt+v
    sleep 0.5
    xdotool key "$1"
}

start_program
sleep 0.5

# ---- Background: the hemisphere pop-up
for _ in 1 2 3; do
    xdotool windowfocus "$window" 2>/dev/null
    sleep 0.2
    xdotool key --clearmodifiers ctrl+7
    find_tool_window Background 164 200 && break
done
[ -n "$found" ] || fail "Ctrl+7 showed no Background window"
xdotool windowmove "$found" 20 300
sleep 0.5
find_tool_window Background 164 200
popup_before="$(probe digest $((cx + 70)) $((cy + 2)) 60 15)"
xdotool mousemove --sync $((cx + 90)) $((cy + 8))
xdotool click 1
sleep 0.5
xdotool key Down Down Return
sleep 0.5
popup_after="$(probe digest $((cx + 70)) $((cy + 2)) 60 15)"
[ "$popup_after" != "$popup_before" ] || fail "choosing Lower left the hemisphere pop-up as it was"
shot_box "$TOOL_X" "$TOOL_Y" "$TOOL_WIDTH" "$TOOL_HEIGHT" background_window_lower_x

# ---- Correction: Gain and Revert
for _ in 1 2 3; do
    view_menu e
    find_tool_window Correction 281 203 && break
done
[ -n "$found" ] || fail "View > Correction showed no Correction window"
xdotool windowmove "$found" 220 300
sleep 0.5
find_tool_window Correction 281 203
# The tone graph below the sliders and the switch.
graph_before="$(probe digest $((cx + 54)) $((cy + 80)) 130 60)"
# Gain's thumb sits at 1, the slider's right end: halfway back.
drag_between $((cx + 85 + 104)) $((cy + 11)) $((cx + 85 + 50)) $((cy + 11))
graph_dragged="$(probe digest $((cx + 54)) $((cy + 80)) 130 60)"
[ "$graph_dragged" != "$graph_before" ] || fail "a Gain drag left the tone graph as it was"
shot_box "$TOOL_X" "$TOOL_Y" "$TOOL_WIDTH" "$TOOL_HEIGHT" correction_window_gain_x
# Revert: after Link (5, 44 wide) and Default (58 wide), 2 pixels apart.
xdotool mousemove --sync $((cx + 5 + 44 + 2 + 58 + 2 + 20)) $((cy + 187 + 7))
xdotool click 1
sleep 0.5
graph_reverted="$(probe digest $((cx + 54)) $((cy + 80)) 130 60)"
[ "$graph_reverted" = "$graph_before" ] || fail "Revert did not put the tone graph back"

# ---- Backdrop: its switch
for _ in 1 2 3; do
    view_menu a
    find_tool_window Backdrop 164 79 && break
done
[ -n "$found" ] || fail "View > Backdrop showed no Backdrop window"
switch_before="$(probe digest $((cx + 80)) $((cy + 3)) 16 14)"
xdotool mousemove --sync $((cx + 86)) $((cy + 10))
xdotool click 1
sleep 0.5
switch_after="$(probe digest $((cx + 80)) $((cy + 3)) 16 14)"
[ "$switch_after" != "$switch_before" ] || fail "a click on the Backdrop switch left it as it was"
shot_box "$TOOL_X" "$TOOL_Y" "$TOOL_WIDTH" "$TOOL_HEIGHT" backdrop_window_on_x

# ---- Backdrop: a picture loaded and saved through the box's pop-up
# The box's pop-up (right button) and an item by its access key.
box_menu() {
    xdotool mousemove --sync $((cx + 3 + 36)) $((cy + 3 + 36))
    xdotool click 3
    sleep 0.5
    xdotool key "$1"
}
# Types the path into the file dialog of the title and takes it.
answer_file_dialog() {
    wait_for_dialog "$1"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 30 "$2"
    sleep 0.3
    xdotool key Return
    wait_for_gone "$1"
}
if [ -n "$picture" ]; then
    box_before="$(probe digest $((cx + 4)) $((cy + 4)) 70 70)"
    box_menu l
    answer_file_dialog Open "$picture"
    wait_for '[ "$(probe digest $((cx + 4)) $((cy + 4)) 70 70)" != "$box_before" ]' ||
        fail "Load Image... left the backdrop box as it was"
    shot_box "$TOOL_X" "$TOOL_Y" "$TOOL_WIDTH" "$TOOL_HEIGHT" backdrop_window_picture_x
    saved="${picture%.bmp}-saved.bmp"
    box_menu i
    answer_file_dialog "Save As" "$saved"
    wait_for '[ -s "$saved" ]' || fail "Save Image... wrote no $saved"
fi

end_program
