#pragma once
// Axis-aligned 2-D box of floats; a new one is empty.

#include <cstdint>

#include "foundation/vec2.h"

struct bounding_rectangle {
    float minimum_x = 0, minimum_y = 0, maximum_x = 0, maximum_y = 0;
    uint8_t empty = 1;

    // The first point sets both corners and clears the empty flag.
    void include(float x, float y)
    {
        if (empty) {
            minimum_x = maximum_x = x;
            minimum_y = maximum_y = y;
            empty = 0;
            return;
        }
        if (x < minimum_x)
            minimum_x = x;
        if (y < minimum_y)
            minimum_y = y;
        if (x > maximum_x)
            maximum_x = x;
        if (y > maximum_y)
            maximum_y = y;
    }
    void include(const vec2& p) { include(p.x, p.y); }
};
