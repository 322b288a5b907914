// Grids of points into the lines of a surface part.

#include "scene/control_point_grid.h"

#include <climits>

#include "scene/control_point_class.h"
#include "scene/line_builder.h"
#include "scene/line_class.h"
#include "scene/part_class.h"

namespace {

// Moves an index past an edge onto that edge, or onto the opposite edge when that direction is
// closed. With count 7, -1 gives 0 and 7 gives 6 when open, and 6 and 0 when closed. Wrapping
// covers one step only: closed, -2 still gives 6.
int32_t clamp_index(int32_t i, int32_t count, bool closed)
{
    if (i < 0)
        return closed ? count - 1 : 0;
    if (i > count - 1)
        return closed ? 0 : count - 1;
    return i;
}

}  // namespace

void control_point_grid::clear()
{
    points.clear();
    rows = 0;
    columns = 0;
    rows_closed = 0;
    columns_closed = 0;
}

void control_point_grid::init(int32_t row_count, int32_t column_count, bool rows_wrap, bool columns_wrap)
{
    rows = row_count;
    columns = column_count;
    rows_closed = rows_wrap ? 1 : 0;
    columns_closed = columns_wrap ? 1 : 0;
    const int64_t n = int64_t(rows) * columns;
    // The product is taken in 64 bits, so a zero, negative or overflowing size leaves the list
    // empty instead of wrapping.
    points.reset(rows > 0 && columns > 0 && n <= INT32_MAX ? int32_t(n) : 0);
}

const vec3& control_point_grid::at(int32_t r, int32_t c) const
{
    r = clamp_index(r, rows, rows_closed != 0);
    c = clamp_index(c, columns, columns_closed != 0);
    return points.unchecked(c + r * columns);
}

void control_point_grid::make_lines(part_class* part) const
{
    part->surface_closed = rows_closed;
    // Nothing to clamp onto in an empty grid.
    if (rows <= 0 || columns <= 0 || points.count < int64_t(rows) * columns)
        return;
    // Every third row becomes a line. With 7 rows g runs 0, 3, 6. With 6 rows it also reaches 6,
    // which at clamps to row 5, or wraps to row 0 when rows are closed.
    for (int32_t g = 0; g / 3 <= rows / 3; g += 3) {
        auto* line = new line_class(part->figure);
        line->set_closed(columns_closed != 0);
        line_builder builder(line);
        for (int32_t d = 0; d / 3 <= columns / 3; d += 3)
            builder.add_point(at(g, d), at(g, d - 1), at(g, d + 1), at(g - 1, d), at(g + 1, d));
        part->insert_child(line, -1);
    }
}
