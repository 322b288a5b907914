#!/usr/bin/env bash
# Drives the clipboard and the scene browser with real X input; run under
# scripts/with-xvfb:
#
#   clipboard_under_x.sh PROGRAM
#
# The tool box's Pen button, Sphere and a drag in the top pane make a sphere,
# which shows selected in the browser (Ctrl+9) as the row under the root.
# Ctrl+C and Ctrl+V add a second sphere after it: the selection band moves
# down a row. That row dragged above the first moves its sphere before it:
# the band moves back up. With ZOLVE_SNAPSHOT_DIR set, the browser is saved
# after the paste and in the middle of the drag.
set -uo pipefail
name=clipboard_under_x
program="$1"
here="$(dirname "$0")"
source "$here/under_x.sh"

dark_count() { probe dark-columns "$X" "$row" "$WIDTH" | wc -w; }

# The top of the selection band in a column of the rows: the first of four
# dark pixels in a row down the column (the rows' outlines are one pixel).
band_top() {
    probe dark-rows "$col" "$((top + 16))" 60 | tr ' ' '\n' | awk 'NF {
        if ($1 == last + 1) run++; else { run = 1; start = $1 }
        last = $1
        if (run == 4) { print start; exit }
    }'
}

# Waits up to 3 seconds for the band to satisfy the test (evaluated with now set).
band_until() {
    for _ in $(seq 1 30); do
        now="$(band_top)"
        eval "$1" && return 0
        sleep 0.1
    done
    return 1
}

snapshot() {
    [ -n "${ZOLVE_SNAPSHOT_DIR:-}" ] && import -window "$browser" "$ZOLVE_SNAPSHOT_DIR/$1.png" 2>/dev/null
    return 0
}

choose_sphere_from_the_tool_box() {
    xdotool mousemove --sync $((box_x + 18)) $((box_y + 18))
    xdotool mousedown 1
    sleep 0.5
    # The pop-up opens 10 pixels up and left of the press: the release goes
    # outside it, so that no item is chosen by the click itself.
    xdotool mousemove --sync $((box_x + 4)) $((box_y + 4))
    xdotool mouseup 1
    sleep 0.2
    xdotool key s
    sleep 0.3
}

main_window_keys() {
    xdotool windowfocus "$window" 2>/dev/null
    sleep 0.2
    xdotool key --clearmodifiers "$@"
}

start_program
sleep 0.5
tool_box="$(timeout 10 xdotool search --sync --onlyvisible --name '^Tool Box$' | head -n 1)"
[ -n "$tool_box" ] || fail "no tool box"
eval "$(xdotool getwindowgeometry --shell "$tool_box")"
# The client area (70 x 233) sits inside the frame's borders, under its title.
box_x=$((X + (WIDTH - 70) / 2))
box_y=$((Y + HEIGHT - 233 - (WIDTH - 70) / 2))
eval "$(xdotool getwindowgeometry --shell "$window")"
# The top pane is the upper left one, right of the tool box.
cx=$((X + WIDTH / 4))
cy=$((Y + HEIGHT / 4 + 40))
row=$((cy - 30))
before="$(dark_count)"

made=""
for attempt in 1 2 3; do
    choose_sphere_from_the_tool_box
    drag_right 60
    for _ in $(seq 1 30); do
        [ "$(dark_count)" -gt "$((before + 2))" ] && made=1 && break
        sleep 0.1
    done
    [ -n "$made" ] && break
    xdotool key Escape
    sleep 0.3
done
[ -n "$made" ] || fail "Pen from the tool box, Sphere and a drag in the top pane drew no sphere (row $row: $before dark pixels)"

browser=""
for _ in 1 2 3; do
    main_window_keys ctrl+9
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

band_until '[ -n "$now" ]' || fail "the new sphere shows no selected row (column $col)"
made_band="$now"

pasted=""
for attempt in 1 2; do
    main_window_keys ctrl+c
    sleep 0.3
    main_window_keys ctrl+v
    band_until '[ -n "$now" ] && [ "$now" -gt $((made_band + 8)) ]' && pasted=1 && break
done
[ -n "$pasted" ] || fail "Ctrl+C, Ctrl+V showed no second row selected (band at ${now:-none}, ${made_band} before)"
pasted_band="$now"
sleep 0.3
snapshot browser-after-paste

xdotool mousemove --sync "$text_x" "$second_y"
xdotool mousedown 1
sleep 0.4
xdotool mousemove --sync "$text_x" $((second_y - 6))
sleep 0.2
xdotool mousemove --sync "$text_x" $((first_y - 3))
sleep 0.4
snapshot browser-mid-drag
xdotool mouseup 1
band_until '[ -n "$now" ] && [ "$now" -lt $((pasted_band - 8)) ]' ||
    fail "the pasted row dragged above the first did not move up (band at ${now:-none}, ${pasted_band} before)"

end_program
