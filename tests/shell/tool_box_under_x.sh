#!/usr/bin/env bash
# Drives the program with real X input; run under scripts/with-xvfb:
#
#   tool_box_under_x.sh PROGRAM
#
# A click on the tool box's Pen button opens its pop-up; Sphere chosen there
# (its mnemonic) and a drag in the top pane must draw a sphere there.
set -uo pipefail
name=tool_box_under_x
program="$1"
here="$(dirname "$0")"
source "$here/under_x.sh"

start_program
find_top_pane
find_tool_box
before="$(dark_count)"
make_sphere "Pen from the tool box, Sphere and a drag in the top pane" choose_sphere_from_the_tool_box

end_program
