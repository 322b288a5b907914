// Device contexts on windows: GetDC and GetWindowDC draw into the window's
// surface (its client area, or the whole window), BeginPaint's context is
// limited to the area being painted. Releasing a context that drew marks
// its area for the next present.

#include "compat/gdi/window_dc.h"
#include "compat/gdi/device_context.h"
#include "compat/gdi/gdi.h"
#include "compat/window_paint.h"
#include "compat/window_surface.h"
#include "compat/window_tree.h"

namespace {

HDC open_window_dc(HWND window, bool whole_window)
{
    auto* dc = new device_context(dc_kind::view);
    dc->window = window;  // none: the screen, which measures and makes compatible contexts
    dc->whole_window = whole_window;
    dc->view_dirty = &dc->drew;
    return dc;
}

HDC open_paint_dc(HWND window, const RECT& paint_rect)
{
    HDC dc = open_window_dc(window, false);
    // Drawing stays inside the area being painted, whatever clip the program selects.
    dc->limit(paint_rect);
    return dc;
}

void close_paint_dc(HWND, HDC dc)
{
    delete dc;
}

}  // namespace

pixel_surface window_dc_view(HWND window, bool whole_window)
{
    pixel_surface view;
    pixel_surface surface = window_surface(window);  // empty once the window is gone
    RECT area = whole_window ? RECT{0, 0, surface.width, surface.height} : client_area_of_surface(window);
    area = rect_intersection(area, RECT{0, 0, surface.width, surface.height});
    if (surface.pixels && !rect_is_empty(area)) {
        view.pixels = surface.row(area.top) + area.left;
        view.width = area.right - area.left;
        view.height = area.bottom - area.top;
        view.stride = surface.stride;
    }
    return view;
}

void install_window_dcs()
{
    install_window_dc_functions(window_dc_functions{open_paint_dc, close_paint_dc});
}

HDC GetDC(HWND window)
{
    if (window && !IsWindow(window))
        return nullptr;
    return open_window_dc(window, false);
}

HDC GetWindowDC(HWND window)
{
    if (window && !IsWindow(window))
        return nullptr;
    return open_window_dc(window, true);
}

int ReleaseDC(HWND window, HDC dc)
{
    if (!dc || dc->kind != dc_kind::view || dc->window != window)
        return 0;
    if (window && dc->drew && IsWindow(window)) {
        paint_surface now = dc->surface();
        RECT area{0, 0, now.width, now.height};
        if (dc->whole_window)
            damage_window_area(window, area);
        else
            damage_window_client(window, area);
    }
    delete dc;
    return 1;
}
