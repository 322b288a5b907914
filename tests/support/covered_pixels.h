#pragma once
// How many pixels of a rendered image something covers (alpha not zero).

#include <cstdint>

#include "platform/offscreen_class.h"

inline int32_t covered_pixels(const offscreen_class& image)
{
    int32_t n = 0;
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x)
            n += (image.get_pixel(x, y) >> 24) != 0;
    return n;
}
