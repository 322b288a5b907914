#pragma once
// The cells of a grid an element is placed in, found for a whole range of
// cells at once: what the per-cell tests (box inside the cell, else the
// exact test of cell_overlap_tests) work out per axis is worked out once per
// axis and cell column, in the same float and double steps, so every answer
// is the per-cell test's own.

#include <cstdint>
#include <vector>

#include "foundation/vec3.h"

class raytracing_element_class;

class element_cell_sweep {
public:
    // The grid's cells: each axis's cell minimums, the cell size (a cell's
    // maximum is its minimum plus the size), the exact tests' margin and the
    // cell counts.
    void set_grid(const float* const minimum[3], const vec3& size, float margin, const int32_t counts[3]);

    // Appends the slots (x outermost, then y, then z) of the cells in
    // low .. high on every axis that the element lies in, in that order: a
    // cell holding the element's box, or one the element_meets_cell test
    // says it meets.
    void cells_met(const raytracing_element_class& element, const int32_t low[3], const int32_t high[3],
                   std::vector<int32_t>& slots);

private:
    // One cell column along an axis.
    struct column {
        float grown_low = 0, grown_high = 0;  // the cell widened by the margin
        double up = 0, down = 0;              // the plane's term at its higher and lower side
        float unit[3] = {};                   // the three corners in the grown cell's normalised space
        float most = 0;                       // the largest of their magnitudes
        float overlap = 0;                    // how deep the corners reach into the cell on this axis
        bool inside = false;                  // the element's box lies within the cell on this axis
        bool finite = false;                  // unit holds no infinity or NaN
    };

    // Narrows a triangle's range (first .. last on each axis) by the end
    // columns its corners lie clearly beyond.
    void trim_apart_columns(const int32_t low[3], int32_t first[3], int32_t last[3]) const;

    // A cell column of the grid: the cell's bounds, grown by the margin, and
    // the grown cell's centre and 2 / width (the normalised space).
    struct grid_column {
        float low = 0, high = 0, grown_low = 0, grown_high = 0, centre = 0, inverse = 0;
    };

    std::vector<grid_column> grid_columns_[3];
    int32_t counts_[3] = {1, 1, 1};
    std::vector<column> columns_[3];
};
