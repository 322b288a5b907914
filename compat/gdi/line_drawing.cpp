// MoveToEx, LineTo and Polyline.

#include "compat/gdi/device_context.h"
#include "compat/gdi/gdi.h"
#include "compat/gdi/line_raster.h"
#include "compat/gdi/painter.h"

// Resets the dash phase, so a dashed pen starts a fresh pattern from the new position.
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous)
{
    if (!dc)
        return FALSE;
    if (previous)
        *previous = dc->state.position;
    dc->state.position = POINT{x, y};
    dc->style_phase = 0;
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC dc, POINT* position)
{
    if (!dc || !position)
        return FALSE;
    *position = dc->state.position;
    return TRUE;
}

// The painter is scoped so it is destroyed, marking the surface dirty, before the position moves.
// The dash phase is left as draw_pen_line leaves it, so consecutive LineTo calls continue one
// pattern.
BOOL LineTo(HDC dc, int x, int y)
{
    if (!dc)
        return FALSE;
    POINT from = dc->state.position;
    {
        painter p(*dc);
        draw_pen_line(p, *dc, device_point(*dc, from.x, from.y), device_point(*dc, x, y));
    }
    dc->state.position = POINT{x, y};
    return TRUE;
}

// The current position is left untouched. The phase is reset once, so dashes run on across
// segments. Because each segment leaves out its end pixel, shared vertices are drawn once, which
// matters for XOR pens.
BOOL Polyline(HDC dc, const POINT* points, int count)
{
    if (!dc || !points || count < 2)
        return FALSE;
    painter p(*dc);
    dc->style_phase = 0;
    for (int i = 1; i < count; ++i)
        draw_pen_line(p, *dc, device_point(*dc, points[i - 1].x, points[i - 1].y),
                      device_point(*dc, points[i].x, points[i].y));
    return TRUE;
}
