// Ellipse, Arc and Pie: the pixels whose centres lie inside the ellipse that
// fills the bounding box; the outline is each row's outermost pixels, widened
// so that rows join. Arcs go counterclockwise (as seen on the screen) from
// the start radial to the end one.

#include "compat/gdi/device_context.h"
#include "compat/gdi/gdi.h"
#include "compat/gdi/gdi_pen.h"
#include "compat/gdi/line_raster.h"
#include "compat/gdi/painter.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

struct ellipse_row {
    int left;  // first pixel, left > right when the row is empty
    int right;
};

struct ellipse_shape {
    double cx, cy, a, b;
    int top;
    std::vector<ellipse_row> rows;
};

// The rows between first_row and end_row only (those that can be seen and
// one more each side, which the outline looks at).
ellipse_shape shape_in(const RECT& given, int first_row, int end_row)
{
    RECT r = rect_ordered(given.left, given.top, given.right, given.bottom);
    int top = std::max<int>(r.top, first_row);
    int bottom = std::min<int>(r.bottom, end_row);
    ellipse_shape e{(double(r.left) + r.right) / 2.0,
                    (double(r.top) + r.bottom) / 2.0,
                    (double(r.right) - r.left) / 2.0,
                    (double(r.bottom) - r.top) / 2.0,
                    top,
                    {}};
    for (int y = top; y < bottom; ++y) {
        double dy = (y + 0.5 - e.cy) / e.b;
        double half = dy * dy >= 1 ? -1 : e.a * std::sqrt(1 - dy * dy);
        if (half < 0) {
            e.rows.push_back({1, 0});
            continue;
        }
        int left = int(std::ceil(e.cx - half - 0.5 - 1e-9));
        int right = int(std::floor(e.cx + half - 0.5 + 1e-9));
        e.rows.push_back({left, right});
    }
    return e;
}

// The outline is every inside pixel with a side neighbour outside: per row,
// a run at each end around what lies inside on all four sides.
struct row_parts {
    int left_end;     // left run: row.left .. left_end
    int right_start;  // right run: right_start .. row.right
};

std::vector<row_parts> outline_of(const ellipse_shape& e)
{
    std::vector<row_parts> parts(e.rows.size());
    int n = int(e.rows.size());
    for (int i = 0; i < n; ++i) {
        const ellipse_row& row = e.rows[i];
        bool above = i > 0 && e.rows[i - 1].left <= e.rows[i - 1].right;
        bool below = i + 1 < n && e.rows[i + 1].left <= e.rows[i + 1].right;
        if (row.left > row.right || !above || !below) {
            parts[i] = {row.right, row.right + 1};
            continue;
        }
        int inner_left = std::max({row.left + 1, e.rows[i - 1].left, e.rows[i + 1].left});
        int inner_right = std::min({row.right - 1, e.rows[i - 1].right, e.rows[i + 1].right});
        if (inner_left > inner_right)
            parts[i] = {row.right, row.right + 1};
        else
            parts[i] = {inner_left - 1, inner_right + 1};
    }
    return parts;
}

double angle_of(const ellipse_shape& e, double x, double y)
{
    double t = std::atan2(-(y - e.cy), x - e.cx);
    return t < 0 ? t + 2 * M_PI : t;
}

// Whether an angle lies on the counterclockwise sweep from start to end; a
// sweep with equal ends is the whole turn.
struct sweep {
    double start;
    double length;
    bool holds(double t) const
    {
        double d = t - start;
        if (d < 0)
            d += 2 * M_PI;
        return d <= length;
    }
};

sweep sweep_of(const ellipse_shape& e, POINT from, POINT to)
{
    double s = angle_of(e, from.x, from.y);
    double t = angle_of(e, to.x, to.y);
    double length = t - s;
    if (length <= 0)
        length += 2 * M_PI;
    return sweep{s, length};
}

// The point of the ellipse in the direction of a radial point.
POINT rim_point(const ellipse_shape& e, POINT towards)
{
    double dx = towards.x - e.cx, dy = towards.y - e.cy;
    double scale = std::hypot(dx / e.a, dy / e.b);
    if (scale == 0)
        return POINT{int(std::lround(e.cx)), int(std::lround(e.cy))};
    double x = e.cx + dx / scale - 0.5, y = e.cy + dy / scale - 0.5;
    return POINT{int(std::lround(x)), int(std::lround(y))};
}

enum class ellipse_part { whole, arc, pie };

void draw_ellipse(HDC dc, RECT box, ellipse_part part, POINT start, POINT end)
{
    RECT r = device_rect(*dc, box);
    painter p(*dc);
    if (!p.can_draw())
        return;
    const RECT& seen = p.bounds();
    ellipse_shape e = shape_in(r, seen.top - 1, seen.bottom + 1);
    if (e.rows.empty() || e.a <= 0)
        return;
    std::vector<row_parts> outline = outline_of(e);
    start = device_point(*dc, start.x, start.y);
    end = device_point(*dc, end.x, end.y);
    bool whole = part == ellipse_part::whole || (start.x == end.x && start.y == end.y);
    sweep arc = sweep_of(e, start, end);
    bool pen = pen_draws(*dc);
    uint32_t pen_value = pen ? p.native(dc->state.pen->colour) : 0;
    auto in_arc = [&](int x, int y) { return whole || arc.holds(angle_of(e, x + 0.5, y + 0.5)); };

    if (part != ellipse_part::arc) {
        brush_fill brush = p.fill_of(dc->state.brush);
        for (size_t i = 0; i < e.rows.size(); ++i) {
            int y = e.top + int(i);
            const ellipse_row& row = e.rows[i];
            int from = pen ? outline[i].left_end + 1 : row.left;
            int to = pen ? outline[i].right_start : row.right + 1;
            if (whole) {
                p.span(y, from, to, brush);
                continue;
            }
            for (int x = std::max<int>(from, seen.left); x < std::min<int>(to, seen.right); ++x)
                if (in_arc(x, y))
                    p.span(y, x, x + 1, brush);
        }
    }
    if (!pen)
        return;
    for (size_t i = 0; i < e.rows.size(); ++i) {
        int y = e.top + int(i);
        const ellipse_row& row = e.rows[i];
        auto run = [&](int from, int to) {
            for (int x = std::max<int>(from, seen.left); x <= std::min<int>(to, seen.right - 1); ++x)
                if (in_arc(x, y))
                    p.plot(x, y, pen_value);
        };
        run(row.left, outline[i].left_end);
        run(outline[i].right_start, row.right);
    }
    if (part == ellipse_part::pie && !whole) {
        POINT centre{int(std::floor(e.cx)), int(std::floor(e.cy))};
        draw_pen_line(p, *dc, centre, rim_point(e, start));
        draw_pen_line(p, *dc, centre, rim_point(e, end));
    }
}

}  // namespace

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom)
{
    if (!dc)
        return FALSE;
    draw_ellipse(dc, RECT{left, top, right, bottom}, ellipse_part::whole, POINT{}, POINT{});
    return TRUE;
}

BOOL Arc(HDC dc, int left, int top, int right, int bottom, int x_start, int y_start, int x_end, int y_end)
{
    if (!dc)
        return FALSE;
    draw_ellipse(dc, RECT{left, top, right, bottom}, ellipse_part::arc, POINT{x_start, y_start},
                 POINT{x_end, y_end});
    return TRUE;
}

BOOL Pie(HDC dc, int left, int top, int right, int bottom, int x_start, int y_start, int x_end, int y_end)
{
    if (!dc)
        return FALSE;
    draw_ellipse(dc, RECT{left, top, right, bottom}, ellipse_part::pie, POINT{x_start, y_start},
                 POINT{x_end, y_end});
    return TRUE;
}
