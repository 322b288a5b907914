#!/usr/bin/env bash
# Drives the program started with a module that cannot be loaded in
# $XDG_CONFIG_HOME/zolve/plugins; run under scripts/with-xvfb:
#
#   modal_keys_under_x.sh PROGRAM
#
# A box or chooser holds the keyboard while it is up, whichever window has
# the X focus. With the start-up box naming the module up, the main window
# takes the focus and G (Figure : Grid's key) is typed, then Enter: the box
# goes and Grid is still off. With the Shortcut window's Load... chooser up,
# the same G goes into the chooser and Escape closes it; Grid is still off.
# Grid's state is read from Figure > Grid's check mark (Snap, on, has one).
# With ZOLVE_PNG_DIR set, the box, the chooser and the menus are saved there.
set -uo pipefail
name=modal_keys_under_x
program="$1"
source "$(dirname "$0")/under_x.sh"

# The dark pixels of the check mark column of the Figure menu's row at the
# given height below its top (Snap 121, Grid 140).
check_marks() { probe dark-box $((MENU_X + 1)) $((MENU_Y + $1)) 20 12 | wc -w; }

# Opens Figure from the main window and fails when Grid has a check mark.
grid_stays_off() {
    local shown menu grid
    focus_window
    shown="$(visible_windows)"
    xdotool key --clearmodifiers alt+g
    wait_for_new_window "$shown" 300 || fail "Alt+G opened no Figure menu"
    menu="$(echo "$new_windows" | head -n 1)"
    eval "$(xdotool getwindowgeometry --shell --prefix MENU_ "$menu")"
    wait_for '[ "$(check_marks 121)" -gt 5 ]' 300 || fail "the Figure menu showed no check mark at Snap"
    grid="$(check_marks 140)"
    shot "modal-keys-figure-menu-$1"
    xdotool key Escape
    wait_for_windows_gone "$new_windows" || fail "the Figure menu stayed after Escape"
    [ "$grid" -eq 0 ] || fail "G reached the main window $2: Figure > Grid is checked"
}

start_program_for_box "no box named the module that could not be loaded"
shot modal-keys-box
# The box and then the main window take the X focus, as clicks in them do
# under a window manager.
focus_window "$box"
focus_window
xdotool key g Return
wait_for "! xdotool search --onlyvisible --name '^Zolve\$' >/dev/null 2>&1" 300 ||
    fail "Enter typed with the main window focused did not close the box"
grid_stays_off after-the-box "while the start-up box was up"

menu_keys v r
shortcut="$(timeout 30 xdotool search --sync --onlyvisible --name '^Shortcut$' | head -n 1)"
[ -n "$shortcut" ] || fail "View > Shortcut showed no Shortcut window"
# The frame is 4 pixels wide with a caption; the client area (441 x 385) is at
# its bottom, Load... at (267, 377) in it.
eval "$(xdotool getwindowgeometry --shell --prefix SC_ "$shortcut")"
xdotool mousemove --sync $((SC_X + SC_WIDTH - 4 - 441 + 267)) $((SC_Y + SC_HEIGHT - 4 - 385 + 377))
xdotool click 1
chooser="$(timeout 30 xdotool search --sync --onlyvisible --name '^Open$' | head -n 1)"
[ -n "$chooser" ] || fail "Load... opened no chooser"
focus_window "$chooser"
focus_window
xdotool key g
shot modal-keys-chooser
xdotool key Escape
wait_for "! xdotool search --onlyvisible --name '^Open\$' >/dev/null 2>&1" 300 ||
    fail "Escape typed with the main window focused did not close the chooser"
grid_stays_off after-the-chooser "while the Load... chooser was up"

choose_exit
wait_for_exit
