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

static int dash_period(const int* pattern, int count)
{
    int total = 0;
    for (int i = 0; i < count; ++i)
        total += pattern[i];
    return total;
}

static bool dash_on(const int* pattern, int count, int phase)
{
    int at = phase % dash_period(pattern, count);
    for (int i = 0; i < count; ++i) {
        if (at < pattern[i])
            return i % 2 == 0;
        at -= pattern[i];
    }
    return true;
}

// Calls plot(x, y, step) for every pixel of the line but the last that lies
// inside box, step counting from the start. Only the steps inside the box
// are walked, so a line reaching far outside costs no more than its visible part.
template <class F> static void step_line(POINT a, POINT b, const RECT& box, F plot)
{
    int64_t dx = std::abs(int64_t(b.x) - a.x);
    int64_t dy = std::abs(int64_t(b.y) - a.y);
    int sx = b.x >= a.x ? 1 : -1;
    int sy = b.y >= a.y ? 1 : -1;
    bool x_major = dx >= dy;
    int64_t major = std::max(dx, dy);
    int64_t minor_delta = std::min(dx, dy);
    // The minor offset at step i is i * minor / major, halves rounded up.
    // (Wide arithmetic: the product of two 32-bit spans overflows 64 bits when doubled.)
    auto minor_at = [&](int64_t i) {
        return int64_t((__int128(major) + __int128(2) * i * minor_delta) / (2 * major));
    };
    // Steps whose coordinate along one axis, start + i * sign, lies in [low, high).
    auto along = [](int64_t start, int sign, int64_t low, int64_t high, int64_t* first, int64_t* last) {
        if (sign > 0) {
            *first = low - start;
            *last = high - 1 - start;
        } else {
            *first = start - (high - 1);
            *last = start - low;
        }
    };
    int64_t first = 0, last = major - 1;
    int64_t lo, hi;
    int64_t major_start = x_major ? a.x : a.y, minor_start = x_major ? a.y : a.x;
    int major_sign = x_major ? sx : sy, minor_sign = x_major ? sy : sx;
    along(major_start, major_sign, x_major ? box.left : box.top, x_major ? box.right : box.bottom, &lo, &hi);
    first = std::max(first, lo);
    last = std::min(last, hi);
    // The minor offset never falls as the steps go on: search its range.
    along(minor_start, minor_sign, x_major ? box.top : box.left, x_major ? box.bottom : box.right, &lo, &hi);
    auto first_step_past = [&](int64_t offset, int64_t from, int64_t to) {
        while (from < to) {
            int64_t mid = from + (to - from) / 2;
            if (minor_at(mid) > offset)
                to = mid;
            else
                from = mid + 1;
        }
        return from;
    };
    if (first > last)
        return;
    if (lo > 0 || hi < minor_delta) {  // the line leaves the box sideways
        first = first_step_past(lo - 1, first, last + 1);
        last = first_step_past(hi, first, last + 1) - 1;
        if (first > last)
            return;
    }
    int64_t minor = 0;
    int64_t error = major;
    if (first > 0) {
        minor = minor_at(first);
        error = int64_t((__int128(major) + __int128(2) * first * minor_delta) % (2 * major));
    }
    for (int64_t i = first; i <= last; ++i) {
        int64_t along_major = major_start + i * major_sign;
        int64_t along_minor = minor_start + minor * minor_sign;
        if (x_major)
            plot(int(along_major), int(along_minor), i);
        else
            plot(int(along_minor), int(along_major), i);
        error += 2 * minor_delta;
        if (error >= 2 * major) {
            error -= 2 * major;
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
    // Only the rows that can be seen.
    const RECT& box = p.bounds();
    int top = int(std::max(std::floor(std::min(ay, by) - r), double(box.top)));
    int bottom = int(std::min(std::ceil(std::max(ay, by) + r), double(box.bottom) - 1));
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
            step_line(from, to, p.bounds(), [&](int x, int y, int64_t) { s.row32(y)[x] = value; });
            p.mark_drawn();
            return;
        }
        step_line(from, to, p.bounds(), [&](int x, int y, int64_t) { p.plot(x, y, value); });
        return;
    }
    bool opaque = dc.state.bk_mode == OPAQUE;
    uint32_t gap = p.native(dc.state.bk_colour);
    // The dashes run on from the previous segment, counting the pixels clipped away.
    int64_t phase = dc.style_phase;
    step_line(from, to, p.bounds(), [&](int x, int y, int64_t step) {
        if (dash_on(pattern, count, int((phase + step) % dash_period(pattern, count))))
            p.plot(x, y, value);
        else if (opaque)
            p.plot(x, y, gap);
    });
    int64_t steps = std::max(std::abs(int64_t(to.x) - from.x), std::abs(int64_t(to.y) - from.y));
    dc.style_phase = int((phase + steps) % dash_period(pattern, count));
}
