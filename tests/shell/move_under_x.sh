#!/usr/bin/env bash
# Drives the program with real X input; run under scripts/with-xvfb:
#
#   move_under_x.sh PROGRAM
#
# A sphere made with Tools > Pen > Sphere (and so selected), then Move >
# Translate (Alt+T, V, T) and a drag to the right in the front pane must move
# it there (the rightmost dark pixel of a row through it moves by the drag);
# Ctrl+Z must put it back.
set -uo pipefail
name=move_under_x
program="$1"
here="$(dirname "$0")"
source "$here/under_x.sh"

# The rightmost dark pixel of the row half a radius above the sphere's centre,
# near the sphere (the pane's rulers and the 3-D cursor lie elsewhere).
right_edge() { probe dark-columns "$((cx - 100))" "$row" 300 | tr ' ' '\n' | sort -n | tail -n 1; }

start_program
find_front_pane
empty="$(right_edge)"

tools_menu_keys p s
drag_right 60
wait_for '[ -n "$(right_edge)" ] && [ "$(right_edge)" != "$empty" ]' 300 ||
    fail "Pen > Sphere and a drag in the front pane drew no sphere"
sleep 0.3
before="$(right_edge)"

tools_menu_keys v t
drag_right 40
wait_for '[ "$(right_edge)" -ge $((before + 30)) ]' 300 ||
    fail "Move > Translate and a drag of 40 pixels left the sphere's edge at $(right_edge) (was $before)"
after="$(right_edge)"

undo_until 'edge="$(right_edge)"; [ "$edge" -ge $((before - 2)) ] && [ "$edge" -le $((before + 2)) ]' ||
    fail "Ctrl+Z left the sphere's edge at $(right_edge) (was $before, moved to $after)"

end_program
