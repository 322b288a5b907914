#!/usr/bin/env bash
# Drives the question before a file is replaced with real X input; run under
# scripts/with-xvfb:
#
#   replace_under_x.sh PROGRAM FOLDER
#
# FOLDER holds doc.zlv (opened) and other.zlv (another document).
# - File > Save As onto other.zlv: a box asks; No brings the Save As dialog
#   back and other.zlv keeps its bytes; Escape closes the dialog.
# - File > Export > Pose... onto doc.zlv itself: a box asks; No, Escape, and
#   doc.zlv keeps its bytes.
# - File > Save As onto other.zlv again: Yes replaces it.
# With ZOLVE_PNG_DIR set, the screen is saved with each box.
set -uo pipefail
name=replace_under_x
program="$1"
folder="$2"
here="$(dirname "$0")"
source "$here/under_x.sh"

# The File menu and the keys after it.
file_menu() {
    xdotool windowfocus "$window" 2>/dev/null
    xdotool key --clearmodifiers alt+f
    sleep 0.5
    for key in "$@"; do
        xdotool key "$key"
        sleep 0.3
    done
}

# Types the path into the Save As dialog and presses Return; the question
# must come.
choose_existing() {
    wait_for_dialog "Save As"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 30 "$1"
    xdotool key Return
    find_box || fail "no question before $1 was replaced"
}

cp "$folder/doc.zlv" "$folder/doc.before"
cp "$folder/other.zlv" "$folder/other.before"
window_title="^doc.zlv - Zolve\$"
start_program "$folder/doc.zlv"

file_menu a
choose_existing "$folder/other.zlv"
shot replace-question
answer_box n
wait_for_dialog "Save As"
shot save-as-again
cmp -s "$folder/other.zlv" "$folder/other.before" || fail "No replaced other.zlv"
xdotool key Escape
wait_for_gone "Save As"

file_menu e Down Return
choose_existing "$folder/doc.zlv"
shot pose-replace-question
answer_box n
wait_for_dialog "Save As"
xdotool key Escape
wait_for_gone "Save As"
cmp -s "$folder/doc.zlv" "$folder/doc.before" || fail "No replaced doc.zlv by the pose"

file_menu a
choose_existing "$folder/other.zlv"
answer_box y
for _ in $(seq 1 50); do
    cmp -s "$folder/other.zlv" "$folder/other.before" || break
    sleep 0.1
done
cmp -s "$folder/other.zlv" "$folder/other.before" && fail "Yes did not replace other.zlv"
shot after

choose_exit
wait_for_exit
