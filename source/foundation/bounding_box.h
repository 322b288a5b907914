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
        minimum = vec3_min(minimum, p);
        maximum = vec3_max(maximum, p);
    }
    // Not empty, and no corner infinite or not a number (files can store such
    // floats; cell ranges and sizes made from them are garbage).
    bool finite() const { return !empty && vec3_is_finite(minimum) && vec3_is_finite(maximum); }
    // The box's size along each axis; zero for an empty box.
    vec3 extent() const { return empty ? vec3(0, 0, 0) : maximum - minimum; }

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

// The box of two opposite corners.
inline bounding_box box_of(const vec3& low, const vec3& high)
{
    bounding_box box;
    box.include(low);
    box.include(high);
    return box;
}

// The box of the eight transformed corners; an empty box stays empty.
bounding_box transform_bounding_box(const bounding_box& box, const mat4& m);
