/*
 * Derives a window's frame geometry from its style bits and the system metrics, then uses it to
 * place the client rectangle, answer hit tests and paint the area around the client. border_width
 * and caption_height are the two measures that every public function builds on. update_client_rect
 * must run after the window's size, styles or menu change, because scroll_bar_rect,
 * non_client_hit_test and paint_non_client read client_rect as it stands. Rectangles here are in
 * window coordinates, with the origin at the window's top-left corner; only the point given to the
 * hit test is in screen coordinates.
 */
#include "compat/non_client.h"

#include <algorithm>

#include "compat/caption.h"
#include "compat/scroll_bar_layout.h"
#include "compat/scroll_bars.h"
#include "compat/surface_paint.h"
#include "compat/system_metrics.h"
#include "compat/window_handle.h"
#include "compat/window_messages.h"
#include "compat/window_placement.h"
#include "compat/window_styles.h"
#include "compat/window_surface.h"

namespace {

bool has_menu_band(HWND window)
{
    // A top-level window with a nonzero id is treated as having a menu band; a child window never
    // has one.
    return !(window->style & WS_CHILD) && window->id != 0;
}

int border_width(DWORD style, DWORD ex_style)
{
    int width = 0;
    // Only one frame style counts, in priority order: thick frame, then dialog frame, then plain
    // border. The edges then add on top, so WS_THICKFRAME with WS_EX_CLIENTEDGE gives SM_CXFRAME
    // plus SM_CXEDGE, and a static edge adds one more pixel.
    if (style & WS_THICKFRAME)
        width = GetSystemMetrics(SM_CXFRAME);
    else if ((style & WS_DLGFRAME) || (ex_style & WS_EX_DLGMODALFRAME))
        width = GetSystemMetrics(SM_CXDLGFRAME);
    else if (style & WS_BORDER)
        width = GetSystemMetrics(SM_CXBORDER);
    if (ex_style & WS_EX_CLIENTEDGE)
        width += GetSystemMetrics(SM_CXEDGE);
    if (ex_style & WS_EX_STATICEDGE)
        width += 1;
    return width;
}

int caption_height(DWORD style, DWORD ex_style)
{
    // WS_CAPTION is WS_BORDER together with WS_DLGFRAME, so both bits must be set; a window with
    // only WS_BORDER has no caption.
    if ((style & WS_CAPTION) != WS_CAPTION)
        return 0;
    return GetSystemMetrics((ex_style & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
}

}  // namespace

RECT frame_insets(DWORD style, DWORD ex_style, bool menu)
{
    int border = border_width(style, ex_style);
    // The horizontal frame measure serves all four sides, top and bottom included.
    RECT insets{border, border, border, border};
    // The caption, and then the menu band, are stacked on top under the border.
    insets.top += caption_height(style, ex_style);
    if (menu)
        insets.top += GetSystemMetrics(SM_CYMENU);
    return insets;
}

RECT decoration_insets(HWND window)
{
    if ((window->style & WS_CAPTION) != WS_CAPTION)
        return RECT{};
    // Client and static edges are left out of the measure here, so only the frame style itself
    // counts.
    int border = border_width(window->style, window->ex_style & ~(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE));
    return RECT{border, border + caption_height(window->style, window->ex_style), border, border};
}

RECT caption_rect(HWND window)
{
    int caption = caption_height(window->style, window->ex_style);
    if (!caption)
        return RECT{};
    int border = border_width(window->style, window->ex_style);
    // The bottom stops one pixel short of the caption height, leaving out the line that
    // paint_non_client fills with the frame colour.
    RECT band{border, border, rect_width(window->window_rect) - border, border + caption - 1};
    // A window narrower than its two borders gets an empty band instead of an inverted one.
    if (band.right < band.left)
        band.right = band.left;
    return band;
}

bool update_client_rect(HWND window)
{
    RECT insets = frame_insets(window->style, window->ex_style, has_menu_band(window));
    LONG width = rect_width(window->window_rect);
    LONG height = rect_height(window->window_rect);
    RECT client{insets.left, insets.top, width - insets.right, height - insets.bottom};
    if (window->style & WS_VSCROLL)
        client.right -= GetSystemMetrics(SM_CXVSCROLL);
    if (window->style & WS_HSCROLL)
        client.bottom -= GetSystemMetrics(SM_CYHSCROLL);
    // The clamps keep the client size at zero or more when the frame and scroll bars take more
    // room than the window has. For example, a 20-pixel-wide window with 8-pixel borders and a
    // vertical scroll bar would otherwise have a negative width.
    client.right = std::max(client.right, client.left);
    client.bottom = std::max(client.bottom, client.top);
    // Only width and height are compared, so a client rectangle that moves without resizing
    // answers false.
    bool changed = rect_width(client) != rect_width(window->client_rect) ||
                   rect_height(client) != rect_height(window->client_rect);
    window->client_rect = client;
    // A waiting update never reaches past a client area that shrank: the
    // paint rectangle is where the program draws into the client's pixels.
    if (changed) {
        RECT bounds{0, 0, rect_width(client), rect_height(client)};
        // The update rectangle is in client coordinates, so it is clipped to 0, 0 through the new
        // width and height.
        IntersectRect(&window->update_rect, &window->update_rect, &bounds);
    }
    return changed;
}

RECT scroll_bar_rect(HWND window, int bar)
{
    // The scroll bars sit just right of and just below the client rectangle, because
    // update_client_rect took their room out of the client.
    const RECT& c = window->client_rect;
    if (bar == SB_VERT && (window->style & WS_VSCROLL))
        return RECT{c.right, c.top, c.right + GetSystemMetrics(SM_CXVSCROLL), c.bottom};
    if (bar == SB_HORZ && (window->style & WS_HSCROLL))
        return RECT{c.left, c.bottom, c.right, c.bottom + GetSystemMetrics(SM_CYHSCROLL)};
    return RECT{};
}

LRESULT non_client_hit_test(HWND window, POINT screen_point)
{
    RECT window_rect;
    GetWindowRect(window, &window_rect);
    if (!PtInRect(&window_rect, screen_point))
        return HTNOWHERE;
    // client_rect is in window coordinates, so the screen point is moved into the same space
    // first.
    POINT p{screen_point.x - window_rect.left, screen_point.y - window_rect.top};
    if (PtInRect(&window->client_rect, p))
        return HTCLIENT;
    RECT vertical = scroll_bar_rect(window, SB_VERT);
    if (PtInRect(&vertical, p))
        return HTVSCROLL;
    RECT horizontal = scroll_bar_rect(window, SB_HORZ);
    if (PtInRect(&horizontal, p))
        return HTHSCROLL;
    int border = border_width(window->style, window->ex_style);
    int caption = caption_height(window->style, window->ex_style);
    LONG width = rect_width(window_rect);
    LONG height = rect_height(window_rect);
    // With a border of 0, no point lies in the border, and the tests fall through to the caption
    // and menu band.
    bool in_border = p.x < border || p.y < border || p.x >= width - border || p.y >= height - border;
    if (in_border) {
        // Only a thick frame answers the sizing codes; any other border is just HTBORDER.
        if (!(window->style & WS_THICKFRAME))
            return HTBORDER;
        bool left = p.x < border, right = p.x >= width - border;
        bool top = p.y < border, bottom = p.y >= height - border;
        // A point in both the top and left strips gives HTTOPLEFT. Top is tested before bottom, so
        // in a window shorter than two borders the top wins.
        if (top)
            return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
        if (bottom)
            return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
        return left ? HTLEFT : HTRIGHT;
    }
    // The caption boxes are asked first; the rest of the band is HTCAPTION.
    if (caption && p.y < border + caption) {
        LRESULT box = caption_box_at(window, p);
        return box != HTNOWHERE ? box : HTCAPTION;
    }
    // The menu band lies between the caption and the top of the client area.
    if (has_menu_band(window) && p.y < window->client_rect.top)
        return HTMENU;
    return HTBORDER;
}

void paint_non_client(HWND window)
{
    pixel_surface surface = window_surface(window);
    RECT whole{0, 0, surface.width, surface.height};
    int border = border_width(window->style, window->ex_style);
    // Every border strip is filled with the face colour; a window with WS_BORDER, which includes
    // any captioned window, then gets a one-pixel dark outline drawn over it.
    if (border > 0) {
        fill_surface_rect(surface, RECT{0, 0, whole.right, border}, face_colour_pixel);
        fill_surface_rect(surface, RECT{0, 0, border, whole.bottom}, face_colour_pixel);
        fill_surface_rect(surface, RECT{whole.right - border, 0, whole.right, whole.bottom},
                          face_colour_pixel);
        fill_surface_rect(surface, RECT{0, whole.bottom - border, whole.right, whole.bottom},
                          face_colour_pixel);
        if (window->style & WS_BORDER) {
            fill_surface_rect(surface, RECT{0, 0, whole.right, 1}, dark_colour_pixel);
            fill_surface_rect(surface, RECT{0, 0, 1, whole.bottom}, dark_colour_pixel);
            fill_surface_rect(surface, RECT{whole.right - 1, 0, whole.right, whole.bottom},
                              dark_colour_pixel);
            fill_surface_rect(surface, RECT{0, whole.bottom - 1, whole.right, whole.bottom},
                              dark_colour_pixel);
        }
    }
    int caption = caption_height(window->style, window->ex_style);
    if (caption) {
        // The line under the caption is the frame's.
        fill_surface_rect(surface, RECT{border, border + caption - 1, whole.right - border, border + caption},
                          face_colour_pixel);
        paint_caption(window);
    }
    // In this function the menu band is only filled with the face colour.
    if (has_menu_band(window))
        fill_surface_rect(surface,
                          RECT{border, border + caption, whole.right - border, window->client_rect.top},
                          face_colour_pixel);
    paint_scroll_bar(window, SB_VERT);
    paint_scroll_bar(window, SB_HORZ);
    // The square where both scroll bars meet belongs to neither bar, so it is filled here.
    if ((window->style & WS_VSCROLL) && (window->style & WS_HSCROLL)) {
        const RECT& c = window->client_rect;
        fill_surface_rect(surface,
                          RECT{c.right, c.bottom, c.right + GetSystemMetrics(SM_CXVSCROLL),
                               c.bottom + GetSystemMetrics(SM_CYHSCROLL)},
                          face_colour_pixel);
    }
    // Everything outside the client area changed.
    const RECT& c = window->client_rect;
    // The four strips cover everything outside the client: full-width strips above and below it,
    // and side strips between them.
    damage_window_area(window, RECT{0, 0, whole.right, c.top});
    damage_window_area(window, RECT{0, c.bottom, whole.right, whole.bottom});
    damage_window_area(window, RECT{0, c.top, c.left, c.bottom});
    damage_window_area(window, RECT{c.right, c.top, whole.right, c.bottom});
}
