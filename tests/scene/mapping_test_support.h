#pragma once
// Pictures shared by the mapping-layer tests.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/offscreen_class.h"
#include "support/expect_zolve_error.h"

// A picture whose pixel (x, y) has red 10 x and green 10 y (bytes), so a
// looked-up colour tells which pixel was read.
inline offscreen_class* make_coordinate_picture(int32_t width, int32_t height)
{
    auto* picture = new offscreen_class(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            picture->set_pixel(x, y, make_pixel(0, static_cast<uint8_t>(10 * y), static_cast<uint8_t>(10 * x), 255));
    return picture;
}

struct pixel_position {
    int32_t x;
    int32_t y;
    bool operator==(const pixel_position&) const = default;
};

inline pixel_position pixel_of(const rgb& color)
{
    return {static_cast<int32_t>(std::lround(color.x * 25.5f)), static_cast<int32_t>(std::lround(color.y * 25.5f))};
}

inline std::ostream& operator<<(std::ostream& out, const pixel_position& p)
{
    return out << "(" << p.x << ", " << p.y << ")";
}
