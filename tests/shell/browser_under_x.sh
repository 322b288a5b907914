#!/usr/bin/env bash
# Drives the scene browser with real X input; run under scripts/with-xvfb:
#
#   browser_under_x.sh PROGRAM DOCUMENT
#
# The document holds a root part with two spheres. Ctrl+9 shows the browser;
# a click selects the second sphere's row (its inverted band), a drag of
# that row above the first moves the sphere before it: the band moves up
# one row. Ctrl+Z puts it back.
set -uo pipefail
name=browser_under_x
program="$1"
document="$2"
here="$(dirname "$0")"
source "$here/under_x.sh"
window_title=' - Zolve$'

start_program "$document"
sleep 0.5
show_browser

xdotool mousemove --sync "$text_x" "$second_y"
xdotool click 1
sleep 0.5
before="$(band_top)"
[ -n "$before" ] || fail "a click on the second row selected nothing (column $col)"

drag_second_row_above_first
band_until '[ -n "$now" ] && [ "$now" -lt $((before - 8)) ]' ||
    fail "the dropped row did not move up (band at ${now:-none}, ${before} before)"

xdotool windowfocus "$window" 2>/dev/null
xdotool key --clearmodifiers ctrl+z
band_until '[ "$now" = "$before" ]' || fail "Ctrl+Z did not put the row back (band at ${now:-none}, ${before} before)"

end_program
