#!/usr/bin/env bash
# Drives the program with real X input; run under scripts/with-xvfb:
#
#   sphere_under_x.sh PROGRAM
#
# Tools > Pen > Sphere (Alt+T, P, S), then a drag in the front pane must draw
# a sphere there (the dark pixels of a row through it grow); the Delete key
# must take it away (the frame hands the keys on to its view), Ctrl+Z must
# bring it back and Ctrl+Z again take it away.
set -uo pipefail
name=sphere_under_x
program="$1"
here="$(dirname "$0")"
source "$here/under_x.sh"

start_program
find_front_pane
before="$(dark_count)"
make_sphere "Pen > Sphere and a drag in the front pane" tools_menu_keys p s
xdotool windowfocus "$window" 2>/dev/null
xdotool key --clearmodifiers Delete
wait_for '[ "$(dark_count)" -le "$before" ]' ||
    fail "the Delete key left the sphere on the screen ($(dark_count) dark pixels, $before before)"
undo_until '[ "$(dark_count)" -gt "$((before + 2))" ]' || fail "Ctrl+Z did not bring the deleted sphere back"

undo_until '[ "$(dark_count)" -le "$before" ]' ||
    fail "Ctrl+Z left the sphere on the screen ($(dark_count) dark pixels, $before before)"

# The document changed and its save question has no window of its own under
# X yet (it answers Yes and asks for a file): the program is ended instead.
end_program
