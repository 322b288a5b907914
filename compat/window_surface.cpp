/*
 * Turns drawing into shown frames. Drawing marks damage in a window's own coordinates, which
 * damage_window_area moves into its top-level window's coordinates, clips to the window and to
 * every ancestor's client area, and merges into one rectangle on the top-level window.
 * present_windows takes each visible, non-minimized top-level window's damage, composes that area
 * from the window and its visible children into the presenter's frame target, and asks the
 * presenter to show it. Each entry point checks IsWindow, so stale handles are ignored.
 */
#include "compat/window_surface.h"

#include <cstring>
#include <vector>

#include "compat/presenter.h"
#include "compat/window_geometry.h"
#include "compat/window_handle.h"
#include "compat/window_placement.h"
#include "compat/window_registry.h"
#include "compat/window_styles.h"
#include "compat/window_tree.h"

namespace {

// Copies the rows of area from a surface whose top-left sits at from_origin in target coordinates;
// area must lie inside both. Example: area {10,5,30,8} with origin (4,2) copies 20 pixels per row
// into target rows 5 to 7, from source rows 3 to 5 starting at column 6.
void copy_area(const pixel_surface& from, POINT from_origin, const pixel_surface& to, const RECT& area)
{
    size_t bytes = static_cast<size_t>(rect_width(area)) * sizeof(uint32_t);
    for (LONG y = area.top; y < area.bottom; ++y)
        std::memcpy(to.row(y) + area.left, from.row(y - from_origin.y) + (area.left - from_origin.x), bytes);
}

// Draws a window and its visible children into the frame; origin and clip in
// the top-level window's coordinates.
void compose_tree(HWND window, POINT origin, const RECT& clip, const pixel_surface& target)
{
    // The whole surface, non-client area included, placed at origin.
    RECT bounds{origin.x, origin.y, origin.x + window->surface.width(), origin.y + window->surface.height()};
    RECT area;
    if (!IntersectRect(&area, &bounds, &clip))
        return;
    pixel_surface own = window->surface.surface();
    copy_area(own, origin, target, area);
    // Children show only inside the parent's client area and inside what the parent itself drew,
    // so the recursion narrows the clip at each level.
    RECT client = window->client_rect;
    OffsetRect(&client, origin.x, origin.y);
    RECT child_clip;
    if (!IntersectRect(&child_clip, &client, &area))
        return;
    // Children are walked from the back of the vector to the front; the front is the top of the
    // z-order, so it is drawn last and ends up on top.
    for (auto it = window->children.rbegin(); it != window->children.rend(); ++it) {
        HWND child = *it;
        if (!(child->style & WS_VISIBLE))
            continue;
        // A child's window_rect is relative to its parent's client area, so its origin is the
        // parent's client corner plus that offset.
        compose_tree(child, POINT{client.left + child->window_rect.left, client.top + child->window_rect.top},
                     child_clip, target);
    }
}

}  // namespace

pixel_surface window_surface(HWND window)
{
    if (!IsWindow(window))
        return pixel_surface{};
    return window->surface.surface();
}

RECT client_area_of_surface(HWND window)
{
    if (!IsWindow(window))
        return RECT{};
    return window->client_rect;
}

void damage_window_area(HWND window, const RECT& area)
{
    if (!IsWindow(window) || IsRectEmpty(&area))
        return;
    // Damage is kept on the root window, so everything is converted into its coordinates.
    HWND top = GetAncestor(window, GA_ROOT);
    POINT origin = window_origin_on_screen(window);
    POINT top_origin = window_origin_on_screen(top);
    RECT damaged = area;
    OffsetRect(&damaged, origin.x - top_origin.x, origin.y - top_origin.y);
    // The window's own rectangle in root coordinates; damage outside the window is dropped.
    RECT own{origin.x - top_origin.x, origin.y - top_origin.y, 0, 0};
    own.right = own.left + rect_width(window->window_rect);
    own.bottom = own.top + rect_height(window->window_rect);
    if (!IntersectRect(&damaged, &damaged, &own))
        return;
    // Children show only inside their ancestors' client areas.
    for (HWND at = window; at != top; at = at->parent) {
        // Any hidden window on the path up to the root hides the whole area, so nothing is
        // recorded.
        if (!(at->style & WS_VISIBLE))
            return;
        HWND parent = at->parent;
        POINT parent_client = client_origin_on_screen(parent);
        RECT client{parent_client.x - top_origin.x, parent_client.y - top_origin.y, 0, 0};
        client.right = client.left + rect_width(parent->client_rect);
        client.bottom = client.top + rect_height(parent->client_rect);
        if (!IntersectRect(&damaged, &damaged, &client))
            return;
    }
    // One bounding rectangle accumulates: {0,0,10,10} and then {100,100,110,110} give
    // {0,0,110,110}, so two distant changes recompose everything between them.
    UnionRect(&top->damage, &top->damage, &damaged);
}

void damage_window_client(HWND window, const RECT& area)
{
    if (!IsWindow(window))
        return;
    RECT moved = area;
    // Client coordinates become window coordinates by the client rectangle's offset, then are
    // clipped to the client area.
    OffsetRect(&moved, window->client_rect.left, window->client_rect.top);
    RECT client = window->client_rect;
    if (IntersectRect(&moved, &moved, &client))
        damage_window_area(window, moved);
}

void compose_window(HWND top, const RECT& area)
{
    if (!IsWindow(top))
        return;
    // frame_target may create the native window and resize its frame image to the window's current
    // size.
    pixel_surface target = current_presenter().frame_target(top);
    RECT bounds{0, 0, target.width, target.height};
    RECT clip;
    if (!target.pixels || !IntersectRect(&clip, &area, &bounds))
        return;
    compose_tree(top, POINT{}, clip, target);
}

void present_windows()
{
    // A copy, because composing and presenting can change the desktop's list of children.
    std::vector<HWND> top_levels = desktop_window()->children;
    for (HWND top : top_levels) {
        if (!IsWindow(top) || IsRectEmpty(&top->damage))
            continue;
        if (!(top->style & WS_VISIBLE) || top->minimized)
            continue;
        RECT area = top->damage;
        // Cleared before composing, so damage added while composing or presenting waits for the
        // next call instead of being lost.
        top->damage = RECT{};
        compose_window(top, area);
        current_presenter().present(top, area);
        ++window_presents();
    }
}

long long& window_presents()
{
    static long long count = 0;
    return count;
}

pixel_surface window_frame(HWND top)
{
    if (!IsWindow(top))
        return pixel_surface{};
    // Returns the presenter's current frame, creating it if needed, without composing anything
    // new.
    return current_presenter().frame_target(top);
}
