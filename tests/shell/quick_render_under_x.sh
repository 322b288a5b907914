#!/usr/bin/env bash
# Drives the quick rendering with real X input; run under scripts/with-xvfb:
#
#   quick_render_under_x.sh PROGRAM DOCUMENT
#
# The document holds a dark sphere at the origin. With the pointer in the top
# pane, Ctrl+Q must shade that pane (dark pixels where the wireframe was) and Ctrl+Q again must bring the wireframe back; then File >
# Exit must end the program with status 0.
set -uo pipefail
name=quick_render_under_x
program="$1"
document="$2"
here="$(dirname "$0")"
source "$here/under_x.sh"
window_title=' - Zolve$'

start_program "$document"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"

# Dark pixels in every sixth row through the middle of the top-left quarter,
# left of the vertical divider and right of the rulers: one reading of the
# screen, as a loaded machine takes seconds to start each.
dark_in_top_pane() {
    local top=$((Y + HEIGHT * 3 / 10))
    probe dark-box $((X + 30)) "$top" $((WIDTH / 2 - 50)) $((HEIGHT / 10 + 1)) |
        tr ' ' '\n' | awk -F: -v top="$top" 'NF == 2 && ($2 - top) % 6 == 0 { n++ } END { print n + 0 }'
}
# Waits until the pane is shaded (200 dark pixels more than the wireframe
# had: the cursor and lines are dark too) or back to the wireframe.
wait_for_shading() {
    local want="$1" seen
    for _ in $(seq 1 300); do
        seen="$(dark_in_top_pane)"
        if [ "$want" = shaded ]; then
            [ "$seen" -gt $((baseline + 200)) ] && return 0
        else
            [ "$seen" -le $((baseline + 20)) ] && return 0
        fi
        sleep 0.1
    done
    fail "expected the top pane $want, $seen dark pixels (the wireframe had $baseline)"
}
press_ctrl_q() {
    xdotool mousemove --sync $((X + WIDTH / 4)) $((Y + HEIGHT / 3))
    focus_window
    xdotool key --clearmodifiers ctrl+q
}

baseline="$(dark_in_top_pane)"
press_ctrl_q
wait_for_shading shaded
press_ctrl_q
wait_for_shading wireframe

choose_exit
wait_for_exit
