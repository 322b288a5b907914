#pragma once
// A top-level window's menu bar and the messages of menus.

#include <vector>

#include "compat/win_rect.h"

constexpr UINT WM_INITMENU = 0x0116;
constexpr UINT WM_MENUSELECT = 0x011F;
constexpr UINT WM_ENTERMENULOOP = 0x0211;
constexpr UINT WM_EXITMENULOOP = 0x0212;

// The menu of a top-level window, null for none (and for child windows).
HMENU GetMenu(HWND window);
// Gives a top-level window a new bar (null takes it away) and lays out its
// frame again. The old menu is not destroyed.
BOOL SetMenu(HWND window, HMENU menu);
// Repaints the bar after its items changed.
BOOL DrawMenuBar(HWND window);

// The bar's items, left to right in the band above the client area, in
// window coordinates (empty without a bar).
std::vector<RECT> menu_bar_item_rects(HWND window);
// The bar item under a screen point, -1 when none.
int menu_bar_item_at(HWND window, POINT screen_point);
// Draws the items into the band (the non-client painting calls it).
void paint_menu_bar(HWND window);

// The bar item whose mnemonic is the character, -1 when none.
int menu_bar_item_for_mnemonic(HMENU bar, UINT character);
