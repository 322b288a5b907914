#pragma once
// Two pictures of the modelling window compared under the wireframe rule:
// a changed pixel is explained when it is one level off in each channel, or
// when each picture holds the other's colour within one pixel of it.

#include <cstdint>

#include "compat/pixel_buffer.h"

struct picture_comparison {
    int32_t changed = 0;
    // Changed pixels that neither a level nor a pixel's shift explains.
    int32_t unexplained = 0;
    int32_t first_x = -1, first_y = -1;
};

inline bool within_one_level(uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d < -1 || d > 1)
            return false;
    }
    return true;
}

// Whether picture `in` holds colour c (alpha ignored) within one pixel of (x, y).
inline bool near_colour(const pixel_buffer& in, int32_t x, int32_t y, uint32_t c)
{
    for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx) {
            const int32_t u = x + dx, v = y + dy;
            if (u >= 0 && v >= 0 && u < in.width() && v < in.height() && (in.at(u, v) & 0x00FFFFFFu) == c)
                return true;
        }
    return false;
}

inline picture_comparison compare_pictures(const pixel_buffer& a, const pixel_buffer& b)
{
    picture_comparison out;
    for (int32_t y = 0; y < a.height(); ++y)
        for (int32_t x = 0; x < a.width(); ++x) {
            const uint32_t p = a.at(x, y) & 0x00FFFFFFu, q = b.at(x, y) & 0x00FFFFFFu;
            if (p == q)
                continue;
            ++out.changed;
            if (within_one_level(p, q) || (near_colour(a, x, y, q) && near_colour(b, x, y, p)))
                continue;
            if (out.unexplained++ == 0) {
                out.first_x = x;
                out.first_y = y;
            }
        }
    return out;
}

// Two drawings over the same ground (the picture without them) compared
// pixel by pixel: every pixel that either drawing lit (changed from the
// ground) must be lit in the same colour within one pixel in the other.
inline picture_comparison compare_lit_pixels(const pixel_buffer& a, const pixel_buffer& b, const pixel_buffer& ground)
{
    picture_comparison out;
    for (int32_t y = 0; y < a.height(); ++y)
        for (int32_t x = 0; x < a.width(); ++x) {
            const uint32_t p = a.at(x, y) & 0x00FFFFFFu, q = b.at(x, y) & 0x00FFFFFFu;
            if (p == q)
                continue;
            ++out.changed;
            const uint32_t g = ground.at(x, y) & 0x00FFFFFFu;
            if ((p == g || near_colour(b, x, y, p)) && (q == g || near_colour(a, x, y, q)))
                continue;
            if (out.unexplained++ == 0) {
                out.first_x = x;
                out.first_y = y;
            }
        }
    return out;
}
