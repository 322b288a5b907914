#!/usr/bin/env bash
# Drives the modify tool with real X input; run under scripts/with-xvfb:
#
#   modify_under_x.sh PROGRAM DOCUMENT
#
# The document holds one straight line along X with a point in its middle. A
# click on the line in the top pane selects it, Ctrl+M takes the modify tool,
# and a drag of the middle point down must bend the line there (dark pixels
# below the old row in the middle column, none at the old row); Ctrl+Z must
# put it back.
set -uo pipefail
name=modify_under_x
program="$1"
document="$2"
here="$(dirname "$0")"
source "$here/under_x.sh"

# The document's title once it was read; start_program waited for the first
# paint and took the splash away.
window_title='^line.zlv - Zolve$'
start_program "$document"
eval "$(xdotool getwindowgeometry --shell "$window")"

# Away from the top pane, so the 3-D cursor's cross leaves it.
pointer_away() { xdotool mousemove --sync $((X + WIDTH * 3 / 4)) $((Y + HEIGHT * 3 / 4)); }
# The dark rows of a column in the top pane (upper left), below the menu bar.
dark_rows() { probe dark-rows "$1" $((Y + 60)) $((HEIGHT / 2 - 80)) | tr ' ' '\n' | grep .; }

pointer_away
# The line's row: the first dark row in a column a little left of the pane's
# middle, one pixel high (below a light pixel and above another: a part not
# painted yet is dark all over), along which a dark run of 100 pixels or more
# goes without a gap. The panes paint the document after the window shows it.
mid_x=$((X + WIDTH / 4))
line_found() {
    local rows
    rows="$(dark_rows $((mid_x - 40)))"
    row="$(echo "$rows" | head -n 1)"
    [ -n "$row" ] && [ "$row" -gt $((Y + 60)) ] || return 1
    ! echo "$rows" | grep -qx "$((row + 2))" || return 1
    # Its middle point: half way between the ends of the dark run of that row.
    columns="$(probe dark-columns $((X + 100)) "$row" $((WIDTH / 2 - 120)) | tr ' ' '\n' | grep .)"
    left="$(echo "$columns" | head -n 1)"
    right="$(echo "$columns" | tail -n 1)"
    [ $((${right:-0} - ${left:-0})) -ge 100 ] && [ "$(echo "$columns" | wc -l)" -eq $((right - left + 1)) ]
}
wait_for line_found 300 || fail "no line in the top pane (row ${row:-none}, ${left:-}..${right:-})"
cx=$(((left + right) / 2))

# Counts the dark pixels of a column (the middle one by default) near a row.
dark_near() { dark_rows "${2:-$cx}" | awk -v r="$1" '$1 >= r - 2 && $1 <= r + 2' | grep -c . || true; }

# A click on the line selects it; the input goes in order, so Ctrl+M comes
# after it. The modify tool marks the line's points in red.
xdotool mousemove --sync $((cx + 40)) "$row" click 1
xdotool windowfocus "$window" 2>/dev/null
xdotool key --clearmodifiers ctrl+m
pointer_away
wait_for '[ -n "$(probe red-columns $((left - 3)) "$row" 7)" ]' 300 ||
    fail "Ctrl+M showed no red point at the line's end"

# The tracker holds moves back for half the double-click time after the
# press and then applies the last one: each step is waited for on the
# screen before the next, and the release comes after the last.
xdotool mousemove --sync "$cx" "$row"
xdotool mousedown 1
xdotool mousemove --sync "$cx" $((row + 20))
wait_for '[ "$(dark_near $((row + 20)))" -gt 0 ]' 300 || {
    xdotool mouseup 1
    fail "the drag's first step left the line's middle at rows $(dark_rows "$cx" | tr '\n' ' ') (was $row)"
}
xdotool mousemove --sync "$cx" $((row + 40))
wait_for '[ "$(dark_near $((row + 40)))" -gt 0 ]' 300 || {
    xdotool mouseup 1
    fail "the drag's second step left the line's middle at rows $(dark_rows "$cx" | tr '\n' ' ') (was $row)"
}
shot modify_point_drag_held
xdotool mouseup 1
pointer_away
# Only the point moves: the line's ends stay on their row.
wait_for '[ "$(dark_near $((row + 40)))" -gt 0 ] && [ "$(dark_near "$row")" -eq 0 ] &&
          [ "$(dark_near "$row" $((left + 3)))" -gt 0 ]' 300 ||
    fail "the drag left the line's middle at rows $(dark_rows "$cx" | tr '\n' ' ') (was $row)"
shot modify_point_dragged

xdotool windowfocus "$window" 2>/dev/null
xdotool key --clearmodifiers ctrl+z
pointer_away
wait_for '[ "$(dark_near "$row")" -gt 0 ] && [ "$(dark_near $((row + 40)))" -eq 0 ]' 300 ||
    fail "Ctrl+Z left the line's middle at rows $(dark_rows "$cx" | tr '\n' ' ') (was $row)"

kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit 0
