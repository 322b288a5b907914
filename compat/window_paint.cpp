/*
 * Keeps each window's pending repaint as one update rectangle plus erase and frame flags, and
 * turns them into WM_NCPAINT, WM_ERASEBKGND and WM_PAINT. InvalidateRect grows the rectangle,
 * while ValidateRect and BeginPaint shrink or clear it. next_window_to_paint walks the calling
 * thread's top-level windows in desktop z-order, each parent before its children, to find the next
 * window whose rectangle is not empty. BeginPaint and EndPaint open and close the device context
 * through the installed drawing-layer functions, and EndPaint marks the painted area as damaged.
 * ScrollWindow moves pixels inside the window surface and invalidates the strips it uncovers.
 */
#include "compat/window_paint.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "compat/message_loop.h"
#include "compat/non_client.h"
#include "compat/paint_scheduler.h"
#include "compat/window_geometry.h"
#include "compat/window_handle.h"
#include "compat/window_placement.h"
#include "compat/window_registry.h"
#include "compat/window_styles.h"
#include "compat/window_surface.h"
#include "compat/window_tree.h"

namespace {

// All null until install_window_dc_functions runs; BeginPaint and EndPaint check each pointer
// before calling it.
window_dc_functions dc_functions;

// client_rect's size with its origin moved to (0, 0): client_rect {4, 24, 204, 124} gives {0, 0,
// 200, 100}.
RECT client_bounds(HWND window)
{
    return RECT{0, 0, rect_width(window->client_rect), rect_height(window->client_rect)};
}

// Shown means this window and every ancestor are visible and its top-level ancestor is not
// minimised; InvalidateRect drops invalidations of any other window.
bool shown(HWND window)
{
    return IsWindowVisible(window) && !IsIconic(GetAncestor(window, GA_ROOT));
}

// Depth-first, the window before its children, children topmost first; a hidden window skips its
// whole subtree. With a filter only that window can be answered, but the search still descends
// through visible windows to reach it. With send_frames a pending frame is painted on the way even
// when the client area has nothing waiting.
HWND search_paint(HWND window, HWND filter, bool send_frames)
{
    if (!IsWindow(window) || !(window->style & WS_VISIBLE))
        return nullptr;
    if (!filter || filter == window) {
        if (window->frame_pending && send_frames) {
            window->frame_pending = false;
            // The flag is cleared before sending so a handler that paints again does not get a
            // second WM_NCPAINT; the handler may destroy the window, hence the check.
            SendMessageA(window, WM_NCPAINT, 1, 0);
            if (!IsWindow(window))
                return nullptr;
        }
        if (!IsRectEmpty(&window->update_rect))
            return window;
    }
    // A copy, because a message sent during the recursion may add or remove children.
    std::vector<HWND> children = window->children;
    for (HWND child : children)
        if (HWND found = search_paint(child, filter, send_frames))
            return found;
    return nullptr;
}

}  // namespace

void install_window_dc_functions(const window_dc_functions& functions)
{
    dc_functions = functions;
}

HWND next_window_to_paint(HWND filter, DWORD thread_id)
{
    // A copy for the same reason: WM_NCPAINT handlers may create, destroy or restack top-level
    // windows.
    std::vector<HWND> top_levels = desktop_window()->children;
    for (HWND top : top_levels) {
        if (!IsWindow(top) || top->thread_id != thread_id || top->minimized)
            continue;
        if (HWND found = search_paint(top, filter, true))
            return found;
    }
    return nullptr;
}

bool paint_waiting(DWORD thread_id)
{
    // The same search with send_frames off, so no message is sent and nothing changes; a window
    // whose only pending work is its frame does not count.
    for (HWND top : desktop_window()->children)
        if (top->thread_id == thread_id && !top->minimized && search_paint(top, nullptr, false))
            return true;
    return false;
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase)
{
    // A null window invalidates the whole client area of every top-level window.
    if (!window) {
        for (HWND top : desktop_window()->children)
            InvalidateRect(top, nullptr, erase);
        return TRUE;
    }
    if (!IsWindow(window))
        return FALSE;
    // A window that is not shown keeps its update area as it is and TRUE is still answered;
    // invalidate_tree in window_placement repaints it once it comes into view.
    if (!shown(window))
        return TRUE;
    RECT bounds = client_bounds(window);
    RECT area = bounds;
    // The rectangle is clipped to the client area and one wholly outside changes nothing: {150,
    // 50, 300, 80} on a 200 by 100 client becomes {150, 50, 200, 80}.
    if (rect && !IntersectRect(&area, rect, &bounds))
        return TRUE;
    // The union with an empty update rectangle is area itself, so the first invalidation sets it
    // and later ones grow the bounding box.
    UnionRect(&window->update_rect, &window->update_rect, &area);
    if (erase)
        window->erase_pending = true;
    return TRUE;
}

BOOL ValidateRect(HWND window, const RECT* rect)
{
    if (!IsWindow(window))
        return FALSE;
    if (!rect) {
        window->update_rect = RECT{};
        window->erase_pending = false;
        return TRUE;
    }
    // The update area is one rectangle: a part is taken off only where it
    // leaves a rectangle; otherwise the rest is painted again, never lost.
    SubtractRect(&window->update_rect, &window->update_rect, rect);
    if (IsRectEmpty(&window->update_rect))
        window->erase_pending = false;
    return TRUE;
}

BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase)
{
    if (!IsWindow(window))
        return FALSE;
    if (rect)
        *rect = window->update_rect;
    // The rectangle is copied even when empty; the answer tells whether anything waits.
    return IsRectEmpty(&window->update_rect) ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND window)
{
    if (!IsWindow(window))
        return FALSE;
    // TRUE with nothing sent when the window is not shown or has nothing waiting.
    if (!shown(window) || IsRectEmpty(&window->update_rect))
        return TRUE;
    if (window->frame_pending) {
        window->frame_pending = false;
        SendMessageA(window, WM_NCPAINT, 1, 0);
        if (!IsWindow(window))
            return FALSE;
    }
    // Sent directly rather than queued; the handler's BeginPaint is what empties the update area.
    SendMessageA(window, WM_PAINT, 0, 0);
    return TRUE;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint)
{
    if (!IsWindow(window) || !paint)
        return nullptr;
    *paint = PAINTSTRUCT{};
    // The area and the erase flag are taken before any message goes out, so invalidations made
    // during WM_ERASEBKGND or the paint itself start a new update area.
    paint->rcPaint = window->update_rect;
    bool erase = window->erase_pending;
    window->update_rect = RECT{};
    window->erase_pending = false;
    paint->hdc = dc_functions.open_paint_dc ? dc_functions.open_paint_dc(window, paint->rcPaint) : nullptr;
    if (erase)
        paint->fErase =
            SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0) ? FALSE : TRUE;
    return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint)
{
    if (!paint)
        return FALSE;
    if (dc_functions.close_paint_dc && paint->hdc)
        dc_functions.close_paint_dc(window, paint->hdc);
    // The painted client rectangle is damaged in the surface so it is composed again; skipped when
    // the window was destroyed while painting.
    if (IsWindow(window))
        damage_window_client(window, paint->rcPaint);
    return TRUE;
}

// Flags take effect in a fixed order (frame, invalidate, validate, children, update), so
// RDW_INVALIDATE | RDW_VALIDATE leaves the given rectangle validated.
BOOL RedrawWindow(HWND window, const RECT* rect, void* region, UINT flags)
{
    if (!IsWindow(window))
        return FALSE;
    if (flags & RDW_FRAME)
        window->frame_pending = true;
    if (flags & RDW_INVALIDATE)
        InvalidateRect(window, rect, (flags & RDW_ERASE) ? TRUE : FALSE);
    if (flags & RDW_VALIDATE)
        ValidateRect(window, rect);
    if (flags & RDW_ALLCHILDREN) {
        std::vector<HWND> children = window->children;
        for (HWND child : children)
            if (IsWindow(child))
                RedrawWindow(child, nullptr, nullptr, flags);
    }
    if (flags & RDW_UPDATENOW)
        UpdateWindow(window);
    return TRUE;
}

BOOL ScrollWindow(HWND window, int dx, int dy, const RECT* rect, const RECT* clip)
{
    if (!IsWindow(window))
        return FALSE;
    RECT area = client_bounds(window);
    if (rect)
        IntersectRect(&area, &area, rect);
    if (clip)
        IntersectRect(&area, &area, clip);
    if (IsRectEmpty(&area))
        return TRUE;
    // Move the pixels inside the surface (client area at its offset).
    pixel_surface surface = window_surface(window);
    // Where the client area sits inside the whole-window surface; area is in client coordinates
    // and is shifted by this offset.
    RECT inside = client_area_of_surface(window);
    int width = rect_width(area), height = rect_height(area);
    // A shift at least as wide or high as the area leaves no pixel inside it, so nothing is copied
    // and the uncovered strips below cover the area.
    if (std::abs(dx) < width && std::abs(dy) < height) {
        int rows = height - std::abs(dy);
        int columns = width - std::abs(dx);
        // For dx = 10 on an area with left 0 and width 100, reading starts at column 0 and writing
        // at column 10, and 90 columns are copied.
        int source_x = inside.left + area.left + std::max(-dx, 0);
        int target_x = inside.left + area.left + std::max(dx, 0);
        auto copy_row = [&](int row) {
            int source_y = inside.top + area.top + std::max(-dy, 0) + row;
            int target_y = inside.top + area.top + std::max(dy, 0) + row;
            std::memmove(surface.row(target_y) + target_x, surface.row(source_y) + source_x,
                         static_cast<size_t>(columns) * sizeof(uint32_t));
        };
        // When moving down, rows are copied bottom-up so each source row is read before it is
        // overwritten; memmove handles the overlap within a row.
        if (dy > 0)
            for (int row = rows - 1; row >= 0; --row)
                copy_row(row);
        else
            for (int row = 0; row < rows; ++row)
                copy_row(row);
        damage_window_client(window, area);
    }
    // The pending update area moves with the pixels.
    if (!IsRectEmpty(&window->update_rect)) {
        // The whole update rectangle moves, then is clipped: {0, 0, 50, 50} scrolled by dy = -20
        // becomes {0, -20, 50, 30}, then {0, 0, 50, 30}.
        OffsetRect(&window->update_rect, dx, dy);
        RECT bounds = client_bounds(window);
        IntersectRect(&window->update_rect, &window->update_rect, &bounds);
    }
    // What the move uncovered is painted again.
    auto uncover = [&](RECT strip) { InvalidateRect(window, &strip, TRUE); };
    // A positive dx uncovers a strip dx wide at the area's left edge, a negative one at its right;
    // dy works the same for top and bottom. Each strip is invalidated with erasing and clipped to
    // the client area.
    if (dx > 0)
        uncover(RECT{area.left, area.top, area.left + dx, area.bottom});
    if (dx < 0)
        uncover(RECT{area.right + dx, area.top, area.right, area.bottom});
    if (dy > 0)
        uncover(RECT{area.left, area.top, area.right, area.top + dy});
    if (dy < 0)
        uncover(RECT{area.left, area.bottom + dy, area.right, area.bottom});
    // Only a scroll without a rect moves the children, even when a clip is given; each goes
    // through apply_window_rect, which sends it WM_MOVE.
    if (!rect) {
        std::vector<HWND> children = window->children;
        for (HWND child : children) {
            if (!IsWindow(child))
                continue;
            RECT moved = child->window_rect;
            OffsetRect(&moved, dx, dy);
            apply_window_rect(child, moved, SIZE_RESTORED);
        }
    }
    return TRUE;
}
