#!/usr/bin/env bash
# Drives the save question and the error boxes with real X input; run under
# scripts/with-xvfb:
#
#   save_question_under_x.sh PROGRAM FOLDER
#
# FOLDER holds doc.zlv (an empty scene), text.txt (a scene in the text form),
# big.zlv (a scene of some 48 KB) and damaged.zlv (not a document).
# - doc.zlv, a sphere, File > Exit: a box asks; Cancel keeps the program and
#   its sphere, No ends it with 0 and the file as it was, Yes saves.
# - text.txt, a sphere, Ctrl+S: the file stays text.
# - doc.zlv, a click on its sphere, File > New, Ctrl+A, Delete: nothing
#   reads the freed shapes (the sanitizer build would end the program).
# - big.zlv under a 16 KB file-size limit, a sphere, Ctrl+S: an error box,
#   the program goes on, the file as it was and no temporary file left.
# - damaged.zlv on the command line: the program opens with an error box
#   and File > Exit works after OK.
# With ZOLVE_PNG_DIR set, the screen is saved with each box.
set -uo pipefail
name=save_question_under_x
program="$1"
folder="$2"
here="$(dirname "$0")"
source "$here/under_x.sh"

# Returns once the program ended with 0; fails otherwise within 30 seconds
# (the sanitized build's end, with its leak check, is slow on a loaded
# machine).
wait_until_ended() {
    for tick in $(seq 1 300); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            status=$?
            [ "$status" -eq 0 ] || fail "the program ended with $status"
            return 0
        fi
        sleep 0.1
    done
    shot not-ended
    fail "the program did not end within 30 seconds"
}

# Starts the program on the document and draws a sphere in the front pane.
start_with_sphere() {
    window_title="^$(basename "$1") - Zolve\$"
    start_program "$1"
    find_front_pane
    before="$(dark_count)"
    make_sphere "Pen > Sphere and a drag in the front pane" tools_menu_keys p s
}

# --- The save question
cp "$folder/doc.zlv" "$folder/doc.before"
start_with_sphere "$folder/doc.zlv"
choose_exit
find_box || fail "File > Exit after an edit asked nothing"
shot save-changes
answer_box Escape
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "Cancel ended the program"
find_box 5 && fail "Cancel left the box on the screen"
[ "$(dark_count)" -gt "$((before + 2))" ] || fail "the sphere went with Cancel"
choose_exit
find_box || fail "File > Exit asked nothing the second time"
answer_box n
wait_until_ended
cmp -s "$folder/doc.zlv" "$folder/doc.before" || fail "No changed the document"

start_with_sphere "$folder/doc.zlv"
choose_exit
find_box || fail "File > Exit after an edit asked nothing"
answer_box y
wait_until_ended
cmp -s "$folder/doc.zlv" "$folder/doc.before" && fail "Yes did not save the document"

# --- A text document stays text
start_with_sphere "$folder/text.txt"
xdotool windowfocus "$window" 2>/dev/null
xdotool key --clearmodifiers ctrl+s
sleep 1
find_box 5 && fail "Ctrl+S on a text document showed a box"
[ "$(head -c 1 "$folder/text.txt")" = "<" ] || fail "Ctrl+S wrote text.txt in another form"
choose_exit
find_box 10 && fail "File > Exit after Ctrl+S asked again"
wait_until_ended

# --- New after a pick, then Select All and Clear
window_title='^doc.zlv - Zolve$'
start_program "$folder/doc.zlv"
find_front_pane
# The saved sphere's outline, where make_sphere drew it.
for point in "$((cx + 60)) $cy" "$((cx - 60)) $cy" "$cx $((cy - 60))"; do
    xdotool mousemove --sync $point click 1
    sleep 0.3
done
xdotool windowfocus "$window" 2>/dev/null
xdotool key --clearmodifiers alt+f
sleep 0.5
xdotool key n
find_box 10 && answer_box n
window_title='^Untitled - Zolve$'
sleep 0.5
xdotool windowfocus "$window" 2>/dev/null
xdotool key --clearmodifiers ctrl+a
sleep 0.3
xdotool key --clearmodifiers Delete
sleep 0.5
kill -0 "$pid" 2>/dev/null || { wait "$pid"; fail "New, Select All and Clear ended the program with $?"; }
choose_exit
find_box 10 && answer_box n
wait_until_ended

# --- A save past the file-size limit
cp "$folder/big.zlv" "$folder/big.before"
plain_program="$program"
limited_program() {
    ulimit -f 16
    exec "$plain_program" "$@"
}
program=limited_program
start_with_sphere "$folder/big.zlv"
program="$plain_program"
xdotool windowfocus "$window" 2>/dev/null
xdotool key --clearmodifiers ctrl+s
find_box || fail "a save past the file-size limit showed no box"
shot file-too-large
answer_box Return
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "the failed save ended the program"
find_box 5 && fail "OK left the error box on the screen"
cmp -s "$folder/big.zlv" "$folder/big.before" || fail "the failed save changed big.zlv"
left="$(ls -A "$folder" | grep -c '\.save\.')"
[ "$left" -eq 0 ] || fail "the failed save left $left temporary files"
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null

# --- A damaged document on the command line
"$program" "$folder/damaged.zlv" &
pid=$!
find_box 100 || fail "no box for the damaged document"
shot damaged-document
answer_box Return
window_title='^Untitled - Zolve$'
window="$(timeout 10 xdotool search --sync --onlyvisible --name "$window_title" | head -n 1)"
[ -n "$window" ] || fail "no main window after the damaged document"
# The splash of a first start, if it came meanwhile.
dismiss_splash
shot after-damaged-document
# Usable: File > Exit ends it, with nothing to ask.
choose_exit
wait_until_ended
exit 0
