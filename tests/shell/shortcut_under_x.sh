#!/usr/bin/env bash
# Drives the program built with the shortcut_command module registered as a
# plug-in command; run under scripts/with-xvfb:
#
#   shortcut_under_x.sh PROGRAM
#
# View > Shortcut shows the Shortcut window. A click on key D's box opens the
# shortcut menu; Special > Render binds it, and Shift+D then renders all
# (the image window shows). Key 1 is bound from the Plugin sub-menu to the
# plug-in command, and pressing 1 runs it ("ran: counted command" on
# standard error). File > Exit ends the program. With ZOLVE_PNG_DIR set, the
# screen with the menu open and after the bindings is saved there.
set -uo pipefail
name=shortcut_under_x
program="$1"
source "$(dirname "$0")/under_x.sh"

start_program
sleep 0.5

shortcut="$(xdotool search --onlyvisible --name '^Shortcut$' 2>/dev/null | head -n 1)"
for _ in 1 2 3; do
    [ -n "$shortcut" ] && break
    xdotool windowfocus "$window" 2>/dev/null
    xdotool key --clearmodifiers alt+v
    sleep 0.5
    xdotool key r
    shortcut="$(timeout 5 xdotool search --sync --onlyvisible --name '^Shortcut$' | head -n 1)"
done
[ -n "$shortcut" ] || fail "View > Shortcut showed no Shortcut window"
sleep 0.5
before="$(visible_windows)"
# The frame is 4 pixels wide with a caption; the client area (441 x 385) is at
# its bottom. Key D's box is the fourth of the left column (x 28, y 45), key
# 1's the first of the right column (x 247, y 3).
eval "$(xdotool getwindowgeometry --shell --prefix SC_ "$shortcut")"
client_x=$((SC_X + SC_WIDTH - 4 - 441))
client_y=$((SC_Y + SC_HEIGHT - 4 - 385))

open_key_menu() {
    xdotool mousemove "$((client_x + $1))" "$((client_y + $2))" click 1
    wait_for_new_window "$before" || fail "a click on the key's box opened no menu"
    sleep 0.3
}

# Special is the seventh entry below None (the separator skipped); its first
# item is Render.
open_key_menu 48 52
xdotool key Down Down Down Down Down Down Down Right
sleep 0.5
shot shortcut-menu-special
xdotool key Return
wait_for_windows "$before" || fail "choosing Special > Render left a menu on the screen"

# The Plugin sub-menu is the last entry (Script is gone); the plug-in command
# is its last item, after the built-in importer and exporters.
open_key_menu 267 10
xdotool key Up Right Up
sleep 0.5
shot shortcut-menu-plugin
xdotool key Return
wait_for_windows "$before" || fail "choosing the plug-in command left a menu on the screen"
sleep 0.5
shot shortcut-bound

# Shift+D: Special : Render with Shift renders all into the image window.
xdotool windowfocus "$window" 2>/dev/null
sleep 0.2
xdotool key shift+d
image=""
for _ in $(seq 1 100); do
    image="$(xdotool search --onlyvisible --name '^Image$' 2>/dev/null | head -n 1)"
    [ -n "$image" ] && break
    sleep 0.1
done
[ -n "$image" ] || fail "Shift+D rendered nothing"
sleep 1

xdotool windowfocus "$window" 2>/dev/null
sleep 0.2
xdotool key 1
sleep 1
shot shortcut-ran

choose_exit
wait_for_exit
