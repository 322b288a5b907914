#!/usr/bin/env bash
# Drives Numeric Coordinate Input with real X input; run under scripts/with-xvfb:
#
#   numeric_under_x.sh PROGRAM
#
# Magnified to one unit a pixel and with the large cursor, whose vertical line
# crosses the whole top pane: Figure > Numeric opens the dialog, 10, 0, 0 is
# typed and Move Cursor clicked, twice. Each click moves the line 10 pixels to
# the right (Relative is on: each move starts from the last).
set -uo pipefail
name=numeric_under_x
program="$1"
here="$(dirname "$0")"
source "$here/under_x.sh"

dark_columns() { probe dark-columns "$X" "$row" "$((WIDTH / 2))"; }
# The columns of the second list that the first lacks.
added() { comm -13 <(tr ' ' '\n' <<<"$1" | grep . | sort) <(tr ' ' '\n' <<<"$2" | grep . | sort) | tr '\n' ' '; }

figure_menu_keys() {
    xdotool windowfocus "$window" 2>/dev/null
    xdotool key --clearmodifiers alt+g
    sleep 0.5
    for key in "$@"; do
        xdotool key "$key"
        sleep 0.2
    done
    sleep 0.3
}

type_and_move() {
    # X's mnemonic selects its text; Tab selects the next.
    xdotool windowfocus "$dialog" 2>/dev/null
    xdotool key --clearmodifiers alt+x
    xdotool type --delay 50 "10"
    xdotool key Tab
    xdotool type --delay 50 "0"
    xdotool key Tab
    xdotool type --delay 50 "0"
    sleep 0.2
    xdotool mousemove --sync "$move_x" "$move_y"
    xdotool click 1
}

# Waits until the row shows a dark column that the given list lacks; echoes the new ones.
new_columns_after() {
    local now=""
    for _ in $(seq 1 50); do
        now="$(dark_columns)"
        local fresh
        fresh="$(added "$1" "$now")"
        if [ -n "${fresh// /}" ]; then
            echo "$fresh"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

start_program
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
for _ in 1 2 3; do
    xdotool windowfocus "$window" 2>/dev/null
    xdotool key --clearmodifiers alt+bracketright
    sleep 0.3
done
figure_menu_keys l
# Off the modelling window the cursor stays at its relative origin.
xdotool mousemove --sync $((X + WIDTH + 40)) $((Y + HEIGHT / 2))
row=$((Y + HEIGHT / 4))
sleep 0.5

# Snap and Numeric share N: the second N highlights Numeric.
figure_menu_keys n n Return
dialog="$(timeout 10 xdotool search --sync --onlyvisible --name '^Numeric Coordinate Input$' | head -n 1)"
[ -n "$dialog" ] || fail "Figure > Numeric opened no dialog"
# It may open over the row that is read: below the main window it covers nothing.
xdotool windowmove --sync "$dialog" "$X" $((Y + HEIGHT + 40)) 2>/dev/null || xdotool windowmove "$dialog" "$X" $((Y + HEIGHT + 40))
sleep 0.3
eval "$(xdotool getwindowgeometry --shell --prefix D_ "$dialog")"
# The client area (386 x 106) sits inside the frame's borders, under its
# title; Move Cursor's middle is at (44, 84) in it.
client_x=$((D_X + (D_WIDTH - 386) / 2))
client_y=$((D_Y + D_HEIGHT - 106 - (D_WIDTH - 386) / 2))
move_x=$((client_x + 44))
move_y=$((client_y + 84))
[ "$row" -lt "$D_Y" ] || row=$((D_Y - 20))

before="$(dark_columns)"
type_and_move
first="$(new_columns_after "$before")" || fail "Move Cursor drew the cursor nowhere new in row $row"
after_first="$(dark_columns)"
type_and_move
second="$(new_columns_after "$after_first")" || fail "the second Move Cursor drew the cursor nowhere new in row $row"
# The line left the column it was in before each click.
gone_first="$(added "$after_first" "$before")"
gone_second="$(added "$(dark_columns)" "$after_first")"
set -- $first
x1="$1"
set -- $second
x2="$1"
set -- $gone_first 0
x0="$1"
[ "$((x1 - x0))" -eq 10 ] || fail "the first Move Cursor took the cursor from column $x0 to $x1, not 10 pixels (10 units) to the right"
[ "$((x2 - x1))" -eq 10 ] || fail "the second Move Cursor took the cursor from column $x1 to $x2, not 10 pixels further"
[[ " $gone_second " == *" $x1 "* ]] || fail "the cursor stayed at column $x1 after the second move"
end_program
