// The drawing state setters and getters of a device context.

#include "compat/gdi/device_context.h"
#include "compat/gdi/gdi.h"

// Stores the new value and returns the old one, which is what each Set function reports.
template <class T> static T exchange(T& slot, T value)
{
    T previous = slot;
    slot = value;
    return previous;
}

int SetROP2(HDC dc, int mode)
{
    // Out-of-range modes leave the state unchanged and return 0, the same result as a null
    // context.
    if (!dc || mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    return exchange(dc->state.rop2, mode);
}
int GetROP2(HDC dc)
{
    return dc ? dc->state.rop2 : 0;
}

int SetBkMode(HDC dc, int mode)
{
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    return exchange(dc->state.bk_mode, mode);
}
int GetBkMode(HDC dc)
{
    return dc ? dc->state.bk_mode : 0;
}

COLORREF SetBkColor(HDC dc, COLORREF colour)
{
    // Only the RGB bytes are kept, so Get returns the colour without its top byte.
    return dc ? exchange(dc->state.bk_colour, colour & 0xFFFFFF) : CLR_INVALID;
}
COLORREF GetBkColor(HDC dc)
{
    return dc ? dc->state.bk_colour : CLR_INVALID;
}

COLORREF SetTextColor(HDC dc, COLORREF colour)
{
    return dc ? exchange(dc->state.text_colour, colour & 0xFFFFFF) : CLR_INVALID;
}
COLORREF GetTextColor(HDC dc)
{
    return dc ? dc->state.text_colour : CLR_INVALID;
}

UINT SetTextAlign(HDC dc, UINT align)
{
    // The alignment flags are stored without checking.
    return dc ? exchange(dc->state.text_align, align) : GDI_ERROR;
}
UINT GetTextAlign(HDC dc)
{
    return dc ? dc->state.text_align : GDI_ERROR;
}

int SetStretchBltMode(HDC dc, int mode)
{
    if (!dc || mode < BLACKONWHITE || mode > HALFTONE)
        return 0;
    return exchange(dc->state.stretch_mode, mode);
}
int GetStretchBltMode(HDC dc)
{
    return dc ? dc->state.stretch_mode : 0;
}

int SetPolyFillMode(HDC dc, int mode)
{
    if (!dc || (mode != ALTERNATE && mode != WINDING))
        return 0;
    return exchange(dc->state.fill_mode, mode);
}
int GetPolyFillMode(HDC dc)
{
    return dc ? dc->state.fill_mode : 0;
}

BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* previous)
{
    if (!dc)
        return FALSE;
    // previous is optional, and the old origin is returned only when it is given.
    POINT old = exchange(dc->state.brush_origin, POINT{x, y});
    if (previous)
        *previous = old;
    return TRUE;
}

BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous)
{
    if (!dc)
        return FALSE;
    POINT old = exchange(dc->state.viewport, POINT{x, y});
    if (previous)
        *previous = old;
    return TRUE;
}

BOOL GetViewportOrgEx(HDC dc, POINT* origin)
{
    if (!dc || !origin)
        return FALSE;
    *origin = dc->state.viewport;
    return TRUE;
}

BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* previous)
{
    if (!dc)
        return FALSE;
    // Goes through SetViewportOrgEx, so previous receives the origin from before the offset.
    return SetViewportOrgEx(dc, dc->state.viewport.x + dx, dc->state.viewport.y + dy, previous);
}

COLORREF GetNearestColor(HDC dc, COLORREF colour)
{
    if (!dc)
        return CLR_INVALID;
    paint_surface s = dc->surface();
    // With no pixels the colour comes back as given. Otherwise a round trip through the surface's
    // native format gives the closest colour it can hold.
    if (!s.top)
        return colour & 0xFFFFFF;
    return colour_from_native(s, native_from_colour(s, colour & 0xFFFFFF));
}
