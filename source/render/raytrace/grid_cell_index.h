#pragma once
// Cell indices of points in a uniform grid: the arithmetic the grid builder
// places elements with and the cell walk starts from.

#include <cstdint>

#include "foundation/bounding_box.h"

// A cell of a grid; (-1, -1, -1) when not known.
struct grid_cell_index {
    int16_t x = -1, y = -1, z = -1;

    bool known() const { return x >= 0; }
};

// trunc(position) within [0, count - 1]. A position that is not a number
// (a box without extent, or an infinite one) counts as 0.
inline int32_t clamped_cell(float position, int32_t count)
{
    if (!(position >= 1.0f))
        return 0;
    if (!(position < float(count - 1)))
        return count - 1;
    return int32_t(position);
}

// The cell of a point in a box divided into the counts, clamped to the grid.
inline grid_cell_index point_to_cell(const vec3& p, const bounding_box& box, const int32_t counts[3])
{
    grid_cell_index cell;
    cell.x = int16_t(clamped_cell((p.x - box.minimum.x) / ((box.maximum.x - box.minimum.x) / float(counts[0])), counts[0]));
    cell.y = int16_t(clamped_cell((p.y - box.minimum.y) / ((box.maximum.y - box.minimum.y) / float(counts[1])), counts[1]));
    cell.z = int16_t(clamped_cell((p.z - box.minimum.z) / ((box.maximum.z - box.minimum.z) / float(counts[2])), counts[2]));
    return cell;
}
