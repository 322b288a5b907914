#pragma once
// Counts the pixels whose colours differ between two pictures of the same
// size, and reports the first few as failures with their places.

#include <gtest/gtest.h>

#include <cstdint>

#include "compat/pixel_buffer.h"

inline int32_t count_differing_colours(const pixel_buffer& got, const pixel_buffer& expected)
{
    int32_t differing = 0;
    for (int32_t y = 0; y < expected.height(); ++y)
        for (int32_t x = 0; x < expected.width(); ++x)
            if ((got.at(x, y) & 0xFFFFFFu) != (expected.at(x, y) & 0xFFFFFFu) && differing++ < 5)
                ADD_FAILURE() << "differs at " << x << ", " << y;
    return differing;
}
