#!/usr/bin/env bash
# Drives the program started with two copies of the example plug-in in
# $XDG_CONFIG_HOME/zolve/plugins, one of them world-writable; run under
# scripts/with-xvfb:
#
#   plugin_scan_under_x.sh PROGRAM
#
# After the first screen one box names the module left out (OK closes it);
# Tools > Pen lists "Example Sphere" last, and choosing it draws a sphere in
# the front pane. With ZOLVE_PNG_DIR set, the box and the open Pen menu are
# saved there.
set -uo pipefail
name=plugin_scan_under_x
program="$1"
source "$(dirname "$0")/under_x.sh"

start_program_for_box "no box named the world-writable module"
shot plugin-scan-box
answer_box Return
wait_for_gone Zolve

find_front_pane
before="$(dark_count)"
before_windows="$(visible_windows)"
xdotool windowfocus "$window" 2>/dev/null
xdotool key --clearmodifiers alt+t
wait_for_new_window "$before_windows" || fail "Alt+T opened no menu"
xdotool key p
sleep 0.5
# The plug-in's entry is the last of the Pen menu.
xdotool key Up
sleep 0.3
shot pen-menu-with-the-example
xdotool key Return
wait_for '[ "$(dark_count)" -gt "$((before + 2))" ]'
drawn=$?
shot example-sphere
[ "$drawn" -eq 0 ] || fail "Pen > Example Sphere drew no sphere (row $row: $(dark_count) dark pixels, $before before)"

choose_exit
wait_for_exit
