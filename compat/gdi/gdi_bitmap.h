#pragma once
// A bitmap: a DIB section (pixel memory the program sees, bottom-up or
// top-down, with its header and colour table) or a device-dependent bitmap
// (memory of our own, top-down).

#include "compat/gdi/gdi_object.h"

#include <memory>
#include <vector>

struct device_context;

struct gdi_bitmap : gdi_object {
    static constexpr gdi_kind object_kind = gdi_kind::bitmap;
    gdi_bitmap() : gdi_object(object_kind) {}

    int width = 0;
    int height = 0;
    int bits_per_pixel = 32;
    int stride = 0;  // bytes per row, a multiple of 4
    bool top_down = true;
    bool dib = false;
    bool dirty = false;
    // 16-bit pixels: 5-6-5 instead of 5-5-5.
    bool green_six_bits = false;
    std::unique_ptr<uint8_t[]> memory;
    BITMAPINFOHEADER header{};
    std::vector<RGBQUAD> colours;  // for 8 bits and less
    device_context* selected_in = nullptr;
    // OpenGL's side of the bitmap (compat/gl), made on first use; ends before the memory.
    std::shared_ptr<void> gl_drawable;

    uint8_t* row(int y) const { return memory.get() + ptrdiff_t(top_down ? y : height - 1 - y) * stride; }
};

// Bytes per row: the bits of a row rounded up to whole 32-bit words.
int dib_row_stride(int width, int bits_per_pixel);
// A new bitmap with cleared memory; null for a bad size or depth, or no memory.
gdi_bitmap* new_bitmap(int width, int height, int bits_per_pixel, bool top_down);
