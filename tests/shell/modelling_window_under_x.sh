#!/usr/bin/env bash
# Drives the modelling window with real X input; run under scripts/with-xvfb:
#
#   modelling_window_under_x.sh PROGRAM
#
# Resizing the main frame must move the panes' dividers with it (the black
# lines found on the screen keep their relative place); a resize to the
# screen's size and back must bring back the same frame, pixel for pixel,
# rulers, labels and cursor included; Space held over a pane must show the
# scrolling cursor (104); then File > Exit must end the program with status 0.
set -uo pipefail
name=modelling_window_under_x
program="$1"
here="$(dirname "$0")"
source "$here/under_x.sh"

# The dividers (in X and Y): the dark screen pixels nearest the middle of a
# row through the top pane and of a column through it.
middle_dark() {
    local centre="$1" best="" distance
    shift
    for v in $(probe "$@"); do
        distance=$((v > centre ? v - centre : centre - v))
        [ -z "$best" ] || [ "$distance" -lt "$(((best > centre ? best - centre : centre - best)))" ] && best="$v"
    done
    echo "$best"
}
# True once both dividers show (divider_x, divider_y), with the window's
# geometry in X, Y, WIDTH, HEIGHT; a row not painted yet is dark all along.
dividers() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$(probe dark-columns "$X" $((Y + HEIGHT / 3)) "$WIDTH" | wc -w)" -lt $((WIDTH / 4)) ] || return 1
    divider_x="$(middle_dark $((X + WIDTH / 2)) dark-columns "$X" $((Y + HEIGHT / 3)) "$WIDTH")"
    divider_y="$(middle_dark $((Y + HEIGHT / 2)) dark-rows $((X + WIDTH / 4)) "$Y" "$HEIGHT")"
    [ -n "$divider_x" ] && [ -n "$divider_y" ]
}
near() { [ "$1" -ge $(($2 - 3)) ] && [ "$1" -le $(($2 + 3)) ]; }

# The 3-D cursor's cross shows around the pointer at (x, y) (rows y-3 ..
# y+3, the cursor snapping to the grid): the program took the move and
# painted the pane.
cross_at() { [ "$(probe dark-box $(($1 - 12)) $(($2 - 3)) 25 7 | wc -w)" -ge 10 ]; }

frame_now() { probe digest "$X" "$Y" "$WIDTH" "$HEIGHT"; }
# The frame's pixels (a digest) once they held still for a second, in frame.
held_frame() {
    local held=0 now
    frame="$(frame_now)"
    for _ in $(seq 1 100); do
        sleep 0.2
        now="$(frame_now)"
        if [ "$now" = "$frame" ]; then
            held=$((held + 1))
            [ "$held" -ge 5 ] && return 0
        else
            held=0
            frame="$now"
        fi
    done
    fail "the frame kept changing"
}

start_program
wait_for dividers 300 || fail "no divider lines at ${WIDTH}x$HEIGHT"
x0=$X y0=$Y w0=$WIDTH h0=$HEIGHT dx0=$divider_x dy0=$divider_y
# The 3-D cursor follows the pointer: it rests in the top pane.
px=$((X + WIDTH / 4)) py=$((Y + HEIGHT / 3))
xdotool mousemove --sync "$px" "$py"
wait_for 'cross_at "$px" "$py"' 300 || fail "no cross around the pointer at ($px, $py)"
held_frame
before="$frame"

# The divider keeps its share of the width and height; the control bar
# above the panes may lose or gain a row of 14 pixels with the width.
dividers_follow() {
    dividers && [ "$WIDTH" -eq $((w0 + 200)) ] && [ "$HEIGHT" -eq $((h0 + 100)) ] &&
        near $((divider_x - X)) $(((dx0 - x0) * WIDTH / w0)) &&
        [ $((divider_y - Y)) -ge $(((dy0 - y0) * HEIGHT / h0 - 17)) ] &&
        [ $((divider_y - Y)) -le $(((dy0 - y0) * HEIGHT / h0 + 17)) ]
}
xdotool windowsize --sync "$window" $((w0 + 200)) $((h0 + 100)) 2>/dev/null ||
    xdotool windowsize "$window" $((w0 + 200)) $((h0 + 100))
wait_for dividers_follow 300 || fail "after the resize to ${WIDTH}x$HEIGHT the dividers are at \
($((divider_x - X)), $((divider_y - Y))), at ${w0}x$h0 they were at ($((dx0 - x0)), $((dy0 - y0)))"

# To the screen's size and back, the pointer moving meanwhile: the panes
# painted at the large size (the divider at the screen's middle) first.
eval "$(xdotool getdisplaygeometry --shell)"
screen_w=$WIDTH screen_h=$HEIGHT
xdotool windowsize --sync "$window" "$screen_w" "$screen_h" 2>/dev/null ||
    xdotool windowsize "$window" "$screen_w" "$screen_h"
wait_for 'dividers && [ "$WIDTH" -eq "$screen_w" ] && [ $((divider_x - X)) -gt $((dx0 - x0 + 200)) ]' 300 ||
    fail "after the resize to the screen's size the divider is at $divider_x"
xdotool mousemove --sync $((screen_w / 2)) $((screen_h / 2))
xdotool windowsize --sync "$window" "$w0" "$h0" 2>/dev/null || xdotool windowsize "$window" "$w0" "$h0"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" -eq "$w0" ] && [ "$HEIGHT" -eq "$h0" ] || fail "the frame did not go back to ${w0}x$h0"
xdotool mousemove --sync "$px" "$py"
if ! wait_for '[ "$(frame_now)" = "$before" ]' 300; then
    shot resized_back
    fail "after a resize to the screen's size and back to ${w0}x$h0 the frame differs from before"
fi

# Space over the top pane: the scrolling cursor.
xdotool windowfocus "$window" 2>/dev/null
xdotool keydown space
shown=""
for _ in $(seq 1 300); do
    seen="$(probe cursor "$here/../../resources/pictures.txt" 104)" && shown=1 && break
    sleep 0.1
done
xdotool keyup space
[ -n "$shown" ] || fail "Space over the top pane did not show cursor 104 but $seen"

choose_exit
wait_for_exit
