#pragma once
// Axis-aligned box; a new box is empty.

#include <cstdint>

#include "foundation/vec3.h"

struct mat4;

struct bounding_box {
    vec3 minimum;
    vec3 maximum;
    uint8_t empty = 1;

    // The first point sets both corners and clears the empty flag; later
    // points widen the box component by component.
    void include(const vec3& p)
    {
        if (empty) {
            minimum = maximum = p;
            empty = 0;
            return;
        }
        if (p.x < minimum.x)
            minimum.x = p.x;
        if (p.y < minimum.y)
            minimum.y = p.y;
        if (p.z < minimum.z)
            minimum.z = p.z;
        if (p.x > maximum.x)
            maximum.x = p.x;
        if (p.y > maximum.y)
            maximum.y = p.y;
        if (p.z > maximum.z)
            maximum.z = p.z;
    }

    // An empty box changes nothing; an empty box that includes one becomes a copy.
    void include_box(const bounding_box& b)
    {
        if (b.empty)
            return;
        if (empty) {
            *this = b;
            return;
        }
        include(b.minimum);
        include(b.maximum);
    }
};

// The box of the eight transformed corners; an empty box stays empty.
bounding_box transform_bounding_box(const bounding_box& box, const mat4& m);
