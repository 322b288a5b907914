#pragma once
// Owned 32-bit pixels, rows packed (stride = width).

#include <cstdint>
#include <vector>

#include "compat/pixel_surface.h"

class pixel_buffer {
public:
    pixel_buffer() = default;
    pixel_buffer(int32_t width, int32_t height, uint32_t fill = 0);

    // Keeps the pixels of the overlap; new pixels get the fill.
    void resize(int32_t width, int32_t height, uint32_t fill = 0);
    void fill(uint32_t value);

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    uint32_t at(int32_t x, int32_t y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    pixel_surface surface();
    const std::vector<uint32_t>& pixels() const { return pixels_; }

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<uint32_t> pixels_;
};
