/*
 * Keeps each window's rectangle, z-order place and visibility, and sends the messages that follow
 * from a change. apply_window_rect is the common path for moving or sizing: SetWindowPos,
 * ShowWindow and SetWindowPlacement reach it. It resizes the surface, invalidates, damages the
 * frame, tells the presenter about top-level windows, and sends WM_SIZE and WM_MOVE. Visibility
 * changes through make_visible and make_hidden, and a minimised or maximised window keeps its
 * restored rectangle in normal_rect. Screen positions of child windows are derived by walking up
 * the parents and adding each client origin.
 */
#include "compat/window_placement.h"

#include <algorithm>

#include "compat/input_focus.h"
#include "compat/message_loop.h"
#include "compat/non_client.h"
#include "compat/presenter.h"
#include "compat/system_metrics.h"
#include "compat/window_geometry.h"
#include "compat/window_handle.h"
#include "compat/window_paint.h"
#include "compat/window_registry.h"
#include "compat/window_styles.h"
#include "compat/window_surface.h"
#include "compat/window_tree.h"

namespace {

// WM_SIZE's lParam: client width in the low word and height in the high, each cut to 16 bits.
LPARAM size_lparam(HWND window)
{
    return MAKELPARAM(static_cast<WORD>(rect_width(window->client_rect)),
                      static_cast<WORD>(rect_height(window->client_rect)));
}

// WM_MOVE's lParam: the client area's top-left in the parent's client coordinates, the window
// origin plus the client offset.
LPARAM client_position_lparam(HWND window)
{
    return point_lparam(window->window_rect.left + window->client_rect.left,
                        window->window_rect.top + window->client_rect.top);
}

bool shown_on_screen(HWND window)
{
    return IsWindowVisible(window) && !IsIconic(GetAncestor(window, GA_ROOT));
}

// Marks a top-level window's whole frame for composing again.
void damage_whole(HWND window)
{
    // The whole window rectangle in window coordinates, non-client area included.
    damage_window_area(window, RECT{0, 0, rect_width(window->window_rect), rect_height(window->window_rect)});
}

// A window that comes into view paints whole, and so do its visible children,
// whose invalidations were dropped while it was hidden.
void invalidate_tree(HWND window)
{
    // Hidden windows and everything under them are skipped; a hidden child is repainted when it is
    // shown itself.
    if (!(window->style & WS_VISIBLE))
        return;
    // Both the frame and the client area are marked, and the client area is marked for erasing.
    window->frame_pending = true;
    InvalidateRect(window, nullptr, TRUE);
    for (HWND child : window->children)
        invalidate_tree(child);
}

void make_visible(HWND window)
{
    if (window->style & WS_VISIBLE)
        return;
    // WM_SHOWWINDOW goes out before the style bit changes, so the handler still sees the window
    // hidden; the handler may destroy it.
    SendMessageA(window, WM_SHOWWINDOW, TRUE, 0);
    if (!IsWindow(window))
        return;
    window->style |= WS_VISIBLE;
    // Only after the bit is set, because invalidate_tree returns at once for a window without
    // WS_VISIBLE.
    invalidate_tree(window);
    damage_whole(window);
    if (is_top_level(window))
        current_presenter().window_changed(window);
}

void make_hidden(HWND window, bool notify)
{
    if (!(window->style & WS_VISIBLE))
        return;
    // SetWindowPos passes false, so SWP_HIDEWINDOW hides without WM_SHOWWINDOW.
    if (notify) {
        SendMessageA(window, WM_SHOWWINDOW, FALSE, 0);
        if (!IsWindow(window))
            return;
    }
    window->style &= ~WS_VISIBLE;
    // A child's old place is invalidated in its parent so the parent paints over it; a top-level
    // window is reported to the presenter instead.
    if (window->style & WS_CHILD)
        uncover_parent_area(window, window->window_rect);
    else
        current_presenter().window_changed(window);
    forget_input_window(window, false);
}

// Owned windows stay above their owner.
void raise_owned_windows(HWND owner)
{
    // Each window owned by owner that sits below it in the desktop list is moved to just above it,
    // then its own owned windows are handled the same way; owned windows already above their owner
    // stay where they are.
    std::vector<HWND>& top_levels = desktop_window()->children;
    std::vector<HWND> owned;
    for (HWND window : top_levels)
        if (window->owner == owner)
            owned.push_back(window);
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
        HWND window = *it;
        auto at_owner = std::find(top_levels.begin(), top_levels.end(), owner);
        auto at_window = std::find(top_levels.begin(), top_levels.end(), window);
        if (at_window > at_owner) {
            top_levels.erase(at_window);
            top_levels.insert(std::find(top_levels.begin(), top_levels.end(), owner), window);
        }
        raise_owned_windows(window);
    }
}

// Topmost child of parent whose window rectangle holds the screen point, or null when the point is
// outside parent's client area or over no child. It looks one level deep; WindowFromPoint loops to
// descend.
HWND child_at(HWND parent, POINT screen_point, UINT skip)
{
    POINT origin = client_origin_on_screen(parent);
    RECT client{origin.x, origin.y, origin.x + rect_width(parent->client_rect),
                origin.y + rect_height(parent->client_rect)};
    if (!PtInRect(&client, screen_point))
        return nullptr;
    for (HWND child : parent->children) {
        if ((skip & CWP_SKIPINVISIBLE) && !(child->style & WS_VISIBLE))
            continue;
        if ((skip & CWP_SKIPDISABLED) && (child->style & WS_DISABLED))
            continue;
        RECT rect = window_rect_on_screen(child);
        if (PtInRect(&rect, screen_point))
            return child;
    }
    return nullptr;
}

}  // namespace

POINT window_origin_on_screen(HWND window)
{
    // A top-level window's rectangle is already in screen coordinates; a child's is offset by its
    // parent's client origin, recursing upward. A top-level parent at (100, 50) with client offset
    // (4, 24) puts a child at (10, 10) on (114, 84).
    if (is_top_level(window) || !window->parent)
        return POINT{window->window_rect.left, window->window_rect.top};
    POINT parent = client_origin_on_screen(window->parent);
    return POINT{parent.x + window->window_rect.left, parent.y + window->window_rect.top};
}

POINT client_origin_on_screen(HWND window)
{
    // The desktop's client origin is the screen's (0, 0), which ends the recursion.
    if (window == desktop_window())
        return POINT{};
    POINT origin = window_origin_on_screen(window);
    return POINT{origin.x + window->client_rect.left, origin.y + window->client_rect.top};
}

RECT window_rect_on_screen(HWND window)
{
    POINT origin = window_origin_on_screen(window);
    return RECT{origin.x, origin.y, origin.x + rect_width(window->window_rect),
                origin.y + rect_height(window->window_rect)};
}

MINMAXINFO min_max_info(HWND window)
{
    MINMAXINFO info;
    // The defaults are set before sending, so fields the handler leaves alone keep them.
    info.ptMaxSize = POINT{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    info.ptMaxPosition = POINT{0, 0};
    info.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    info.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    SendMessageA(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return info;
}

void uncover_parent_area(HWND child, const RECT& rect_in_parent)
{
    HWND parent = child->parent;
    // Nothing is invalidated for top-level windows; for them the callers tell the presenter
    // instead.
    if (!parent || parent == desktop_window())
        return;
    InvalidateRect(parent, &rect_in_parent, TRUE);
}

void apply_window_rect(HWND window, const RECT& rect, WPARAM size_kind)
{
    RECT old = window->window_rect;
    RECT old_client = window->client_rect;
    bool moved = rect.left != old.left || rect.top != old.top;
    bool sized = rect_width(rect) != rect_width(old) || rect_height(rect) != rect_height(old);
    // Returns when neither origin nor size changes, so no message is sent then, whatever size_kind
    // is.
    if (!moved && !sized)
        return;
    window->window_rect = rect;
    // Its answer is used as whether the client size changed.
    bool client_sized = update_client_rect(window);
    // The client area also moves, without the window moving, when the frame shifts the client
    // offset.
    bool client_moved =
        moved || window->client_rect.left != old_client.left || window->client_rect.top != old_client.top;
    // Only a size change reallocates the surface and repaints everything, frame included; a pure
    // move keeps the pixels.
    if (sized) {
        window->surface.resize(rect_width(rect), rect_height(rect));
        window->frame_pending = true;
        InvalidateRect(window, nullptr, TRUE);
    }
    if (window->style & WS_VISIBLE) {
        if (window->style & WS_CHILD) {
            // A visible child invalidates its old place in the parent and damages its whole new
            // rectangle.
            uncover_parent_area(window, old);
            damage_window_area(window, RECT{0, 0, rect_width(rect), rect_height(rect)});
        } else {
            current_presenter().window_changed(window);
            damage_whole(window);
        }
    }
    // WM_SIZE goes out when the client size changed or for any kind other than SIZE_RESTORED; a
    // maximised window moved by SetWindowPos therefore gets SIZE_MAXIMIZED even when only its
    // origin changed.
    if (client_sized || size_kind != SIZE_RESTORED)
        SendMessageA(window, WM_SIZE, size_kind, size_lparam(window));
    // The WM_SIZE handler may destroy the window, hence the check before WM_MOVE.
    if (client_moved && IsWindow(window))
        SendMessageA(window, WM_MOVE, 0, client_position_lparam(window));
}

void restack_window(HWND window, HWND insert_after)
{
    std::vector<HWND>& siblings = window->parent->children;
    // Taken out first so it is never listed twice. HWND_TOPMOST marks it and puts it first;
    // HWND_NOTOPMOST clears the mark and puts it first among unmarked siblings. HWND_TOP puts it
    // first in its own band, HWND_BOTTOM last, and a sibling handle just below that sibling, or
    // last when the handle is not a sibling.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    auto first_plain = [&] {
        auto at = siblings.begin();
        while (at != siblings.end() && ((*at)->ex_style & WS_EX_TOPMOST))
            ++at;
        return at;
    };
    if (insert_after == HWND_TOPMOST) {
        window->ex_style |= WS_EX_TOPMOST;
        siblings.insert(siblings.begin(), window);
    } else if (insert_after == HWND_NOTOPMOST) {
        window->ex_style &= ~WS_EX_TOPMOST;
        siblings.insert(first_plain(), window);
    } else if (insert_after == HWND_TOP) {
        siblings.insert((window->ex_style & WS_EX_TOPMOST) ? siblings.begin() : first_plain(), window);
    } else if (insert_after == HWND_BOTTOM) {
        siblings.push_back(window);
    } else {
        auto at = std::find(siblings.begin(), siblings.end(), insert_after);
        siblings.insert(at == siblings.end() ? siblings.end() : at + 1, window);
    }
    // Restacking a top-level window pulls its owned windows above it and tells the presenter; a
    // visible child damages its own area so the composed frame shows the new overlap.
    if (is_top_level(window)) {
        raise_owned_windows(window);
        current_presenter().window_changed(window);
    } else if (window->style & WS_VISIBLE) {
        damage_window_area(window,
                           RECT{0, 0, rect_width(window->window_rect), rect_height(window->window_rect)});
    }
}

BOOL SetWindowPos(HWND window, HWND insert_after, int x, int y, int width, int height, UINT flags)
{
    if (!IsWindow(window))
        return FALSE;
    // Steps run in a fixed order: hide, restack, frame change, move and size, show, activate.
    if (flags & SWP_HIDEWINDOW)
        make_hidden(window, false);
    if (!IsWindow(window))
        return FALSE;
    if (!(flags & SWP_NOZORDER))
        restack_window(window, insert_after);
    RECT rect = window->window_rect;
    if (!(flags & SWP_NOMOVE))
        OffsetRect(&rect, x - rect.left, y - rect.top);
    if (!(flags & SWP_NOSIZE)) {
        rect.right = rect.left + std::max(width, 0);
        rect.bottom = rect.top + std::max(height, 0);
    }
    if (flags & SWP_FRAMECHANGED) {
        // The client rectangle is recomputed for the current window rectangle first, so WM_SIZE
        // may go out here; apply_window_rect sends another only if the new rectangle changes the
        // client size again.
        bool client_sized = update_client_rect(window);
        window->frame_pending = true;
        if (client_sized) {
            InvalidateRect(window, nullptr, TRUE);
            SendMessageA(window, WM_SIZE, SIZE_RESTORED, size_lparam(window));
        }
        if (!IsWindow(window))
            return FALSE;
    }
    apply_window_rect(window, rect, window->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED);
    if (!IsWindow(window))
        return FALSE;
    if (flags & SWP_SHOWWINDOW) {
        // The bit is cleared first so make_visible always runs in full, sending WM_SHOWWINDOW,
        // repainting the tree and telling the presenter, even for a window already visible.
        window->style &= ~WS_VISIBLE;
        make_visible(window);
    }
    if (IsWindow(window) && !(flags & SWP_NOACTIVATE) && is_top_level(window) && (window->style & WS_VISIBLE))
        SetActiveWindow(window);
    return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint)
{
    // No z-order change and no activation.
    return SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL BringWindowToTop(HWND window)
{
    // The zero position and size are ignored because of SWP_NOMOVE | SWP_NOSIZE; a visible
    // top-level window is also activated.
    return SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL ShowWindow(HWND window, int command)
{
    if (!IsWindow(window))
        return FALSE;
    BOOL was_visible = (window->style & WS_VISIBLE) ? TRUE : FALSE;
    bool activate = false;
    switch (command) {
    case SW_HIDE: make_hidden(window, true); return was_visible;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        if (!window->minimized) {
            // normal_rect is saved only when leaving the restored state, so minimising a maximised
            // window keeps the rectangle from before the maximise. The window rectangle itself is
            // not changed.
            if (!window->maximized)
                window->normal_rect = window->window_rect;
            window->minimized = true;
            make_visible(window);
            // Told even when make_visible returned early because the window was already visible.
            if (IsWindow(window) && is_top_level(window))
                current_presenter().window_changed(window);
            if (IsWindow(window))
                SendMessageA(window, WM_SIZE, SIZE_MINIMIZED, 0);
            if (IsWindow(window))
                forget_input_window(window, false);
        } else {
            make_visible(window);
        }
        return was_visible;
    case SW_SHOWMAXIMIZED: {
        // A maximised child fills its parent's client area and a top-level window fills the
        // screen. It is made visible before resizing, so the resize damages and notifies as for a
        // visible window.
        if (!window->maximized && !window->minimized)
            window->normal_rect = window->window_rect;
        window->minimized = false;
        window->maximized = true;
        RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        if (window->style & WS_CHILD)
            GetClientRect(window->parent, &area);
        make_visible(window);
        if (IsWindow(window))
            apply_window_rect(window, area, SIZE_MAXIMIZED);
        activate = true;
        break;
    }
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
    case SW_RESTORE:
    case SW_SHOWNOACTIVATE:
        // Minimising leaves window_rect as it was, so apply_window_rect usually returns early when
        // restoring from minimised. WM_SIZE with SIZE_RESTORED is therefore sent explicitly, and
        // the tree is repainted whole because invalidations were dropped while minimised.
        if (window->minimized || window->maximized) {
            bool was_minimized = window->minimized;
            window->minimized = false;
            window->maximized = false;
            apply_window_rect(window, window->normal_rect, SIZE_RESTORED);
            if (IsWindow(window) && was_minimized && is_top_level(window)) {
                current_presenter().window_changed(window);
                invalidate_tree(window);
            }
            if (IsWindow(window) && was_minimized)
                SendMessageA(window, WM_SIZE, SIZE_RESTORED, size_lparam(window));
        }
        if (IsWindow(window))
            make_visible(window);
        activate = command != SW_SHOWNOACTIVATE;
        break;
    case SW_SHOW:
        make_visible(window);
        activate = true;
        break;
    case SW_SHOWNA: make_visible(window); break;
    // An unknown command changes nothing.
    default: return was_visible;
    }
    if (activate && IsWindow(window) && is_top_level(window))
        SetActiveWindow(window);
    return was_visible;
}

BOOL IsWindowVisible(HWND window)
{
    if (!IsWindow(window))
        return FALSE;
    // Walks up to the desktop without consulting the desktop's own style.
    for (HWND at = window; at && at != desktop_window(); at = at->parent)
        if (!(at->style & WS_VISIBLE))
            return FALSE;
    return TRUE;
}

BOOL IsIconic(HWND window)
{
    return IsWindow(window) && window->minimized;
}

BOOL IsZoomed(HWND window)
{
    return IsWindow(window) && window->maximized;
}

BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement)
{
    if (!IsWindow(window) || !placement)
        return FALSE;
    *placement = WINDOWPLACEMENT{};
    placement->showCmd = !(window->style & WS_VISIBLE) ? SW_HIDE
                         : window->minimized           ? SW_SHOWMINIMIZED
                         : window->maximized           ? SW_SHOWMAXIMIZED
                                                       : SW_SHOWNORMAL;
    // Minimised and maximised positions are not kept, so (-1, -1) is answered for both.
    placement->ptMinPosition = POINT{-1, -1};
    placement->ptMaxPosition = POINT{-1, -1};
    placement->rcNormalPosition =
        (window->minimized || window->maximized) ? window->normal_rect : window->window_rect;
    return TRUE;
}

BOOL SetWindowPlacement(HWND window, const WINDOWPLACEMENT* placement)
{
    if (!IsWindow(window) || !placement)
        return FALSE;
    // While minimised or maximised only the remembered rectangle changes; it takes effect when
    // ShowWindow restores the window.
    if (window->minimized || window->maximized)
        window->normal_rect = placement->rcNormalPosition;
    else
        apply_window_rect(window, placement->rcNormalPosition, SIZE_RESTORED);
    if (IsWindow(window))
        ShowWindow(window, static_cast<int>(placement->showCmd));
    // The answer tells whether the window survived the messages sent.
    return IsWindow(window);
}

BOOL GetWindowRect(HWND window, RECT* rect)
{
    if (!rect || (!IsWindow(window) && window != desktop_window()))
        return FALSE;
    // The desktop is answered as the whole screen.
    if (window == desktop_window())
        *rect = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    else
        *rect = window_rect_on_screen(window);
    return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect)
{
    if (!rect || (!IsWindow(window) && window != desktop_window()))
        return FALSE;
    if (window == desktop_window())
        return GetWindowRect(window, rect);
    *rect = RECT{0, 0, rect_width(window->client_rect), rect_height(window->client_rect)};
    return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point)
{
    if (!IsWindow(window) || !point)
        return FALSE;
    POINT origin = client_origin_on_screen(window);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point)
{
    if (!IsWindow(window) || !point)
        return FALSE;
    POINT origin = client_origin_on_screen(window);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count)
{
    // A null window or the desktop stands for the screen, origin (0, 0). Mapping from a client
    // origin at (114, 84) to the screen gives dx 114 and dy 84, answered as 114 | (84 << 16).
    POINT from_origin = from && from != desktop_window() ? client_origin_on_screen(from) : POINT{};
    POINT to_origin = to && to != desktop_window() ? client_origin_on_screen(to) : POINT{};
    int dx = from_origin.x - to_origin.x;
    int dy = from_origin.y - to_origin.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return static_cast<int>(MAKELPARAM(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

HWND WindowFromPoint(POINT screen_point)
{
    // Top-level windows are tried topmost first. The first shown one holding the point wins, and
    // the descent stops at a hidden or disabled child, answering its parent.
    for (HWND top : desktop_window()->children) {
        if (!shown_on_screen(top))
            continue;
        RECT rect = top->window_rect;
        if (!PtInRect(&rect, screen_point))
            continue;
        HWND found = top;
        while (HWND child = child_at(found, screen_point, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED))
            found = child;
        return found;
    }
    return nullptr;
}

HWND ChildWindowFromPointEx(HWND parent, POINT client_point, UINT flags)
{
    if (!IsWindow(parent))
        return nullptr;
    POINT screen = client_point;
    ClientToScreen(parent, &screen);
    RECT client{0, 0, rect_width(parent->client_rect), rect_height(parent->client_rect)};
    // The point is checked in client coordinates here; child_at checks the screen point again
    // against the client area before looking at children.
    if (!PtInRect(&client, client_point))
        return nullptr;
    HWND child = child_at(parent, screen, flags);
    return child ? child : parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT client_point)
{
    return ChildWindowFromPointEx(parent, client_point, CWP_ALL);
}
