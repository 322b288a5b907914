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

# The top of the selection mark in a column of the sphere rows: the first of
# four dark pixels in a row down the column (the rows' outlines are one pixel).
band_top() {
    probe dark-rows "$col" "$((top + 16))" 60 | tr ' ' '\n' | awk 'NF {
        if ($1 == last + 1) run++; else { run = 1; start = $1 }
        last = $1
        if (run == 4) { print start; exit }
    }'
}

start_program "$document"
sleep 0.5
browser=""
for _ in 1 2 3; do
    xdotool windowfocus "$window" 2>/dev/null
    xdotool key --clearmodifiers ctrl+9
    browser="$(timeout 5 xdotool search --sync --onlyvisible --name '^Browser$' | head -n 1)"
    [ -n "$browser" ] && break
done
[ -n "$browser" ] || fail "Ctrl+9 showed no browser"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$browser")"
# The frame is 4 pixels wide with a caption; the client area is 200 x 200 at
# the bottom of the frame. Rows start 16 below it, 32 right of it.
left=$((X + WIDTH - 4 - 200 + 32))
top=$((Y + HEIGHT - 4 - 200 + 16))
col=$((left + 12))
# Rows of text height h about 15: the root at 1, the spheres at h + 3 and 2h + 4.
first_y=$((top + 26))
second_y=$((top + 41))
text_x=$((left + 40))

xdotool mousemove --sync "$text_x" "$second_y"
xdotool click 1
sleep 0.5
before="$(band_top)"
[ -n "$before" ] || fail "a click on the second row selected nothing (column $col)"

xdotool mousemove --sync "$text_x" "$second_y"
xdotool mousedown 1
sleep 0.4
xdotool mousemove --sync "$text_x" $((second_y - 6))
sleep 0.2
xdotool mousemove --sync "$text_x" $((first_y - 3))
sleep 0.4
xdotool mouseup 1
moved=""
for _ in $(seq 1 30); do
    now="$(band_top)"
    [ -n "$now" ] && [ "$now" -lt $((before - 8)) ] && moved=1 && break
    sleep 0.1
done
[ -n "$moved" ] || fail "the dropped row did not move up (band at ${now:-none}, ${before} before)"

xdotool windowfocus "$window" 2>/dev/null
xdotool key --clearmodifiers ctrl+z
back=""
for _ in $(seq 1 30); do
    now="$(band_top)"
    [ "$now" = "$before" ] && back=1 && break
    sleep 0.1
done
[ -n "$back" ] || fail "Ctrl+Z did not put the row back (band at ${now:-none}, ${before} before)"

end_program
