// Polygon: the pixels whose centres lie inside (even-odd or non-zero
// winding), then the closed outline with the pen.

#include "compat/gdi/device_context.h"
#include "compat/gdi/gdi.h"
#include "compat/gdi/line_raster.h"
#include "compat/gdi/painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// Where one edge crosses a row's centre line, with +1 for an edge whose y grows from its first
// point to its second and -1 otherwise.
struct crossing {
    double x;
    int direction;
};
}  // namespace

static void fill_polygon(painter& p, const std::vector<POINT>& points, int mode, const brush_fill& brush)
{
    int top = points[0].y, bottom = points[0].y;
    for (const POINT& pt : points) {
        top = std::min<int>(top, pt.y);
        bottom = std::max<int>(bottom, pt.y);
    }
    // Only rows inside the painter's visible bounds are scanned.
    top = std::max<int>(top, p.bounds().top);
    bottom = std::min<int>(bottom, p.bounds().bottom);
    std::vector<crossing> crossings;
    size_t n = points.size();
    for (int y = top; y < bottom; ++y) {
        double yc = y + 0.5;
        crossings.clear();
        for (size_t i = 0; i < n; ++i) {
            const POINT& a = points[i];
            const POINT& b = points[(i + 1) % n];
            // A horizontal edge cannot cross a centre line and would divide by zero below.
            if (a.y == b.y)
                continue;
            double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
            // Points have whole coordinates and yc ends in .5, so yc never equals a vertex's y and
            // each edge through the row is counted once.
            if (yc < y0 || yc >= y1)
                continue;
            double x = a.x + (yc - a.y) * double(b.x - a.x) / double(b.y - a.y);
            crossings.push_back({x, b.y > a.y ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const crossing& l, const crossing& r) { return l.x < r.x; });
        int winding = 0;
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].direction;
            // Even-odd fills between crossings 0 and 1, 2 and 3, and so on; non-zero winding fills
            // wherever the running sum after crossing i is not zero.
            bool inside = mode == WINDING ? winding != 0 : (i % 2) == 0;
            if (!inside)
                continue;
            // ceil(x - 0.5) is the first pixel whose centre is at or right of x: crossings at 2.5
            // and 6.5 give pixels 2 to 5, whose centres 2.5 to 5.5 lie between them.
            int from = int(std::ceil(crossings[i].x - 0.5));
            int to = int(std::ceil(crossings[i + 1].x - 0.5));
            p.span(y, from, to, brush);
        }
    }
}

BOOL Polygon(HDC dc, const POINT* points, int count)
{
    if (!dc || !points || count < 2)
        return FALSE;
    painter p(*dc);
    // Nothing visible still counts as success.
    if (!p.can_draw())
        return TRUE;
    std::vector<POINT> device;
    device.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        device.push_back(device_point(*dc, points[i].x, points[i].y));
    brush_fill brush = p.fill_of(dc->state.brush);
    if (!brush.none)
        fill_polygon(p, device, dc->state.fill_mode, brush);
    // The style phase is reset once before the outline, not before each edge.
    dc->style_phase = 0;
    for (int i = 0; i < count; ++i)
        draw_pen_line(p, *dc, device[size_t(i)], device[size_t((i + 1) % count)]);
    return TRUE;
}
