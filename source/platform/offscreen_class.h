#pragma once
// The reference-counted image buffer. So far the 32-bit form only: 4 bytes a
// pixel (blue, green, red, alpha), rows stored bottom-up (image row y lies
// height - 1 - y rows from the start), every pixel black when made. Pixel
// reads are inline: the renderer's image lookups call them per sample.

#include <cstdint>
#include <memory>

#include "foundation/point.h"
#include "foundation/rgb.h"
#include "foundation/shared_object_class.h"
#include "foundation/shared_pointer_template.h"
#include "platform/movie_source.h"

class offscreen_class : public shared_object_class {
public:
    static constexpr int32_t thumbnail_size = 74;

    int32_t width = 0;
    int32_t height = 0;
    point origin;

    offscreen_class() = default;
    // A negative size counts as 0.
    offscreen_class(int32_t w, int32_t h);
    offscreen_class(const offscreen_class&) = delete;
    offscreen_class& operator=(const offscreen_class&) = delete;
    ~offscreen_class() override;

    // A new image with the same size, origin and pixels (not the thumbnail).
    static offscreen_class* copy_construct(const offscreen_class& source);

    // The pixel's four bytes, null outside the image (origin applied).
    const uint8_t* pixel_address(int32_t x, int32_t y) const
    {
        x -= origin.x;
        y -= origin.y;
        if (x < 0 || y < 0 || x >= width || y >= height)
            return nullptr;
        return pixels_.get() + (static_cast<int64_t>(height - 1 - y) * width + x) * 4;
    }
    uint8_t* pixel_address(int32_t x, int32_t y)
    {
        return const_cast<uint8_t*>(static_cast<const offscreen_class*>(this)->pixel_address(x, y));
    }

    // Blue, green, red, alpha; all zero outside.
    uint32_t get_pixel(int32_t x, int32_t y) const;
    void set_pixel(int32_t x, int32_t y, uint8_t blue, uint8_t green, uint8_t red, uint8_t alpha);
    // Each channel times 1/255; black outside.
    rgb get_color(int32_t x, int32_t y) const
    {
        const uint8_t* p = pixel_address(x, y);
        if (!p)
            return {};
        constexpr float to_float = 0.00392156862745098f;
        return {p[2] * to_float, p[1] * to_float, p[0] * to_float};
    }
    // Each channel converted to a byte (above 1 gives 255, below 0 gives 0),
    // alpha 255.
    void set_color(int32_t x, int32_t y, const rgb& color);
    // (red + 2 green + blue + 2) / 4; 0 outside.
    uint8_t get_grey(int32_t x, int32_t y) const
    {
        const uint8_t* p = pixel_address(x, y);
        return p ? static_cast<uint8_t>((p[2] + 2 * p[1] + p[0] + 2) / 4) : 0;
    }

    // Replaces the thumbnail by a 74 x 74 reduction of the whole image.
    void make_thumbnail();
    offscreen_class* thumbnail() const { return thumbnail_.get(); }

    // A movie-backed image takes its pixels from a frame of the movie.
    bool is_movie() const { return movie != nullptr; }
    void load_movie_frame(int32_t frame) { movie->load_frame(*this, frame); }
    void browse_for_movie() { movie->browse(); }
    std::unique_ptr<movie_source> movie;

private:
    std::unique_ptr<uint8_t[]> pixels_;
    shared_pointer_template<offscreen_class> thumbnail_;
};

// A float channel as a byte: above 1 gives 255, below 0 gives 0, else the
// truncation of value x 255 + 0.5.
uint8_t color_channel_byte(float value);
