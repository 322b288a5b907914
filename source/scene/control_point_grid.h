#pragma once
// A rectangular grid of points, row by row, that becomes the lines of a
// surface part: every third row a line, every third column a control point,
// the neighbours in between its handles.

#include <cstdint>

#include "foundation/list_template.h"
#include "foundation/vec3.h"

class part_class;

class control_point_grid {
public:
    list_template<vec3> points;
    int32_t rows = 0;
    int32_t columns = 0;
    uint8_t rows_closed = 0;
    uint8_t columns_closed = 0;

    void clear();
    // Sizes the list to rows x columns points, left for the caller to fill.
    void init(int32_t rows, int32_t columns, bool rows_closed, bool columns_closed);
    vec3& point(int32_t k) { return points.unchecked(k); }
    // Indices past an edge clamp onto it, or wrap when that direction is closed.
    const vec3& at(int32_t r, int32_t c) const;
    // Appends the grid's lines to the part; an empty grid makes none.
    void make_lines(part_class* part) const;
};
