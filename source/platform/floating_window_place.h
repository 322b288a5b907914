#pragma once
// Where floating windows (tool windows, the image window) open: beside the
// main frame where there is room, clear of the other open ones where they
// can be, never over the frame's title and menu bar, wholly on the screen.
// place_tool_window (tool_window_table.h) places a new one.

#include "compat/win_rect.h"

class ktwindow_class;

// The screen band of the main frame's title and menu bar (empty without a shown frame).
RECT main_frame_menu_bar_band();
// Moves a window that covers that band down below it (a place kept in a document).
void keep_off_menu_bar(HWND window);
// A tool window placed while hidden is placed again, among the windows shown
// then, when it first shows; afterwards it stays where the user puts it.
void place_on_first_show(ktwindow_class* window);
void forget_placed_window(const ktwindow_class* window);
