#pragma once
// The non-client area of a window: frame, caption, menu band and the standard
// scroll bars; where a point falls in it, and how it is painted.

#include "compat/win_rect.h"

// Thickness of the frame on each side for the styles, scroll bars left out.
RECT frame_insets(DWORD style, DWORD ex_style, bool menu);
// The part of the frame that a desktop's window manager draws itself around a
// top-level window: the border and the caption.
RECT decoration_insets(HWND window);
// The caption band in window coordinates (the line under it left out); empty without a caption.
RECT caption_rect(HWND window);
// Recomputes the client rectangle from the window's size, styles, menu and
// scroll bars; true when the client size changed.
bool update_client_rect(HWND window);
// A standard scroll bar's rectangle in window coordinates; empty when not shown.
RECT scroll_bar_rect(HWND window, int bar);
// The WM_NCHITTEST answer for a screen point.
LRESULT non_client_hit_test(HWND window, POINT screen_point);
// Draws frame, caption (title and boxes) and scroll bars into the window's surface.
void paint_non_client(HWND window);
