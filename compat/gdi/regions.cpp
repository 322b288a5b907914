// Regions, and the clip region of a device context.

#include "compat/gdi/device_context.h"
#include "compat/gdi/gdi.h"
#include "compat/gdi/gdi_region.h"
#include "compat/gdi/painter.h"

#include <utility>

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    auto* region = new gdi_region;
    // Corners may be given in either order.
    region->rects = rect_list(rect_ordered(left, top, right, bottom));
    return region;
}

HRGN CreateRectRgnIndirect(const RECT* rect)
{
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

BOOL SetRectRgn(HRGN handle, int left, int top, int right, int bottom)
{
    auto* region = object_as<gdi_region>(handle);
    if (!region)
        return FALSE;
    region->rects = rect_list(rect_ordered(left, top, right, bottom));
    return TRUE;
}

int CombineRgn(HRGN destination, HRGN first, HRGN second, int mode)
{
    auto* out = object_as<gdi_region>(destination);
    auto* a = object_as<gdi_region>(first);
    auto* b = object_as<gdi_region>(second);
    // RGN_COPY ignores the second region, so it may be null for that mode alone.
    if (!out || !a || (mode != RGN_COPY && !b))
        return ERROR;
    // The result is built in a copy and moved into the destination only at the end, so the
    // destination may also be first or second, and an unknown mode leaves it unchanged.
    rect_list result = a->rects;
    switch (mode) {
    case RGN_AND: result.intersect(b->rects); break;
    case RGN_OR: result.unite(b->rects); break;
    case RGN_XOR: result.exclusive_or(b->rects); break;
    case RGN_DIFF: result.subtract(b->rects); break;
    case RGN_COPY: break;
    default: return ERROR;
    }
    out->rects = std::move(result);
    return out->rects.complexity();
}

int OffsetRgn(HRGN handle, int dx, int dy)
{
    auto* region = object_as<gdi_region>(handle);
    if (!region)
        return ERROR;
    region->rects.offset(dx, dy);
    return region->rects.complexity();
}

int GetRgnBox(HRGN handle, RECT* box)
{
    auto* region = object_as<gdi_region>(handle);
    if (!region || !box)
        return ERROR;
    *box = region->rects.bounds();
    return region->rects.complexity();
}

BOOL PtInRegion(HRGN handle, int x, int y)
{
    auto* region = object_as<gdi_region>(handle);
    // A null or unknown handle reports false.
    return region && region->rects.contains(x, y);
}

BOOL RectInRegion(HRGN handle, const RECT* rect)
{
    auto* region = object_as<gdi_region>(handle);
    return region && rect && region->rects.touches(*rect);
}

BOOL EqualRgn(HRGN first, HRGN second)
{
    auto* a = object_as<gdi_region>(first);
    auto* b = object_as<gdi_region>(second);
    // Compared by pixels, so differently split lists covering the same area are equal.
    return a && b && a->rects.same_pixels(b->rects);
}

// The clip region as it stands, or the whole surface when there is none.
static rect_list current_clip(device_context& dc)
{
    if (dc.state.clipped)
        return dc.state.clip;
    paint_surface s = dc.surface();
    // Without a clip the whole surface, in device coordinates from the origin, is the starting
    // shape.
    return rect_list(RECT{0, 0, s.width, s.height});
}

static int set_clip(device_context& dc, rect_list clip)
{
    // Even an empty result is stored as a clip, which then hides everything, unlike a null region,
    // which removes clipping.
    dc.state.clipped = true;
    dc.state.clip = std::move(clip);
    dc.clip_changed();
    return dc.state.clip.complexity();
}

int ExtSelectClipRgn(HDC dc, HRGN handle, int mode)
{
    if (!dc)
        return ERROR;
    auto* region = object_as<gdi_region>(handle);
    if (!region) {
        // A null region is accepted only with RGN_COPY.
        if (mode != RGN_COPY)
            return ERROR;
        // No region: no clipping at all.
        dc->state.clipped = false;
        dc->state.clip = rect_list();
        dc->clip_changed();
        return SIMPLEREGION;
    }
    // With no clip set, combining starts from the whole surface: RGN_AND then clips to the region,
    // while RGN_OR gives back the whole surface.
    rect_list clip = current_clip(*dc);
    switch (mode) {
    case RGN_AND: clip.intersect(region->rects); break;
    case RGN_OR: clip.unite(region->rects); break;
    case RGN_XOR: clip.exclusive_or(region->rects); break;
    case RGN_DIFF: clip.subtract(region->rects); break;
    // The region's rectangles are used as they are, without the viewport shift that
    // IntersectClipRect and ExcludeClipRect apply.
    case RGN_COPY: clip = region->rects; break;
    default: return ERROR;
    }
    return set_clip(*dc, std::move(clip));
}

int SelectClipRgn(HDC dc, HRGN region)
{
    return ExtSelectClipRgn(dc, region, RGN_COPY);
}

int GetClipRgn(HDC dc, HRGN handle)
{
    auto* region = object_as<gdi_region>(handle);
    if (!dc || !region)
        return -1;
    // Zero means no clip is set, and the region is left unchanged.
    if (!dc->state.clipped)
        return 0;
    // The clip is copied in device coordinates.
    region->rects = dc->state.clip;
    return 1;
}

int GetClipBox(HDC dc, RECT* box)
{
    if (!dc || !box)
        return ERROR;
    // The box is taken from the context's visible area rather than from the stored clip.
    const rect_list& visible = dc->visible();
    RECT b = visible.bounds();
    // In logical coordinates.
    b.left -= dc->state.viewport.x;
    b.right -= dc->state.viewport.x;
    b.top -= dc->state.viewport.y;
    b.bottom -= dc->state.viewport.y;
    *box = b;
    return visible.complexity();
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom)
{
    if (!dc)
        return ERROR;
    rect_list clip = current_clip(*dc);
    // A rectangle with swapped corners is empty, so intersecting with it leaves an empty clip.
    clip.intersect(device_rect(*dc, RECT{left, top, right, bottom}));
    return set_clip(*dc, std::move(clip));
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom)
{
    if (!dc)
        return ERROR;
    rect_list clip = current_clip(*dc);
    // An empty or reversed rectangle removes nothing, but the context still becomes clipped.
    clip.subtract(device_rect(*dc, RECT{left, top, right, bottom}));
    return set_clip(*dc, std::move(clip));
}

BOOL PtVisible(HDC dc, int x, int y)
{
    if (!dc)
        return FALSE;
    POINT d = device_point(*dc, x, y);
    return dc->visible().contains(d.x, d.y);
}

BOOL RectVisible(HDC dc, const RECT* rect)
{
    if (!dc || !rect)
        return FALSE;
    // Any overlap at all counts as visible.
    return dc->visible().touches(device_rect(*dc, *rect));
}
