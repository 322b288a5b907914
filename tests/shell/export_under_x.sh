#!/usr/bin/env bash
# Drives File > Export with real X input; run under scripts/with-xvfb:
#
#   export_under_x.sh PROGRAM DOCUMENT
#
# File > Export > DXF: OK in the Export dialog, Block and Long Name ticked in
# the DXF options, the path typed in the Save As dialog; then File > Export >
# Text, OK and a path. The files are DOCUMENT's name with .dxf and .txt.
# With ZOLVE_PNG_DIR set, the screen is saved with each dialog.
set -uo pipefail
name=export_under_x
program="$1"
document="$2"
here="$(dirname "$0")"
source "$here/under_x.sh"

# File > Export and the item DOWNS steps below the first.
choose_export() {
    xdotool windowfocus "$window" 2>/dev/null
    xdotool key --clearmodifiers alt+f
    sleep 0.5
    xdotool key e
    sleep 0.5
    for _ in $(seq 1 "$1"); do xdotool key Down; done
    sleep 0.3
    shot "$2"
    xdotool key Return
}

window_title="^$(basename "$document") - Zolve\$"
start_program "$document"
sleep 0.5

choose_export 3 export-menu
wait_for_dialog Export
shot export-dialog
xdotool key Return
wait_for_gone Export
wait_for_dialog Properties
# Clicks on Long Name and Block, the third and fifth of the options a row
# of 18 pixels apart, their boxes 13 pixels in from the dialog's left edge.
eval "$(xdotool getwindowgeometry --shell --prefix D_ "$dialog")"
for row in 2 4; do
    xdotool mousemove --sync $((D_X + 13)) $((D_Y + 36 + 18 * row))
    xdotool click 1
    sleep 0.2
done
sleep 0.3
shot dxf-options
xdotool key Return
wait_for_gone Properties
wait_for_dialog "Save As"
shot save-dialog
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 "${document%.zlv}.dxf"
sleep 0.3
shot save-dialog-typed
xdotool key Return
wait_for_gone "Save As"

# File > Export > Text: OK in the Export dialog, a path in the Save As dialog.
choose_export 2 export-menu-text
wait_for_dialog Export
shot export-dialog-text
xdotool key Return
wait_for_gone Export
wait_for_dialog "Save As"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 "${document%.zlv}.txt"
xdotool key Return
wait_for_gone "Save As"
sleep 0.5
shot after

choose_exit
wait_for_exit
