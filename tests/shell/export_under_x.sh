#!/usr/bin/env bash
# Drives the program with real X input; run under scripts/with-xvfb:
#
#   export_under_x.sh PROGRAM DOCUMENT
#
# File > Export > DXF shows the Export dialog (OK), the DXF options (Long
# Name and Block ticked with the keys, then OK) and the Save As dialog, where
# a path beside the document is typed: the file then holds a BLOCKS section.
# File > Export > Text... shows the Export dialog and the Save As dialog and
# writes the text form beside it. With ZOLVE_PNG_DIR set, each dialog is saved
# there as it shows.
set -uo pipefail
name=export_under_x
program="$1"
document="$2"
folder="$(dirname "$document")"
window_title="^$(basename "$document") - Zolve\$"
source "$(dirname "$0")/under_x.sh"

snapshot() {
    [ -n "${ZOLVE_PNG_DIR:-}" ] && import -window root "$ZOLVE_PNG_DIR/$1.png" 2>/dev/null
    return 0
}

# Waits up to 5 seconds for a visible window of the title; its id in found.
wait_for_title() {
    found=""
    for _ in $(seq 1 50); do
        found="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)"
        [ -n "$found" ] && return 0
        sleep 0.1
    done
    return 1
}

# File > Export and the item below the given number of Down keys; three
# tries, until a window of the title shows.
export_item() {
    local downs="$1" title="$2" attempt
    for attempt in 1 2 3; do
        xdotool windowfocus "$window" 2>/dev/null
        xdotool key --clearmodifiers alt+f
        sleep 0.5
        xdotool key e
        sleep 0.5
        for _ in $(seq 1 "$downs"); do xdotool key Down; done
        sleep 0.3
        xdotool key Return
        wait_for_title "$title" && return 0
        xdotool key Escape Escape
    done
    return 1
}

# Types the path into the Save As dialog and confirms it.
save_as() {
    wait_for_title '^Save As$' || fail "no Save As dialog"
    sleep 0.5
    snapshot "$2"
    xdotool windowfocus "$found" 2>/dev/null
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$1"
    sleep 0.3
    xdotool key Return
    for _ in $(seq 1 100); do
        [ -s "$1" ] && return 0
        sleep 0.1
    done
    fail "nothing was written to $1"
}

start_program "$document"
sleep 0.5

dxf="$folder/exported.dxf"
export_item 4 '^Export$' || fail "File > Export > DXF showed no Export dialog"
sleep 0.5
snapshot dxf-export-dialog
xdotool windowfocus "$found" 2>/dev/null
xdotool key Return
wait_for_title '^Properties$' || fail "no DXF options after the Export dialog"
sleep 0.5
xdotool windowfocus "$found" 2>/dev/null
# The focus starts on the first option (3DFACE): Long Name is two below,
# Block four.
xdotool key Tab Tab space Tab Tab space
sleep 0.3
snapshot dxf-options-dialog
xdotool key Return
save_as "$dxf" dxf-save-dialog
sleep 0.5
grep -q BLOCKS "$dxf" || fail "the DXF file has no BLOCKS section: Long Name and Block were not ticked"

text="$folder/exported.txt"
export_item 3 '^Export$' || fail "File > Export > Text... showed no Export dialog"
sleep 0.5
snapshot text-export-dialog
xdotool windowfocus "$found" 2>/dev/null
xdotool key Return
save_as "$text" text-save-dialog

end_program
