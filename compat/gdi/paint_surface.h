#pragma once
// The pixels a device context draws into, in their own format: pixel values
// ("native" values) are what the raster operations combine. 32-bit pixels
// keep 0 in their fourth byte; 8 bits and less hold colour-table indices.

#include "compat/gdi/gdi_types.h"

#include <cstddef>
#include <cstdint>

struct paint_surface {
    uint8_t* top = nullptr;
    ptrdiff_t stride = 0;
    int width = 0;
    int height = 0;
    int bits_per_pixel = 32;
    bool green_six_bits = false;
    const RGBQUAD* colours = nullptr;
    int colour_count = 0;
    bool* dirty = nullptr;

    uint8_t* row(int y) const { return top + ptrdiff_t(y) * stride; }
    uint32_t* row32(int y) const { return reinterpret_cast<uint32_t*>(row(y)); }
    bool is_32() const { return bits_per_pixel == 32; }
    // The bits of a pixel value the raster operations may change.
    uint32_t mask() const;
    void touch() const
    {
        if (dirty)
            *dirty = true;
    }
};

uint32_t read_native(const paint_surface& s, int x, int y);
void write_native(const paint_surface& s, int x, int y, uint32_t value);
// The surface's value for a colour: the nearest colour-table entry for
// indexed pixels.
uint32_t native_from_colour(const paint_surface& s, COLORREF colour);
COLORREF colour_from_native(const paint_surface& s, uint32_t value);
// The squared distance of two colours.
int colour_distance(int red, int green, int blue, COLORREF colour);
// The index of the colour-table entry nearest to the colour.
int nearest_colour_index(const RGBQUAD* colours, int count, COLORREF colour);

// A 32-bit pixel value (blue in the low byte) and a colour.
inline uint32_t pixel_from_colour(COLORREF c)
{
    return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}
inline COLORREF colour_from_pixel(uint32_t p)
{
    return (p >> 16 & 0xFF) | (p & 0xFF00) | (p & 0xFF) << 16;
}
