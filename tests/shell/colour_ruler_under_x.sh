#!/usr/bin/env bash
# Drives the Color and Ruler windows with real X input; run under
# scripts/with-xvfb:
#
#   colour_ruler_under_x.sh PROGRAM DOCUMENT
#
# The document is in inches. Ctrl+5 shows the Color window (red): the red
# slider is dragged to 0 (the box turns black), then a drag in the
# saturation-value field from its top right to its middle leaves a grey in
# the box. View > Ruler shows the ruler: a click on its direction button,
# then the window is made taller than wide and turns vertical. When
# ZOLVE_PNG_DIR names a folder, PNGs of both windows go there.
set -uo pipefail
name=colour_ruler_under_x
program="$1"
document="$2"
here="$(dirname "$0")"
source "$here/under_x.sh"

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

window_title=' - Zolve$'
start_program "$document"
sleep 0.5

# ---- Color
for _ in 1 2 3; do
    xdotool windowfocus "$window" 2>/dev/null
    sleep 0.2
    xdotool key --clearmodifiers ctrl+5
    find_tool_window Color 169 193 && break
done
[ -n "$found" ] || fail "Ctrl+5 showed no Color window"
colour_x=$cx
colour_y=$cy
box="$(probe colour $((colour_x + 30)) $((colour_y + 20)))"
[ "$box" = "ff0000" ] || fail "the colour box starts $box, not red"
shot_box "$TOOL_X" "$TOOL_Y" "$TOOL_WIDTH" "$TOOL_HEIGHT" colour_window_red_x
# The red slider's thumb is at its top (value 1): down past its end.
drag_between $((colour_x + 76)) $((colour_y + 7)) $((colour_x + 76)) $((colour_y + 60))
box="$(probe colour $((colour_x + 30)) $((colour_y + 20)))"
[ "$box" = "000000" ] || fail "red dragged to 0 left the box $box, not black"
# The field: from its top right corner (white at hue 0 and saturation 1 is
# red) to half saturation and about half value.
# (The field stands one 11-pixel value row below the layout's 63.)
drag_between $((colour_x + 16 + 102)) $((colour_y + 74 + 2)) $((colour_x + 16 + 3)) $((colour_y + 74 + 3 + 48))
box="$(probe colour $((colour_x + 30)) $((colour_y + 20)))"
[ "$box" = "7f7f7f" ] || [ "$box" = "808080" ] || fail "the field's middle left the box $box, not mid-grey"
shot_box "$TOOL_X" "$TOOL_Y" "$TOOL_WIDTH" "$TOOL_HEIGHT" colour_window_grey_x

# ---- Ruler
for _ in 1 2 3; do
    xdotool windowfocus "$window" 2>/dev/null
    xdotool key --clearmodifiers alt+v
    sleep 0.5
    xdotool key u
    find_tool_window Ruler 190 23 && break
done
[ -n "$found" ] || fail "View > Ruler showed no Ruler window"
ruler="$found"
xdotool windowmove "$ruler" 300 300
sleep 0.5
find_tool_window Ruler 190 23
before="$(probe digest "$cx" "$cy" 190 23)"
xdotool mousemove --sync $((cx + 20 + 7)) $((cy + 6 + 4))
xdotool click 1
sleep 0.5
after="$(probe digest "$cx" "$cy" 190 23)"
[ "$after" != "$before" ] || fail "the direction button left the ruler as it was"
shot_box "$TOOL_X" "$TOOL_Y" "$TOOL_WIDTH" "$TOOL_HEIGHT" ruler_horizontal_inch_x

xdotool windowsize "$ruler" 78 328
sleep 0.8
eval "$(xdotool getwindowgeometry --shell --prefix TOOL_ "$ruler")"
[ "$TOOL_HEIGHT" -gt "$TOOL_WIDTH" ] || fail "the ruler did not take the taller size"
shot_box "$TOOL_X" "$TOOL_Y" "$TOOL_WIDTH" "$TOOL_HEIGHT" ruler_vertical_inch_x
# Vertical: the direction button moved to (6, 20), where the ruler's
# background was before.
button="$(probe colour $((TOOL_X + 4 + 6 + 4)) $((TOOL_Y + 4 + 20 + 6)))"
[ "$button" = "000000" ] || fail "no direction arrow at (6, 20) of the vertical ruler ($button)"

end_program
