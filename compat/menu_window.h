#pragma once
// Tracked menus on the screen: each open pop-up is a window of its own, laid
// out in columns (MF_MENUBREAK starts one), worked by the mouse and the keys
// inside a modal loop.

#include <vector>

#include "compat/win_rect.h"

// Where a pop-up's items lie in its window, and the window's size.
struct popup_menu_layout {
    SIZE size;
    std::vector<RECT> items;
};
popup_menu_layout lay_out_popup_menu(HMENU menu);

// Shows the menu at a screen point for the owner until a command is chosen
// (answered) or the menu is dismissed (0). bar and bar_index: the menu bar it
// was opened from, or null and -1.
UINT run_menu_windows(HMENU menu, POINT at, HWND owner, bool notify, bool right_button, HMENU bar,
                      int bar_index);
