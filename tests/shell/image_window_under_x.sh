#!/usr/bin/env bash
# Drives the program with real X input; run under scripts/with-xvfb:
#
#   image_window_under_x.sh PROGRAM
#
# Special > Image Size... shows the image window and the dialog; choosing the
# scale "2" shows the image twice as large at once, and Cancel brings the
# window back to its size. Render in the image window's toolbar renders the
# empty scene into the view; then File > Exit must end the program with
# status 0.
set -uo pipefail
name=image_window_under_x
program="$1"
source "$(dirname "$0")/under_x.sh"

# The geometry of the first visible window of the name, as W x H.
size_of() {
    local id
    id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)"
    [ -n "$id" ] || return 1
    eval "$(xdotool getwindowgeometry --shell "$id")"
    echo "${WIDTH}x${HEIGHT}"
}

wait_for_name() {
    for _ in $(seq 1 50); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# The rendering modifies the document, which File > Exit then saves (the
# question whether to save answers itself without a display) into the
# folder the program runs in: a scratch folder.
saved="$(mktemp -d)"
trap 'rm -rf "$saved"' EXIT
cd "$saved" || fail "no scratch folder"
start_program

menu_keys s z
wait_for_name '^Image Size$' || fail "Special > Image Size... showed no dialog"
before="$(size_of '^Image$')" || fail "the image window is not shown"

# The scale list: Alt+S takes it, and "2" is one above "1".
dialog="$(xdotool search --onlyvisible --name '^Image Size$' | head -n 1)"
xdotool windowfocus "$dialog" 2>/dev/null
xdotool key --clearmodifiers alt+s
sleep 0.2
xdotool key Up
larger=""
for _ in $(seq 1 30); do
    larger="$(size_of '^Image$')"
    [ "$larger" != "$before" ] && break
    sleep 0.1
done
[ "$larger" != "$before" ] || fail "choosing the scale 2 left the image window at $before"
before_w="${before%x*}"
larger_w="${larger%x*}"
[ "$larger_w" -gt $((before_w + 250)) ] || fail "at scale 2 the window is $larger, was $before"

xdotool key Escape
for _ in $(seq 1 50); do
    xdotool search --onlyvisible --name '^Image Size$' >/dev/null 2>&1 || break
    sleep 0.1
done
xdotool search --onlyvisible --name '^Image Size$' >/dev/null 2>&1 && fail "Cancel left the dialog open"
after="$(size_of '^Image$')"
[ "$after" = "$before" ] || fail "after Cancel the image window is $after, was $before"

# Render, the first button of the toolbar (below the caption): the empty
# scene renders black where the view showed its grey field.
image="$(xdotool search --onlyvisible --name '^Image$' | head -n 1)"
eval "$(xdotool getwindowgeometry --shell "$image")"
row=$((Y + 24 + 100))
[ -z "$(probe dark-columns $((X + 50)) "$row" 10)" ] || fail "the view is dark before rendering"
xdotool mousemove --sync $((X + 40)) $((Y + 24))
xdotool click 1
dark=""
for _ in $(seq 1 100); do
    dark="$(probe dark-columns $((X + 50)) "$row" 10)"
    [ -n "$dark" ] && break
    sleep 0.1
done
[ -n "$dark" ] || fail "Render in the image window's toolbar showed no rendered image"

file_exit() {
    choose_exit
    for _ in $(seq 1 30); do
        kill -0 "$pid" 2>/dev/null || return
        box="$(xdotool search --onlyvisible --name '^Save As$' 2>/dev/null | head -n 1)"
        if [ -n "$box" ]; then
            focus_window "$box"
            xdotool key --clearmodifiers Return
            return
        fi
        sleep 0.1
    done
}
file_exit
wait_for_exit
