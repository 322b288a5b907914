#include "platform/offscreen_class.h"

#include <algorithm>
#include <cstring>

offscreen_class::offscreen_class(int32_t w, int32_t h) : width(std::max(w, 0)), height(std::max(h, 0))
{
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    pixels_.reset(new uint8_t[bytes]());
}

offscreen_class::~offscreen_class() = default;

offscreen_class* offscreen_class::copy_construct(const offscreen_class& source)
{
    auto* copy = new offscreen_class(source.width, source.height);
    copy->origin = source.origin;
    if (source.pixels_)
        std::memcpy(copy->pixels_.get(), source.pixels_.get(),
                    static_cast<size_t>(source.width) * static_cast<size_t>(source.height) * 4);
    return copy;
}

uint32_t offscreen_class::get_pixel(int32_t x, int32_t y) const
{
    const uint8_t* p = pixel_address(x, y);
    if (!p)
        return 0;
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

void offscreen_class::set_pixel(int32_t x, int32_t y, uint8_t blue, uint8_t green, uint8_t red, uint8_t alpha)
{
    uint8_t* p = pixel_address(x, y);
    if (!p)
        return;
    p[0] = blue;
    p[1] = green;
    p[2] = red;
    p[3] = alpha;
}

uint8_t color_channel_byte(float value)
{
    if (value > 1.0f)
        return 255;
    if (!(value >= 0.0f))
        return 0;
    return static_cast<uint8_t>(value * 255.0f + 0.5f);
}

void offscreen_class::set_color(int32_t x, int32_t y, const rgb& color)
{
    set_pixel(x, y, color_channel_byte(color.z), color_channel_byte(color.y), color_channel_byte(color.x), 255);
}

void offscreen_class::make_thumbnail()
{
    // Each thumbnail pixel averages the block of the image it covers (at
    // least one pixel), a plain stand-in for the halftone reduction.
    auto* small = new offscreen_class(thumbnail_size, thumbnail_size);
    thumbnail_.assign(small);
    if (width == 0 || height == 0)
        return;
    for (int32_t ty = 0; ty < thumbnail_size; ++ty) {
        const int32_t y0 = static_cast<int32_t>(static_cast<int64_t>(ty) * height / thumbnail_size);
        const int32_t y1 =
            std::max(y0 + 1, static_cast<int32_t>(static_cast<int64_t>(ty + 1) * height / thumbnail_size));
        for (int32_t tx = 0; tx < thumbnail_size; ++tx) {
            const int32_t x0 = static_cast<int32_t>(static_cast<int64_t>(tx) * width / thumbnail_size);
            const int32_t x1 =
                std::max(x0 + 1, static_cast<int32_t>(static_cast<int64_t>(tx + 1) * width / thumbnail_size));
            uint64_t sum[4] = {0, 0, 0, 0};
            for (int32_t y = y0; y < y1; ++y)
                for (int32_t x = x0; x < x1; ++x) {
                    const uint8_t* p = pixel_address(x + origin.x, y + origin.y);
                    for (int c = 0; c < 4; ++c)
                        sum[c] += p[c];
                }
            const uint64_t n = static_cast<uint64_t>(y1 - y0) * static_cast<uint64_t>(x1 - x0);
            small->set_pixel(tx, ty, static_cast<uint8_t>(sum[0] / n), static_cast<uint8_t>(sum[1] / n),
                             static_cast<uint8_t>(sum[2] / n), static_cast<uint8_t>(sum[3] / n));
        }
    }
}
