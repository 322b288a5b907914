#!/usr/bin/env bash
# Drives the program built with the script_ask module registered as a
# plug-in command; run under scripts/with-xvfb:
#
#   script_ask_under_x.sh PROGRAM
#
# Plugins > Script Ask runs the module's script: it shows the camera, surface
# and motion windows, hides the tool box and asks through its dialog
# ("Frames", "Mode" with Fast and Fine, a colour). Typing 120 into Frames,
# Tab and Return confirm the dialog; the script reads 120 back and reports it
# (SCRIPT_ASK_REPORT). File > Exit ends the program. With ZOLVE_PNG_DIR set,
# the screen with the dialog and after the script is saved there.
set -uo pipefail
name=script_ask_under_x
program="$1"
source "$(dirname "$0")/under_x.sh"

SCRIPT_ASK_REPORT="$(mktemp)"
export SCRIPT_ASK_REPORT
trap 'rm -f "$SCRIPT_ASK_REPORT"' EXIT
shown() { [ -n "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ]; }

start_program
sleep 0.5
shown '^Tool Box$' || fail "the tool box is not shown at the start"
before="$(visible_windows)"

xdotool windowfocus "$window" 2>/dev/null
xdotool key --clearmodifiers alt+p
wait_for_new_window "$before" || fail "Alt+P opened no Plugins menu"
xdotool key Down Return

dialog="$(timeout 10 xdotool search --sync --onlyvisible --name '^Properties$' | head -n 1)"
[ -n "$dialog" ] || fail "the script's dialog did not appear"
sleep 0.5
shot script-ask-dialog
# Keys go to the window under the pointer: there is no window manager.
eval "$(xdotool getwindowgeometry --shell --prefix DIALOG_ "$dialog")"
xdotool mousemove --sync $((DIALOG_X + 6)) $((DIALOG_Y + DIALOG_HEIGHT - 6))
xdotool type 120
xdotool key Tab
sleep 0.3
shot script-ask-typed
xdotool key Return

wait_for '! shown "^Properties\$"' || fail "Return left the dialog on the screen"
wait_for '[ -s "$SCRIPT_ASK_REPORT" ]' || fail "the script reported nothing"
report="$(cat "$SCRIPT_ASK_REPORT")"
echo "$name: $report" >&2
case "$report" in
    "OK: Frames 120,"*) ;;
    *) fail "the script read back \"$report\", not Frames 120" ;;
esac
sleep 0.5
shown '^Tool Box$' && fail "the script left the tool box shown"
for title in Camera Surface Motion; do
    shown "^$title" || fail "the script did not show the $title window"
done
shot script-ask-windows

choose_exit
wait_for_exit
