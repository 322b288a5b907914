#!/usr/bin/env bash
# Drives the clipboard and the scene browser with real X input; run under
# scripts/with-xvfb:
#
#   clipboard_under_x.sh PROGRAM
#
# The tool box's Pen button, Sphere and a drag in the top pane make a sphere,
# which shows selected in the browser (Ctrl+9) as the row under the root.
# Ctrl+C and Ctrl+V add a second sphere after it: the selection band moves
# down a row. That row dragged above the first moves its sphere before it:
# the band moves back up. With ZOLVE_PNG_DIR set, the browser is saved
# after the paste and in the middle of the drag.
set -uo pipefail
name=clipboard_under_x
program="$1"
here="$(dirname "$0")"
source "$here/under_x.sh"

snapshot() {
    [ -n "${ZOLVE_PNG_DIR:-}" ] && import -window "$browser" "$ZOLVE_PNG_DIR/$1.png" 2>/dev/null
    return 0
}

main_window_keys() {
    focus_window
    xdotool key --clearmodifiers "$@"
}

start_program
find_top_pane
find_tool_box
before="$(dark_count)"
make_sphere "Pen from the tool box, Sphere and a drag in the top pane" choose_sphere_from_the_tool_box

show_browser
band_until '[ -n "$now" ]' || fail "the new sphere shows no selected row (column $col)"
made_band="$now"

main_window_keys ctrl+c
main_window_keys ctrl+v
band_until '[ -n "$now" ] && [ "$now" -gt $((made_band + 8)) ]' 300 ||
    fail "Ctrl+C, Ctrl+V showed no second row selected (band at ${now:-none}, ${made_band} before)"
pasted_band="$now"
sleep 0.3
snapshot browser-after-paste

drag_second_row_above_first snapshot browser-mid-drag
band_until '[ -n "$now" ] && [ "$now" -lt $((pasted_band - 8)) ]' ||
    fail "the pasted row dragged above the first did not move up (band at ${now:-none}, ${pasted_band} before)"

end_program
