#!/usr/bin/env bash
# Drives the program with real X input; run under scripts/with-xvfb:
#
#   name_under_x.sh PROGRAM DOCUMENT
#
# The sphere of DOCUMENT, selected by Ctrl+A, is named "Größe" in the Name
# dialog (Alt+N), typed by xdotool as a person types it: the characters
# without keys of their own come through the X input method. The document
# saved again (Ctrl+S) must hold the name's UTF-8 bytes.
set -uo pipefail
name=name_under_x
program="$1"
document="$2"
here="$(dirname "$0")"
source "$here/under_x.sh"

window_title="^$(basename "$document") - Zolve\$"
start_program "$document"
xdotool windowfocus "$window" 2>/dev/null
xdotool key --clearmodifiers ctrl+a
sleep 0.3

# The keys in the main window until a window of the title shows (three
# tries); it gets the focus.
open_with_keys() {
    local keys="$1" title="$2" shown=""
    for _ in 1 2 3; do
        xdotool windowfocus "$window" 2>/dev/null
        xdotool key --clearmodifiers "$keys"
        shown="$(timeout 5 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1)"
        [ -n "$shown" ] && break
    done
    [ -n "$shown" ] || fail "$keys showed no $title window"
    xdotool windowfocus "$shown" 2>/dev/null
    sleep 0.3
}

open_with_keys alt+n Name
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 120 "Größe"
sleep 0.3
xdotool key --clearmodifiers Return
wait_for '[ -z "$(xdotool search --onlyvisible --name "^Name$" 2>/dev/null)" ]' || fail "the Name dialog stayed open"

LC_ALL=C grep -q -F "Größe" "$document" && fail "the document held the name before"
xdotool windowfocus "$window" 2>/dev/null
xdotool key --clearmodifiers ctrl+s
wait_for 'LC_ALL=C grep -q -F "Größe" "$document"' || { sleep 2; true; }
LC_ALL=C grep -q -F "Größe" "$document" || fail "the saved document does not name the sphere Größe"
end_program
