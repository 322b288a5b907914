#include "compat/menu_bar.h"

#include <cctype>

#include "compat/menu_object.h"
#include "compat/menus.h"
#include "compat/window_handle.h"
#include "compat/window_messages.h"
#include "compat/window_placement.h"
#include "compat/window_styles.h"
#include "compat/window_tree.h"


namespace {

// Lays the frame out again for a bar that came, went or changed.
void frame_changed(HWND window)
{
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // A bar that shrank the client area leaves no waiting update outside it,
    // where a paint would write past the client's pixels.
    if (IsWindow(window)) {
        RECT bounds{0, 0, rect_width(window->client_rect), rect_height(window->client_rect)};
        IntersectRect(&window->update_rect, &window->update_rect, &bounds);
    }
}

}  // namespace

HMENU GetMenu(HWND window)
{
    if (!IsWindow(window) || (window->style & WS_CHILD))
        return nullptr;
    return reinterpret_cast<HMENU>(window->id);
}

BOOL SetMenu(HWND window, HMENU menu)
{
    if (!IsWindow(window) || (window->style & WS_CHILD))
        return FALSE;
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
    if (!IsMenu(bar) || character == 0 || character > 0xFF)
        return -1;
    char wanted = static_cast<char>(std::toupper(static_cast<int>(character)));
    for (size_t i = 0; i < bar->items.size(); ++i)
        if (menu_mnemonic(bar->items[i].text.c_str()) == wanted)
            return static_cast<int>(i);
    return -1;
}
