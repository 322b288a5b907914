#pragma once
// The caption bar of a window: its title and its close, minimise and maximise
// boxes, where they lie, how they are painted and how a press on one runs.

#include "compat/win_rect.h"

// A caption box (HTCLOSE, HTMINBUTTON or HTMAXBUTTON) in window coordinates;
// empty when the window does not show it.
RECT caption_box_rect(HWND window, LRESULT box);
// The box under a window point, or HTNOWHERE.
LRESULT caption_box_at(HWND window, POINT window_point);
// Where the title is written: from a small inset to just before the first box.
RECT caption_title_rect(HWND window);
// Fills the caption band in its active or inactive colour, with the title and boxes.
void paint_caption(HWND window);
// A press on a caption box: the box shows pushed while the pointer stays over
// it, and a release over it posts the box's WM_SYSCOMMAND. A box the styles
// leave greyed does nothing.
void press_caption_box(HWND window, LRESULT box, POINT screen_point);
