#!/usr/bin/env bash
# Drives a view rotation with real X input; run under scripts/with-xvfb:
#
#   rotate_under_x.sh PROGRAM DOCUMENT [MINIMUM]
#
# The document holds many spheres. A Space+Shift drag of 2 seconds in the
# top pane, the pointer moving every 5 ms (faster than the panes are drawn),
# must keep showing its state while it lasts, not only after the release:
# the window changes at least MINIMUM times (X damage reports; default 8).
set -uo pipefail
name=rotate_under_x
program="$1"
document="$2"
minimum="${3:-8}"
here="$(dirname "$0")"
source "$here/under_x.sh"
window_title=' - Zolve$'

start_program "$document"
find_top_pane
xdotool mousemove --sync "$cx" "$cy"
sleep 0.5

ready="${TMPDIR:-/tmp}/$name.$$.ready"
rm -f "$ready"
probe frames "$window" 2.2 "$ready" >"${TMPDIR:-/tmp}/$name.$$" &
counter=$!
# The count starts when the probe watches: the drag waits for it.
for _ in $(seq 1 300); do
    [ -e "$ready" ] && break
    sleep 0.1
done
[ -e "$ready" ] || fail "the frame counter did not start"
rm -f "$ready"
xdotool keydown space keydown shift
xdotool mousedown 1
# One xdotool for every move: starting one per move would pace them itself.
moves=()
for step in $(seq 1 400); do
    moves+=(mousemove "$((cx + step / 4))" "$((cy + step / 8))" sleep 0.005)
done
xdotool "${moves[@]}"
xdotool mouseup 1
xdotool keyup shift keyup space
wait "$counter"
frames="$(cat "${TMPDIR:-/tmp}/$name.$$")"
rm -f "${TMPDIR:-/tmp}/$name.$$"
[ "${frames:-0}" -ge "$minimum" ] ||
    fail "a 2-second rotation showed ${frames:-no} frames, not $minimum"
echo "$name: $frames frames" >&2
kill "$pid" 2>/dev/null
exit 0
