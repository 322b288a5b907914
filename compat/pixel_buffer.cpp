#include "compat/pixel_buffer.h"

#include <algorithm>
#include <cstring>

pixel_buffer::pixel_buffer(int32_t width, int32_t height, uint32_t fill)
{
    resize(width, height, fill);
}

void pixel_buffer::resize(int32_t width, int32_t height, uint32_t fill)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_)
        return;
    std::vector<uint32_t> resized(static_cast<size_t>(width) * height, fill);
    int32_t keep_w = std::min(width, width_);
    int32_t keep_h = std::min(height, height_);
    for (int32_t y = 0; y < keep_h; ++y)
        std::memcpy(&resized[static_cast<size_t>(y) * width], &pixels_[static_cast<size_t>(y) * width_],
                    static_cast<size_t>(keep_w) * sizeof(uint32_t));
    pixels_.swap(resized);
    width_ = width;
    height_ = height;
}

void pixel_buffer::fill(uint32_t value)
{
    std::fill(pixels_.begin(), pixels_.end(), value);
}

pixel_surface pixel_buffer::surface()
{
    return pixel_surface{width_, height_, width_, pixels_.data()};
}
