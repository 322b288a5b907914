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

# The splash of a first start comes with the first paint, which may follow
# the window's mapping: taken away once it came, it covers no pane.
window_title=' - Zolve$'
start_program "$document"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"

# Away from the top pane, so the 3-D cursor's cross leaves it.
pointer_away() { xdotool mousemove --sync $((X + WIDTH * 3 / 4)) $((Y + HEIGHT * 3 / 4)); sleep 0.3; }
# The dark rows of a column in the top pane (upper left), below the menu bar.
dark_rows() { probe dark-rows "$1" $((Y + 60)) $((HEIGHT / 2 - 80)) | tr ' ' '\n' | grep .; }

pointer_away
# The line's row: the dark row in a column a little left of the pane's middle
# (a loaded machine may not have painted the panes yet).
mid_x=$((X + WIDTH / 4))
find_line() {
    row=""
    left=0
    right=0
    for _ in $(seq 1 20); do
        row="$(dark_rows $((mid_x - 40)) | head -n 1)"
        if [ -n "$row" ]; then
            # Its middle point: half way between the ends of the dark run of that row.
            columns="$(probe dark-columns $((X + 100)) "$row" $((WIDTH / 2 - 120)) | tr ' ' '\n' | grep .)"
            left="$(echo "$columns" | head -n 1)"
            right="$(echo "$columns" | tail -n 1)"
            left="${left:-0}"
            right="${right:-0}"
            [ $((right - left)) -ge 100 ] && break
        fi
        sleep 0.3
    done
}
find_line
[ -n "$row" ] || fail "no line in the top pane"
cx=$(((left + right) / 2))
[ $((right - left)) -ge 100 ] || fail "the line in the top pane is $left..$right"

# Counts the dark pixels of a column (the middle one by default) near a row.
dark_near() { dark_rows "${2:-$cx}" | awk -v r="$1" '$1 >= r - 2 && $1 <= r + 2' | grep -c . || true; }

xdotool mousemove --sync $((cx + 40)) "$row" click 1
sleep 0.5
# The modify tool marks the line's points in red. A loaded machine may lose
# the key: it goes again, up to three times, the line looked for and
# clicked again first.
marked=""
for attempt in 1 2 3; do
    if [ "$attempt" -gt 1 ]; then
        find_line
        cx=$(((left + right) / 2))
        xdotool mousemove --sync $((cx + 40)) "$row" click 1
        sleep 0.5
    fi
    xdotool windowfocus "$window" 2>/dev/null
    xdotool key --clearmodifiers ctrl+m
    pointer_away
    if wait_for '[ -n "$(probe red-columns $((left - 3)) "$row" 7)" ]'; then marked=1; break; fi
done
[ -n "$marked" ] || fail "Ctrl+M showed no red point at the line's end"

# The tracker holds moves back for half the double-click time: the pointer
# rests before each step.
moved=""
for attempt in 1 2 3; do
    xdotool mousemove --sync "$cx" "$row"
    sleep 0.3
    xdotool mousedown 1
    sleep 0.4
    xdotool mousemove --sync "$cx" $((row + 20))
    sleep 0.2
    xdotool mousemove --sync "$cx" $((row + 40))
    sleep 0.4
    shot modify_point_drag_held
    xdotool mouseup 1
    pointer_away
    # Only the point moves: the line's ends stay on their row.
    if wait_for '[ "$(dark_near $((row + 40)))" -gt 0 ] && [ "$(dark_near "$row")" -eq 0 ] &&
                 [ "$(dark_near "$row" $((left + 3)))" -gt 0 ]'; then moved=1; break; fi
    xdotool key Escape
    sleep 0.3
done
shot modify_point_dragged
[ -n "$moved" ] || fail "the drag (attempt $attempt) left the line's middle at rows $(dark_rows "$cx" | tr '\n' ' ') (was $row)"

xdotool windowfocus "$window" 2>/dev/null
xdotool key --clearmodifiers ctrl+z
pointer_away
back=""
for tick in $(seq 1 50); do
    [ "$(dark_near "$row")" -gt 0 ] && [ "$(dark_near $((row + 40)))" -eq 0 ] && back=1 && break
    [ "$tick" -eq 25 ] && xdotool key --clearmodifiers ctrl+z
    sleep 0.1
done
[ -n "$back" ] || fail "Ctrl+Z left the line's middle at rows $(dark_rows "$cx" | tr '\n' ' ') (was $row)"

kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit 0
