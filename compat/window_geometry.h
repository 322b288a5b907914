#pragma once
// Inside the platform layer: where windows are, and the one routine that
// moves and sizes them.

#include "compat/window_messages.h"

POINT window_origin_on_screen(HWND window);
POINT client_origin_on_screen(HWND window);
RECT window_rect_on_screen(HWND window);
// Moves and sizes a window (rect in the parent's client coordinates), sends
// WM_SIZE and WM_MOVE as they apply and tells the presenter.
void apply_window_rect(HWND window, const RECT& rect, WPARAM size_kind);
// Puts a window at its place among its siblings (HWND_TOP … or a sibling it goes below).
void restack_window(HWND window, HWND insert_after);
// Invalidates what a child covered of its parent (parent client coordinates).
void uncover_parent_area(HWND child, const RECT& rect_in_parent);
// The window's answer to WM_GETMINMAXINFO, asked with the platform's defaults
// (the screen as maximum, the smallest frame as minimum tracking size).
MINMAXINFO min_max_info(HWND window);
