#!/usr/bin/env bash
# Drives the program with real X input; run under scripts/with-xvfb:
#
#   name_under_x.sh PROGRAM DOCUMENT
#
# A sphere made with Pen > Sphere is named "Größe" in the Name dialog (Alt+N),
# typed by xdotool as a person types it: the characters without keys of
# their own come through the X input method. The document saved as DOCUMENT
# (Ctrl+Shift+S) must hold the name's UTF-8 bytes.
set -uo pipefail
name=name_under_x
program="$1"
document="$2"
here="$(dirname "$0")"
source "$here/under_x.sh"

start_program
find_front_pane
before="$(dark_count)"
make_sphere "Pen > Sphere and a drag in the front pane" tools_menu_keys p s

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

open_with_keys ctrl+shift+s "Save As"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "$document"
xdotool key --clearmodifiers Return
wait_for '[ -s "$document" ]' || fail "no document saved as $document"
sleep 0.5
LC_ALL=C grep -q -F "Größe" "$document" || fail "the saved document does not name the sphere Größe"
end_program
