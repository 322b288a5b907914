#!/usr/bin/env bash
# Drives the program built with the script_look module registered as a
# plug-in command; run under scripts/with-xvfb:
#
#   script_look_under_x.sh PROGRAM
#
# Plugins > Script Look runs the module's script: a sphere on a floor disk,
# the sphere orange with a checked layer, the camera moved and banked, a
# distant light, a blue upper background and fog. Render... (Alt+R, then
# Return in the options) renders it: the image shows the sphere's orange.
# File > Exit ends the program (the save question answered No). With
# ZOLVE_PNG_DIR set, the screen after the script and after the rendering is
# saved there.
set -uo pipefail
name=script_look_under_x
program="$1"
source "$(dirname "$0")/under_x.sh"

start_program
sleep 0.5
before="$(visible_windows)"

xdotool windowfocus "$window" 2>/dev/null
xdotool key --clearmodifiers alt+p
wait_for_new_window "$before" || fail "Alt+P opened no Plugins menu"
shot script-look-menu
xdotool key Down Return
wait_for_windows "$before" || fail "choosing Script Look left a menu on the screen"
sleep 1
shot script-look-ran

# Alt+R: Render... asks for the rendering options; Return takes them and
# renders into the image window. The rendered sphere is orange (red high,
# blue low).
xdotool windowfocus "$window" 2>/dev/null
xdotool key --clearmodifiers alt+r
wait_for_new_window "$before" || fail "Alt+R showed no rendering options"
sleep 0.5
shot script-look-options
xdotool key Return
image=""
for _ in $(seq 1 50); do
    image="$(xdotool search --onlyvisible --name '^Image$' 2>/dev/null | head -n 1)"
    [ -n "$image" ] && break
    sleep 0.1
done
[ -n "$image" ] || fail "rendering showed no image window"
orange=0
for _ in $(seq 1 150); do
    eval "$(xdotool getwindowgeometry --shell "$image")"
    orange="$(probe orange-count "$X" "$Y" "$WIDTH" "$HEIGHT")"
    [ "${orange:-0}" -gt 50 ] && break
    sleep 0.2
done
sleep 0.5
shot script-look-rendered
[ "${orange:-0}" -gt 50 ] || fail "the rendered image shows no orange sphere ($orange orange pixels)"

choose_exit
wait_for_exit
