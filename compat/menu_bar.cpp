/*
 * Keeps a top-level window's menu bar in the window's id field and lays the bar out as one row of
 * items in a band of SM_CYMENU height just above the client area. Item rectangles come from one
 * measuring pass, menu_bar_item_rects, which both hit testing and painting use, so what is drawn
 * and what is clicked line up. Setting or redrawing the bar only asks for the frame to be
 * recomputed; the drawing itself happens when non-client painting calls paint_menu_bar.
 */
#include "compat/menu_bar.h"

#include <cctype>

#include "compat/gdi/gdi.h"
#include "compat/gdi/window_dc.h"
#include "compat/menu_object.h"
#include "compat/menus.h"
#include "compat/system_metrics.h"
#include "compat/window_handle.h"
#include "compat/window_messages.h"
#include "compat/window_placement.h"
#include "compat/window_styles.h"
#include "compat/window_tree.h"

namespace {

// Lays the frame out again for a bar that came, went or changed.
void frame_changed(HWND window)
{
    // Size, position and z-order stay as they are; only SWP_FRAMECHANGED matters, so the
    // non-client area is recomputed and redrawn with or without the band.
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

}  // namespace

HMENU GetMenu(HWND window)
{
    if (!IsWindow(window) || (window->style & WS_CHILD))
        return nullptr;
    // For top-level windows the id field doubles as the menu handle, so a zero id reads as no
    // menu.
    return reinterpret_cast<HMENU>(window->id);
}

BOOL SetMenu(HWND window, HMENU menu)
{
    if (!IsWindow(window) || (window->style & WS_CHILD))
        return FALSE;
    // A null menu is accepted and removes the bar; any other handle must be live in the menu
    // registry.
    if (menu && !IsMenu(menu))
        return FALSE;
    window->id = reinterpret_cast<UINT_PTR>(menu);
    frame_changed(window);
    return TRUE;
}

BOOL DrawMenuBar(HWND window)
{
    if (!IsWindow(window) || !GetMenu(window))
        return FALSE;
    frame_changed(window);
    return TRUE;
}

int menu_bar_item_for_mnemonic(HMENU bar, UINT character)
{
    // Only single-byte characters are matched, and 0 is refused because menu_mnemonic returns 0
    // for items that have no mnemonic.
    if (!IsMenu(bar) || character == 0 || character > 0xFF)
        return -1;
    // Both sides are compared in upper case, so 'f' and 'F' both find an item written "&File".
    char wanted = static_cast<char>(std::toupper(static_cast<int>(character)));
    for (size_t i = 0; i < bar->items.size(); ++i)
        if (menu_mnemonic(bar->items[i].text.c_str()) == wanted)
            return static_cast<int>(i);
    return -1;
}

namespace {

constexpr int item_padding = 6;  // left and right of an item's text
constexpr UINT item_format = DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOCLIP;

// The band between the caption and the client area, in window coordinates.
RECT menu_band(HWND window)
{
    const RECT& client = window->client_rect;
    return RECT{client.left, client.top - GetSystemMetrics(SM_CYMENU), client.right, client.top};
}

}  // namespace

std::vector<RECT> menu_bar_item_rects(HWND window)
{
    std::vector<RECT> rects;
    HMENU bar = GetMenu(window);
    if (!IsMenu(bar))
        return rects;
    RECT band = menu_band(window);
    HDC dc = GetWindowDC(nullptr);
    HGDIOBJ old_font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    LONG x = band.left;
    for (const menu_item& item : bar->items) {
        RECT text{0, 0, 0, 0};
        // DT_CALCRECT only measures: a zero rectangle goes in and comes back as the text's extent,
        // and nothing is drawn.
        DrawTextA(dc, item.text.c_str(), -1, &text, DT_SINGLELINE | DT_CALCRECT);
        // For example, text 30 pixels wide gives an item 42 wide, and the next item starts 42
        // pixels further right.
        LONG width = rect_width(text) + 2 * item_padding;
        rects.push_back(RECT{x, band.top, x + width, band.bottom});
        x += width;
    }
    SelectObject(dc, old_font);
    ReleaseDC(nullptr, dc);
    return rects;
}

int menu_bar_item_at(HWND window, POINT screen_point)
{
    if (!IsWindow(window))
        return -1;
    RECT frame{};
    GetWindowRect(window, &frame);
    // The item rectangles are in window coordinates, so the point is moved by the window's
    // top-left corner: screen (110, 45) on a window at (100, 20) becomes (10, 25).
    POINT p{screen_point.x - frame.left, screen_point.y - frame.top};
    std::vector<RECT> rects = menu_bar_item_rects(window);
    for (size_t i = 0; i < rects.size(); ++i)
        if (PtInRect(&rects[i], p))
            return static_cast<int>(i);
    return -1;
}

void paint_menu_bar(HWND window)
{
    HMENU bar = GetMenu(window);
    if (!IsMenu(bar))
        return;
    // Measured exactly as for hit testing, so index i of rects is item i of the bar.
    std::vector<RECT> rects = menu_bar_item_rects(window);
    HDC dc = GetWindowDC(window);
    HGDIOBJ old_font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < rects.size(); ++i) {
        const menu_item& item = bar->items[i];
        bool greyed = (item.flags & (MF_GRAYED | MF_DISABLED)) != 0;
        SetTextColor(dc, GetSysColor(greyed ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
        DrawTextA(dc, item.text.c_str(), -1, &rects[i], item_format);
    }
    SelectObject(dc, old_font);
    ReleaseDC(window, dc);
}
