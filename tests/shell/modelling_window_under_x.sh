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
dividers() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    divider_x="$(middle_dark $((X + WIDTH / 2)) dark-columns "$X" $((Y + HEIGHT / 3)) "$WIDTH")"
    divider_y="$(middle_dark $((Y + HEIGHT / 2)) dark-rows $((X + WIDTH / 4)) "$Y" "$HEIGHT")"
    [ -n "$divider_x" ] && [ -n "$divider_y" ] || fail "no divider lines at ${WIDTH}x$HEIGHT"
}
near() { [ "$1" -ge $(($2 - 3)) ] && [ "$1" -le $(($2 + 3)) ]; }

# The frame's pixels once they stopped changing (a digest), in frame.
settled_frame() {
    local last="" now
    for _ in $(seq 1 20); do
        sleep 0.3
        now="$(probe digest "$X" "$Y" "$WIDTH" "$HEIGHT")"
        [ "$now" = "$last" ] && break
        last="$now"
    done
    frame="$now"
}

start_program
sleep 0.5
dividers
x0=$X y0=$Y w0=$WIDTH h0=$HEIGHT dx0=$divider_x dy0=$divider_y
# The 3-D cursor follows the pointer: it rests in the top pane.
xdotool mousemove --sync $((X + WIDTH / 4)) $((Y + HEIGHT / 3))
settled_frame
before="$frame"

xdotool windowsize --sync "$window" $((w0 + 200)) $((h0 + 100)) 2>/dev/null ||
    xdotool windowsize "$window" $((w0 + 200)) $((h0 + 100))
moved=""
for _ in $(seq 1 50); do
    sleep 0.1
    dividers
    [ "$WIDTH" -eq $((w0 + 200)) ] && [ "$HEIGHT" -eq $((h0 + 100)) ] || continue
    # The divider keeps its share of the width and height; the control bar
    # above the panes may lose or gain a row of 14 pixels with the width.
    near $((divider_x - X)) $(((dx0 - x0) * WIDTH / w0)) &&
        [ $((divider_y - Y)) -ge $(((dy0 - y0) * HEIGHT / h0 - 17)) ] &&
        [ $((divider_y - Y)) -le $(((dy0 - y0) * HEIGHT / h0 + 17)) ] &&
        moved=1 && break
done
[ -n "$moved" ] || fail "after the resize to ${WIDTH}x$HEIGHT the dividers are at ($((divider_x - X)), \
$((divider_y - Y))), at ${w0}x$h0 they were at ($((dx0 - x0)), $((dy0 - y0)))"

# To the screen's size and back, the pointer moving meanwhile.
eval "$(xdotool getdisplaygeometry --shell)"
xdotool windowsize --sync "$window" "$WIDTH" "$HEIGHT" 2>/dev/null || xdotool windowsize "$window" "$WIDTH" "$HEIGHT"
sleep 1
xdotool mousemove --sync $((WIDTH / 2)) $((HEIGHT / 2))
sleep 1
xdotool windowsize --sync "$window" "$w0" "$h0" 2>/dev/null || xdotool windowsize "$window" "$w0" "$h0"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" -eq "$w0" ] && [ "$HEIGHT" -eq "$h0" ] || fail "the frame did not go back to ${w0}x$h0"
xdotool mousemove --sync $((X + WIDTH / 4)) $((Y + HEIGHT / 3))
for _ in $(seq 1 5); do
    settled_frame
    [ "$frame" = "$before" ] && break
done
if [ "$frame" != "$before" ]; then
    [ -n "${ZOLVE_PNG_DIR:-}" ] && import -window root "$ZOLVE_PNG_DIR/resized_back.png" 2>/dev/null
    fail "after a resize to the screen's size and back to ${w0}x$h0 the frame differs from before"
fi

# Space over the top pane: the scrolling cursor.
xdotool mousemove --sync $((X + WIDTH / 4)) $((Y + HEIGHT / 3))
xdotool windowfocus "$window" 2>/dev/null
xdotool keydown space
shown=""
for tick in $(seq 1 50); do
    seen="$(probe cursor "$here/../../resources/pictures.txt" 104)" && shown=1 && break
    # A key that came before the window took input is pressed once more.
    [ "$tick" -eq 25 ] && { xdotool keyup space; xdotool keydown space; }
    sleep 0.1
done
xdotool keyup space
[ -n "$shown" ] || fail "Space over the top pane did not show cursor 104 but $seen"

choose_exit
wait_for_exit choose_exit
