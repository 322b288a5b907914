/*
 * Draws the standard controls straight into their window's surface. A control_paint is made when a
 * control paints: it validates the update region with BeginPaint and EndPaint at once, then
 * records the client rectangle and where that client area starts in the surface. Its shape calls
 * move client coordinates by that offset and clip them to the client; text is drawn through a
 * device context in the control's font or a shared dialog font. Its destructor marks the whole
 * client rectangle damaged so the new pixels are shown. The free functions measure text in the
 * same font.
 */
#include "compat/controls/control_paint.h"

#include "compat/controls/control_state.h"

#include "compat/gdi/gdi.h"
#include "compat/gdi/window_dc.h"
#include "compat/surface_paint.h"
#include "compat/window_paint.h"
#include "compat/window_placement.h"
#include "compat/window_surface.h"

namespace {

// Made on the first call and kept for the program's life; it is never deleted, so callers must not
// delete it.
HFONT dialog_font()
{
    // DejaVu runs wider than the platform's 8-point dialog font: at 10 pixels the
    // texts of the given layouts fit their controls. Made once and kept, as a stock font is.
    static HFONT font =
        CreateFontA(-10, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "MS Sans Serif");
    return font;
}

// A null control, or one never given a font with WM_SETFONT, gets the shared dialog font.
HGDIOBJ font_of(HWND control)
{
    void* given = control ? control_font(control) : nullptr;
    return given ? static_cast<HGDIOBJ>(given) : dialog_font();
}

SIZE measure(HWND control, const char* text, int length)
{
    SIZE size{0, 0};
    // Measures against the screen's device context; with no context the size stays 0 by 0.
    HDC dc = GetDC(nullptr);
    if (!dc)
        return size;
    HGDIOBJ old = SelectObject(dc, font_of(control));
    GetTextExtentPoint32A(dc, text ? text : "", length, &size);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return size;
}

}  // namespace

int control_text_width(HWND control, const char* text, int length)
{
    return measure(control, text, length).cx;
}

int control_text_height(HWND control)
{
    // "Xg" reaches from ascender to descender, so its height is a full line.
    if (control && control_font(control))
        return measure(control, "Xg", 2).cy;
    // Only the dialog font's height is cached, on first use; a control's own font is measured each
    // call because WM_SETFONT can change it.
    static int height = measure(nullptr, "Xg", 2).cy;
    return height;
}

control_paint::control_paint(HWND control) : control_(control)
{
    PAINTSTRUCT paint;
    // The update region is only validated here; drawing goes directly to the surface and is not
    // limited to that region.
    BeginPaint(control, &paint);
    EndPaint(control, &paint);
    GetClientRect(control, &client_);
    RECT area = client_area_of_surface(control);
    offset_x_ = area.left;
    offset_y_ = area.top;
}

control_paint::~control_paint()
{
    // The whole client rectangle is damaged, not only the parts drawn.
    damage_window_client(control_, client_);
}

RECT control_paint::to_surface(const RECT& rect) const
{
    RECT moved = rect;
    OffsetRect(&moved, offset_x_, offset_y_);
    RECT bounds = client_;
    OffsetRect(&bounds, offset_x_, offset_y_);
    RECT clipped;
    // A rectangle wholly outside the client becomes the empty RECT{}.
    if (!IntersectRect(&clipped, &moved, &bounds))
        return RECT{};
    return clipped;
}

void control_paint::fill(const RECT& rect, uint32_t colour) const
{
    fill_surface_rect(window_surface(control_), to_surface(rect), colour);
}

void control_paint::frame(const RECT& rect, uint32_t colour) const
{
    // Four one-pixel strips inside the rectangle; each corner pixel is filled twice.
    fill(RECT{rect.left, rect.top, rect.right, rect.top + 1}, colour);
    fill(RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, colour);
    fill(RECT{rect.left, rect.top, rect.left + 1, rect.bottom}, colour);
    fill(RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, colour);
}

void control_paint::raised(const RECT& rect) const
{
    // Unlike fill, raised and sunken are offset but not clipped to the client.
    RECT moved = rect;
    OffsetRect(&moved, offset_x_, offset_y_);
    draw_surface_button(window_surface(control_), moved, false);
}

void control_paint::sunken(const RECT& rect) const
{
    RECT moved = rect;
    OffsetRect(&moved, offset_x_, offset_y_);
    draw_surface_button(window_surface(control_), moved, true);
}

void control_paint::field(const RECT& rect) const
{
    // Shadow on top and left, light on bottom and right, so the field looks inset; later strips
    // win at the corners: the bottom-left pixel ends light, the top-right light.
    fill(rect, field_colour_pixel);
    fill(RECT{rect.left, rect.top, rect.right, rect.top + 1}, shadow_colour_pixel);
    fill(RECT{rect.left, rect.top, rect.left + 1, rect.bottom}, shadow_colour_pixel);
    fill(RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, light_colour_pixel);
    fill(RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, light_colour_pixel);
}

void control_paint::arrow(const RECT& rect, int direction) const
{
    draw_surface_arrow(window_surface(control_), to_surface(rect), direction, dark_colour_pixel);
}

void control_paint::text(const RECT& rect, const char* text, int length, UINT format, bool grey,
                         uint32_t colour) const
{
    if (!text || length == 0)
        return;
    HDC dc = GetDC(control_);
    if (!dc)
        return;
    HGDIOBJ old = SelectObject(dc, font_of(control_));
    // Transparent, so a selection fill drawn first shows through behind the letters.
    SetBkMode(dc, TRANSPARENT);
    // Pixels are 0x00RRGGBB; the text colour is 0x00BBGGRR.
    COLORREF wanted =
        grey ? GetSysColor(COLOR_GRAYTEXT) : RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
    // Example: selection_colour_pixel 0x00000080 becomes RGB(0, 0, 0x80), the same navy.
    SetTextColor(dc, wanted);
    RECT place = rect;
    DrawTextA(dc, text, length, &place, format);
    SelectObject(dc, old);
    ReleaseDC(control_, dc);
}
