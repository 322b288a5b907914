#include "compat/gdi/line_raster.h"

#include "compat/gdi/device_context.h"
#include "compat/gdi/gdi_pen.h"
#include "compat/gdi/painter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

bool pen_draws(const device_context& dc)
{
    return dc.state.pen && dc.state.pen->style != PS_NULL;
}

// On and off lengths of the styled one-pixel pens, starting with "on".
static const int* dash_pattern(int style, int* count)
{
    static const int dash[] = {18, 6};
    static const int dot[] = {3, 3};
    static const int dash_dot[] = {9, 6, 3, 6};
    static const int dash_dot_dot[] = {9, 3, 3, 3, 3, 3};
    switch (style) {
    case PS_DASH: *count = 2; return dash;
    case PS_DOT: *count = 2; return dot;
    case PS_DASHDOT: *count = 4; return dash_dot;
    case PS_DASHDOTDOT: *count = 6; return dash_dot_dot;
    default: *count = 0; return nullptr;
    }
}

static bool dash_on(const int* pattern, int count, int phase)
{
    int total = 0;
    for (int i = 0; i < count; ++i)
        total += pattern[i];
    int at = phase % total;
    for (int i = 0; i < count; ++i) {
        if (at < pattern[i])
            return i % 2 == 0;
        at -= pattern[i];
    }
    return true;
}

// Calls plot for every pixel of the line but the last, from the start.
template <class F> static void step_line(POINT a, POINT b, F plot)
{
    int dx = std::abs(b.x - a.x);
    int dy = std::abs(b.y - a.y);
    int sx = b.x >= a.x ? 1 : -1;
    int sy = b.y >= a.y ? 1 : -1;
    int major = std::max(dx, dy);
    int minor_delta = std::min(dx, dy);
    // The minor coordinate at step i is the start's plus i * minor / major, rounded.
    int64_t error = major;
    int minor = 0;
    for (int i = 0; i < major; ++i) {
        if (dx >= dy)
            plot(a.x + i * sx, a.y + minor * sy);
        else
            plot(a.x + minor * sx, a.y + i * sy);
        error += 2 * int64_t(minor_delta);
        if (error >= 2 * int64_t(major)) {
            error -= 2 * int64_t(major);
            ++minor;
        }
    }
}

// The x range of one row inside a slab c0 <= nx x + ny y <= c1.
static bool slab_row(double nx, double ny, double c0, double c1, double y, double* lo, double* hi)
{
    double rest = ny * y;
    if (std::abs(nx) < 1e-12) {
        if (rest < c0 - 1e-9 || rest > c1 + 1e-9)
            return false;
        *lo = -1e300;
        *hi = 1e300;
        return true;
    }
    double u = (c0 - rest) / nx;
    double v = (c1 - rest) / nx;
    *lo = std::min(u, v);
    *hi = std::max(u, v);
    return true;
}

static void wide_line(painter& p, POINT a, POINT b, int width, uint32_t value)
{
    const double r = width / 2.0;
    const double eps = 1e-9;
    double ax = a.x, ay = a.y, bx = b.x, by = b.y;
    double len = std::hypot(bx - ax, by - ay);
    int top = int(std::floor(std::min(ay, by) - r));
    int bottom = int(std::ceil(std::max(ay, by) + r));
    for (int y = top; y <= bottom; ++y) {
        double lo = 1e300, hi = -1e300;
        // The round ends.
        auto end_disc = [&](double ex, double ey) {
            double d = y - ey;
            if (std::abs(d) <= r) {
                double half = std::sqrt(r * r - d * d);
                lo = std::min(lo, ex - half);
                hi = std::max(hi, ex + half);
            }
        };
        end_disc(ax, ay);
        end_disc(bx, by);
        if (len > 0) {
            double ux = (bx - ax) / len, uy = (by - ay) / len;
            double l0, h0, l1, h1;
            double along = ux * ax + uy * ay;
            double across = -uy * ax + ux * ay;
            if (slab_row(ux, uy, along, along + len, y, &l0, &h0) &&
                slab_row(-uy, ux, across - r, across + r, y, &l1, &h1)) {
                double l = std::max(l0, l1), h = std::min(h0, h1);
                if (l <= h) {
                    lo = std::min(lo, l);
                    hi = std::max(hi, h);
                }
            }
        }
        if (lo <= hi)
            p.span(y, int(std::ceil(lo - eps)), int(std::floor(hi + eps)) + 1, value);
    }
}

void draw_pen_line(painter& p, device_context& dc, POINT from, POINT to)
{
    const gdi_pen* pen = dc.state.pen;
    if (!pen || pen->style == PS_NULL || !p.can_draw())
        return;
    uint32_t value = p.native(pen->colour);
    if (pen->width > 1) {
        wide_line(p, from, to, pen->width, value);
        return;
    }
    int count = 0;
    const int* pattern = dash_pattern(pen->style, &count);
    if (!pattern) {
        if (p.direct_copy(std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x),
                          std::max(from.y, to.y))) {
            const paint_surface& s = p.surface();
            step_line(from, to, [&](int x, int y) { s.row32(y)[x] = value; });
            p.mark_drawn();
            return;
        }
        step_line(from, to, [&](int x, int y) { p.plot(x, y, value); });
        return;
    }
    bool opaque = dc.state.bk_mode == OPAQUE;
    uint32_t gap = p.native(dc.state.bk_colour);
    step_line(from, to, [&](int x, int y) {
        if (dash_on(pattern, count, dc.style_phase++))
            p.plot(x, y, value);
        else if (opaque)
            p.plot(x, y, gap);
    });
}
