#!/usr/bin/env bash
# Drives the program with real X input; run under scripts/with-xvfb:
#
#   sphere_under_x.sh PROGRAM
#
# Tools > Pen > Sphere (Alt+T, P, S), then a drag in the front pane must draw
# a sphere there (the dark pixels of a row through it grow); Ctrl+Z must take
# it away again.
set -uo pipefail
name=sphere_under_x
program="$1"
here="$(dirname "$0")"
source "$here/under_x.sh"

# Dark pixels of the row half a radius above the press: the circle crosses it
# twice, the 3-D cursor at the end of the drag does not.
dark_count() { probe dark-columns "$X" "$row" "$WIDTH" | wc -w; }

start_program
find_front_pane
before="$(dark_count)"

made=""
for attempt in 1 2 3; do
    tools_menu_keys p s
    drag_right 60
    for _ in $(seq 1 30); do
        [ "$(dark_count)" -gt "$((before + 2))" ] && made=1 && break
        sleep 0.1
    done
    [ -n "$made" ] && break
    # The menu missed its keys: close whatever opened and try again.
    xdotool key Escape
    sleep 0.3
done
[ -n "$made" ] || fail "Pen > Sphere and a drag in the front pane drew no sphere (row $row: $before dark pixels)"

undo_until '[ "$(dark_count)" -le "$before" ]' ||
    fail "Ctrl+Z left the sphere on the screen ($(dark_count) dark pixels, $before before)"

# The document changed and its save question has no window of its own under
# X yet (it answers Yes and asks for a file): the program is ended instead.
end_program
