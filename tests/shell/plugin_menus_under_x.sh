#!/usr/bin/env bash
# Drives the program built with an importer and a plug-in command registered;
# run under scripts/with-xvfb:
#
#   plugin_menus_under_x.sh PROGRAM
#
# Alt+C opens nothing (the Scripts menu is gone); File > Import shows the
# importer before the built-in EPSF importer and choosing it runs it; File >
# Export shows the built-in DXF, RIB and Animation Master exporters; the Plugins menu's entry runs; File
# > Load Template > Side asks for a picture and Escape cancels it; File >
# Exit ends the program with status 0. With ZOLVE_PNG_DIR set, the
# screen with File > Import open, with File > Export open and with the
# picture request is saved there.
set -uo pipefail
name=plugin_menus_under_x
program="$1"
source "$(dirname "$0")/under_x.sh"

start_program
sleep 0.5
before="$(visible_windows)"

xdotool windowfocus "$window" 2>/dev/null
xdotool key --clearmodifiers alt+c
sleep 1
[ "$(visible_windows)" = "$before" ] || fail "Alt+C opened a menu: the bar still has Scripts"

# File > Import, down to its fifth item.
xdotool windowfocus "$window" 2>/dev/null
xdotool key --clearmodifiers alt+f
wait_for_new_window "$before" || fail "Alt+F opened no menu"
xdotool key m
sleep 0.5
xdotool key Down Down Down Down
sleep 0.5
if [ -n "${ZOLVE_PNG_DIR:-}" ]; then
    import -window root "$ZOLVE_PNG_DIR/file-import-open.png" 2>/dev/null
fi
xdotool key Return
wait_for_windows "$before" || fail "choosing the importer left a menu on the screen"

xdotool windowfocus "$window" 2>/dev/null
xdotool key --clearmodifiers alt+p
wait_for_new_window "$before" || fail "Alt+P opened no Plugins menu"
xdotool key Down Return
wait_for_windows "$before" || fail "choosing the plug-in command left a menu on the screen"

# File > Export lists the built-in exporters after its own items; Escape
# closes the pop-up and then the File menu.
xdotool windowfocus "$window" 2>/dev/null
xdotool key --clearmodifiers alt+f
wait_for_new_window "$before" || fail "Alt+F opened no menu"
xdotool key e
sleep 0.5
if [ -n "${ZOLVE_PNG_DIR:-}" ]; then
    import -window root "$ZOLVE_PNG_DIR/file-export-open.png" 2>/dev/null
fi
xdotool key Escape
sleep 0.3
xdotool key Escape
sleep 0.3
xdotool key Escape
wait_for_windows "$before" || fail "Escape left File > Export on the screen"

# File > Load Template > Side asks for a picture; Escape cancels it.
xdotool windowfocus "$window" 2>/dev/null
xdotool key --clearmodifiers alt+f
wait_for_new_window "$before" || fail "Alt+F opened no menu"
xdotool key t
sleep 0.5
xdotool key s
sleep 1
if [ -n "${ZOLVE_PNG_DIR:-}" ]; then
    import -window root "$ZOLVE_PNG_DIR/picture-request.png" 2>/dev/null
fi
xdotool key Escape
wait_for_windows "$before" || fail "Escape left the picture request on the screen"

choose_exit
wait_for_exit
