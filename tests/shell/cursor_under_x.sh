#!/usr/bin/env bash
# Drives the 3-D cursor with real X input; run under scripts/with-xvfb:
#
#   cursor_under_x.sh PROGRAM
#
# The pointer moves across the top pane: the cursor's cross (drawn by
# exclusive-or, dark on the white pane) must follow it, and its mark must
# show on the bottom ruler under the pointer's column; moving out of the
# window onto the tool box must take the cross away from there (the cursor
# goes back to the relative origin). Then File > Exit must end the program
# with status 0.
set -uo pipefail
name=cursor_under_x
program="$1"
here="$(dirname "$0")"
source "$here/under_x.sh"

# The dark pixels around (x, y): the rows y-3 .. y+3 between x and x + w.
dark_near_row() {
    probe dark-box "$2" $(($1 - 3)) "$3" 7 | tr ' ' '\n' | grep . | sort -u
}
# The same for the columns x-3 .. x+3 between y and y + h.
dark_near_column() {
    probe dark-box $(($1 - 3)) "$2" 7 "$3" | tr ' ' '\n' | grep . | sort -u
}
count() { grep -c . || true; }

start_program
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
# The divider between the panes: the dark column nearest the middle of a row
# through the top pane.
divider_x=""
for v in $(probe dark-columns $((X + WIDTH / 4)) $((Y + HEIGHT / 3)) $((WIDTH / 2))); do
    divider_x="$v"
    break
done
[ -n "$divider_x" ] || fail "no divider right of the top pane"
row=$((Y + HEIGHT / 3))

# Waits until the cross shows around (x, y); fails after five seconds.
cross_at() {
    local arm=0
    for _ in $(seq 1 50); do
        xdotool mousemove --sync "$1" "$2"
        sleep 0.1
        arm="$(dark_near_row "$2" $(($1 - 12)) 25 | count)"
        [ "$arm" -ge 10 ] && return 0
    done
    fail "no cross around the pointer at ($1, $2): $arm dark pixels"
}

# The cross follows the pointer across the pane.
previous=""
for x in $((divider_x - 180)) $((divider_x - 120)) $((divider_x - 60)); do
    cross_at "$x" "$row"
    if [ -n "$previous" ]; then
        gone="$(dark_near_row "$row" $((previous - 12)) 25 | count)"
        [ "$gone" -lt 3 ] || fail "the cross stayed at $previous after the pointer went to $x"
    fi
    previous=$x
done

# Its mark on the bottom ruler (the front pane shares the top pane's
# columns): under the pointer's column, gone when the cursor moves left (the
# ruler's ticks in these columns stay).
bottom=$((Y + HEIGHT - 30))
with_mark="$(dark_near_column "$x" "$bottom" 30)"
cross_at $((x - 40)) "$row"
without_mark="$(dark_near_column "$x" "$bottom" 30)"
marks="$(comm -23 <(echo "$with_mark") <(echo "$without_mark") | count)"
[ "$marks" -ge 3 ] || fail "no ruler mark under column $x ($marks pixels more than without the cursor)"
x=$((x - 40))

# Over the tool box, out of the modelling window: the cursor goes back to
# the relative origin and leaves the pointer's last place.
eval "$(xdotool getwindowgeometry --shell "$(xdotool search --onlyvisible --name '^Tool Box$' | head -n 1)")"
xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
left_it=""
for _ in $(seq 1 50); do
    sleep 0.1
    arm="$(dark_near_row "$row" $((x - 12)) 25 | count)"
    [ "$arm" -lt 3 ] && left_it=1 && break
done
[ -n "$left_it" ] || fail "the cross stayed at ($x, $row) after the pointer went over the tool box"

choose_exit
wait_for_exit
