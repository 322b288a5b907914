// Rectangles, frames, inversions, edges and single pixels.

#include "compat/gdi/device_context.h"
#include "compat/gdi/gdi.h"
#include "compat/gdi/gdi_brush.h"
#include "compat/gdi/gdi_pen.h"
#include "compat/gdi/line_raster.h"
#include "compat/gdi/painter.h"

#include <algorithm>
#include <utility>

// The pixels between an outer and an inner rectangle.
template <class V> static void fill_band(painter& p, const RECT& outer, const RECT& inner, const V& value)
{
    // With no hole the whole outer rectangle is filled.
    if (rect_is_empty(inner)) {
        p.fill(outer, value);
        return;
    }
    // Full-width bands above and below, then side strips only within the hole's rows, so no pixel
    // is written twice, which matters for modes such as R2_NOT and R2_XORPEN.
    p.fill(RECT{outer.left, outer.top, outer.right, inner.top}, value);
    p.fill(RECT{outer.left, inner.bottom, outer.right, outer.bottom}, value);
    p.fill(RECT{outer.left, inner.top, inner.left, inner.bottom}, value);
    p.fill(RECT{inner.right, inner.top, outer.right, inner.bottom}, value);
}

static RECT inset(const RECT& r, int by)
{
    RECT i{r.left + by, r.top + by, r.right - by, r.bottom - by};
    // The result is the zero rectangle when it would be empty: a rectangle two pixels wide inset
    // by 1 has nothing left.
    return rect_is_empty(i) ? RECT{0, 0, 0, 0} : i;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
    if (!dc)
        return FALSE;
    RECT r = device_rect(*dc, rect_ordered(left, top, right, bottom));
    painter p(*dc);
    if (!p.can_draw())
        return TRUE;
    brush_fill brush = p.fill_of(dc->state.brush);
    if (!pen_draws(*dc)) {
        // Without a pen the filled area is one pixel smaller each way.
        p.fill(RECT{r.left, r.top, r.right - 1, r.bottom - 1}, brush);
        return TRUE;
    }
    const gdi_pen* pen = dc->state.pen;
    // A zero-width pen draws one pixel wide.
    int w = std::max(pen->width, 1);
    RECT outer = r;
    if (pen->style != PS_INSIDEFRAME && w > 1)
        outer = RECT{r.left - w / 2, r.top - w / 2, r.right - 1 - w / 2 + w, r.bottom - 1 - w / 2 + w};
    RECT inner = inset(outer, w);
    uint32_t value = p.native(pen->colour);
    // Only a one-pixel pen with a style other than solid or inside-frame goes through
    // draw_pen_line around the four closed corners; every other pen fills a band.
    if (w == 1 && pen->style != PS_SOLID && pen->style != PS_INSIDEFRAME) {
        POINT corners[] = {{r.left, r.top},
                           {r.right - 1, r.top},
                           {r.right - 1, r.bottom - 1},
                           {r.left, r.bottom - 1},
                           {r.left, r.top}};
        dc->style_phase = 0;
        for (int i = 0; i < 4; ++i)
            draw_pen_line(p, *dc, corners[i], corners[i + 1]);
    } else {
        fill_band(p, outer, inner, value);
    }
    // The brush fills inside the pen band; for the styled one-pixel pen, inner is r shrunk by one
    // on every side.
    p.fill(inner, brush);
    return TRUE;
}

// Small integers stand for the system colour one below them, as in window
// class backgrounds.
static const gdi_brush* brush_of(HBRUSH brush)
{
    // Handle values 1 to 32 pick a system colour brush: a value of 6 gives colour 5.
    auto number = reinterpret_cast<uintptr_t>(brush);
    if (number > 0 && number <= 32)
        return static_cast<const gdi_brush*>(GetSysColorBrush(int(number) - 1));
    return object_as<gdi_brush>(brush);
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    const gdi_brush* b = brush_of(brush);
    if (!dc || !rect || !b)
        return 0;
    painter p(*dc);
    // The fill copies regardless of the context's current mix mode.
    p.set_rop2(R2_COPYPEN);
    p.fill(device_rect(*dc, *rect), p.fill_of(b));
    return 1;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    const gdi_brush* b = brush_of(brush);
    if (!dc || !rect || !b)
        return 0;
    RECT r = device_rect(*dc, *rect);
    if (rect_is_empty(r))
        return 1;
    painter p(*dc);
    p.set_rop2(R2_COPYPEN);
    // A one-pixel frame; when r is two pixels or less across, inset gives nothing and the whole
    // rectangle is filled.
    fill_band(p, r, inset(r, 1), p.fill_of(b));
    return 1;
}

BOOL InvertRect(HDC dc, const RECT* rect)
{
    if (!dc || !rect)
        return FALSE;
    painter p(*dc);
    p.set_rop2(R2_NOT);
    // Under R2_NOT the pen value is ignored and each pixel becomes the inverse of itself.
    p.fill(device_rect(*dc, *rect), 0u);
    return TRUE;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect)
{
    if (!dc || !rect)
        return FALSE;
    RECT r = device_rect(*dc, *rect);
    if (rect_is_empty(r))
        return TRUE;
    painter p(*dc);
    p.set_rop2(R2_NOT);
    // Every other pixel of the one-pixel frame, so drawing it twice restores.
    auto dot = [&](int x, int y) {
        // The checkerboard follows device coordinates, so a second call with the same rectangle
        // hits the same pixels and inverts them back.
        if (((x + y) & 1) == 0)
            p.plot(x, y, 0);
    };
    if (!p.can_draw())
        return TRUE;
    const RECT& seen = p.bounds();  // walk only what can be seen
    // Both walks are clamped to the visible bounds so off-screen pixels are never visited.
    for (int x = std::max<int>(r.left, seen.left); x < std::min<int>(r.right, seen.right); ++x) {
        dot(x, r.top);
        // For a one-row rectangle the bottom row is the top row; drawing it again would invert it
        // back.
        if (r.bottom - 1 > r.top)
            dot(x, r.bottom - 1);
    }
    // The sides skip the top and bottom rows, which the first loop already drew.
    for (int y = std::max<int>(r.top + 1, seen.top); y < std::min<int>(r.bottom - 1, seen.bottom); ++y) {
        dot(r.left, y);
        if (r.right - 1 > r.left)
            dot(r.right - 1, y);
    }
    return TRUE;
}

// One ring of an edge: top and left sides in one colour, bottom and right in another.
static void edge_ring(painter& p, const RECT& r, UINT sides, COLORREF top_left, COLORREF bottom_right)
{
    uint32_t light = p.native(top_left);
    uint32_t dark = p.native(bottom_right);
    // Top and left stop one pixel short, so the bottom and right sides own the corners in the dark
    // colour.
    if (sides & BF_TOP)
        p.fill(RECT{r.left, r.top, r.right - 1, r.top + 1}, light);
    if (sides & BF_LEFT)
        p.fill(RECT{r.left, r.top, r.left + 1, r.bottom - 1}, light);
    if (sides & BF_BOTTOM)
        p.fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, dark);
    if (sides & BF_RIGHT)
        p.fill(RECT{r.right - 1, r.top, r.right, r.bottom}, dark);
}

BOOL DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags)
{
    if (!dc || !rect)
        return FALSE;
    constexpr UINT BF_ADJUST = 0x2000;
    // A logical copy shrinks alongside the device rectangle so BF_ADJUST can hand back the inner
    // rectangle in the caller's coordinates.
    RECT logical = *rect;
    RECT r = device_rect(*dc, logical);
    {
        painter p(*dc);
        p.set_rop2(R2_COPYPEN);
        // Outer ring, then inner: raised and sunken colours of their top-left and bottom-right sides.
        const struct {
            UINT raised, sunken;
            int raised_light, raised_dark, sunken_light, sunken_dark;
        } rings[] = {{BDR_RAISEDOUTER, BDR_SUNKENOUTER, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_BTNSHADOW,
                      COLOR_BTNHIGHLIGHT},
                     {BDR_RAISEDINNER, BDR_SUNKENINNER, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_3DDKSHADOW,
                      COLOR_3DLIGHT}};
        for (const auto& ring : rings) {
            // A ring with neither flag is skipped and does not shrink the rectangle.
            if (!(edge & (ring.raised | ring.sunken)))
                continue;
            // When both raised and sunken flags of a ring are set, raised wins.
            bool raised = edge & ring.raised;
            edge_ring(p, r, flags, GetSysColor(raised ? ring.raised_light : ring.sunken_light),
                      GetSysColor(raised ? ring.raised_dark : ring.sunken_dark));
            r = inset(r, 1);
            logical = inset(logical, 1);
        }
        // The middle is filled in what remains inside the drawn rings.
        if (flags & BF_MIDDLE)
            p.fill(r, p.native(GetSysColor(COLOR_BTNFACE)));
    }
    if (flags & BF_ADJUST)
        *rect = logical;
    return TRUE;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour)
{
    if (!dc)
        return CLR_INVALID;
    POINT d = device_point(*dc, x, y);
    painter p(*dc);
    // An invisible pixel is not drawn and reports CLR_INVALID.
    if (!p.visible(d.x, d.y))
        return CLR_INVALID;
    p.set_rop2(R2_COPYPEN);
    uint32_t value = p.native(colour & 0xFFFFFF);
    p.plot(d.x, d.y, value);
    // The returned colour is the one the stored value maps back to, which can differ from the
    // colour asked for on surfaces with fewer colours.
    return colour_from_native(p.surface(), value);
}

BOOL SetPixelV(HDC dc, int x, int y, COLORREF colour)
{
    return SetPixel(dc, x, y, colour) != CLR_INVALID;
}

COLORREF GetPixel(HDC dc, int x, int y)
{
    if (!dc)
        return CLR_INVALID;
    POINT d = device_point(*dc, x, y);
    paint_surface s = dc->surface();
    // A surface with no pixels, or a point outside the visible area, reports CLR_INVALID.
    if (!s.top || !dc->visible().contains(d.x, d.y))
        return CLR_INVALID;
    return colour_from_native(s, read_native(s, d.x, d.y));
}
