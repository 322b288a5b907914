#pragma once
// An integer point of the windowing and drawing code.

#include <cstdint>

struct rectangle;

struct point {
    int32_t x = 0;
    int32_t y = 0;

    // True when the rectangle is not empty and holds the point (right and
    // bottom exclusive). Defined in rectangle.h.
    bool is_in(const rectangle& r) const;
    void copy_to(point& target) const { target = *this; }
    point operator-(const point& other) const { return {x - other.x, y - other.y}; }
    point operator+(const point& other) const { return {x + other.x, y + other.y}; }
    bool operator==(const point& other) const = default;
};
