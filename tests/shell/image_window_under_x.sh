#!/usr/bin/env bash
# Drives the program with real X input; run under scripts/with-xvfb:
#
#   image_window_under_x.sh PROGRAM
#
# Special > Image Size... shows the image window and the dialog; choosing the
# scale "2" shows the image twice as large at once, and Cancel brings the
# window back to its size. Render in the image window's toolbar renders the
# empty scene into the view. In Rendering Options a width of 300320 is
# refused in a box on the screen; at 1600 x 1200 the image window fits the
# screen, at 240 wide it still shows its buttons. Then File > Exit must end
# the program with status 0.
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
wait_for_gone 'Image Size'
after="$(size_of '^Image$')"
[ "$after" = "$before" ] || fail "after Cancel the image window is $after, was $before"

# Rendering Options through the keyboard: a field is taken by its label's
# key, emptied and typed into.
within_screen() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1280 ] && [ $((Y + HEIGHT)) -le 1024 ]
}
set_field() {
    xdotool key --clearmodifiers "alt+$1" End
    for _ in $(seq 1 12); do xdotool key BackSpace; done
    xdotool type "$2"
}
open_rendering_options() {
    focus_window
    xdotool key --clearmodifiers alt+r
    wait_for_name '^Rendering Options$' || fail "Alt+R showed no Rendering Options"
    options="$(xdotool search --onlyvisible --name '^Rendering Options$' | head -n 1)"
    focus_window "$options"
}

# 300320 as the width is refused in a box on the screen; the dialog stays.
open_rendering_options
set_field w 300320
xdotool key Return
wait_for_name '^Zolve$' || fail "a width of 300320 was not refused in a box"
box="$(xdotool search --onlyvisible --name '^Zolve$' | head -n 1)"
within_screen "$box" || fail "the box about the width lies off the screen"
shot image_sizes_refused
focus_window "$box"
xdotool key Return
wait_for_gone Zolve 300
xdotool search --onlyvisible --name '^Rendering Options$' >/dev/null 2>&1 ||
    fail "the refused width closed Rendering Options"

# 1600 x 1200 on a 1280 x 1024 screen: the image window fits the screen.
focus_window "$options"
set_field w 1600
set_field g 1200
xdotool key --clearmodifiers alt+n  # Do Not Render
wait_for_gone 'Rendering Options' 300
image="$(xdotool search --onlyvisible --name '^Image$' | head -n 1)"
fitted=""
for _ in $(seq 1 300); do
    within_screen "$image" && [ "$WIDTH" -gt 1200 ] && [ "$HEIGHT" -gt 900 ] && fitted=1 && break
    sleep 0.1
done
[ -n "$fitted" ] || fail "at 1600 x 1200 the image window is at $X,$Y, ${WIDTH}x$HEIGHT"
# The display's notices of the window's new size come before the keys of
# the dialog opened and cancelled now.
open_rendering_options
xdotool key Escape
wait_for_gone 'Rendering Options' 300
# The view scrolls: its vertical bar has a thumb at the top, the track below
# it. Had the image size followed the fitted window, nothing would scroll.
eval "$(xdotool getwindowgeometry --shell "$image")"
thumb="$(probe colour $((X + WIDTH - 10)) $((Y + 100)))"
track="$(probe colour $((X + WIDTH - 10)) $((Y + HEIGHT - 60)))"
[ "$thumb" != "$track" ] || fail "at 1600 x 1200 the image window's view does not scroll (its bar is $thumb)"
shot image_sizes_large

# A picture 240 wide: the window stays as wide as its six buttons (Render 54,
# the others 44, after the busy light).
open_rendering_options
set_field w 240
set_field g 200
xdotool key --clearmodifiers alt+n
wait_for_gone 'Rendering Options' 300
for _ in $(seq 1 300); do
    eval "$(xdotool getwindowgeometry --shell "$image")"
    [ "$WIDTH" -lt 1000 ] && break
    sleep 0.1
done
[ "$WIDTH" -lt 1000 ] || fail "at a width of 240 the image window stayed $WIDTH wide"
[ "$WIDTH" -ge $((15 + 54 + 5 * 44)) ] || fail "at a width of 240 the image window is only $WIDTH wide"
shot image_sizes_narrow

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
