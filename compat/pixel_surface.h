#pragma once
// A view of 32-bit pixels, one uint32_t each: bytes blue, green, red and a
// fourth byte that GDI drawing leaves 0. Nothing is owned.

#include <cstddef>
#include <cstdint>

struct pixel_surface {
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0;  // pixels (not bytes) from the start of one row to the next
    uint32_t* pixels = nullptr;

    uint32_t* row(int32_t y) const { return pixels + static_cast<ptrdiff_t>(y) * stride; }
    uint32_t& at(int32_t x, int32_t y) const { return row(y)[x]; }
};
