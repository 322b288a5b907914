#pragma once
// One edge of an active screen polygon, stepped from row to row: its x and
// depth at the current row with their steps, and for smooth polygons the
// interpolated normal with its step.

#include <cstdint>

#include "foundation/vec3.h"

struct polygon_edge {
    double x = 0.0;
    double depth = 0.0;
    double x_step = 0.0;      // per row
    double depth_step = 0.0;  // per row
    vec3 normal;
    vec3 normal_step;
    int32_t first_row = 0;
    int32_t last_row = 0;
    // The span that starts at this crossing is non-empty on the current row.
    bool span = false;
};
