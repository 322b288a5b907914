#pragma once
// The platform half of every image in memory: a device-independent pixel
// store of 8, 16, 24 or 32 bits a pixel (a 256-entry colour table for 8
// bits), rows of whole 32-bit words stored bottom-up, an origin subtracted
// from every coordinate, black when new. 32-bit pixels are four bytes blue,
// green, red, alpha. What the platform draws through its graphics layer
// (fills, copies, stretches) works on the store directly; a stretch is an
// area mean, as the halftone copy.

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/rgb.h"
#include "foundation/shared_object_class.h"
#include "platform/palette_entry.h"

struct paint_surface;
struct point;
struct rectangle;
struct RGBQUAD;


class ktoffscreen_class : public shared_object_class {
public:
    // Depth 0 gives an image without pixel memory. `palette` (256 entries)
    // is the colour table of an 8-bit image, else the grey ramp. A bad size
    // or depth is 414, a store that cannot be had 415.
    ktoffscreen_class(int32_t width, int32_t height, int32_t bits_per_pixel, const palette_entry* palette);
    // Same size, depth and colour table; the other's pixels drawn in.
    explicit ktoffscreen_class(const ktoffscreen_class& other);
    // A packed DIB: header, colour table, then the pixels unless `bits` gives
    // them apart. 414 for a header this store cannot hold.
    ktoffscreen_class(const void* packed_dib, const void* bits);
    ktoffscreen_class& operator=(const ktoffscreen_class&) = delete;
    ~ktoffscreen_class() override;

    int32_t width = 0;
    int32_t height = 0;
    int32_t origin_x = 0;
    int32_t origin_y = 0;
    rgb clear_colour;  // what a new image is filled with

    point size() const;
    int32_t row_bytes() const { return row_stride_; }
    int32_t bits_per_pixel() const { return bits_per_pixel_; }
    bool has_pixel_memory() const { return bits_ != nullptr; }
    // Up to 8 bits: 256 entries (the table, then opaque black); else none.
    std::vector<palette_entry> palette() const;

    // Addresses (origin applied; null outside the image).
    // Field mode 1 addresses row 2y, 2 row 2y + 1, 0 row y.
    uint8_t* pixel_address(int32_t x, int32_t y, int32_t field = 0) const
    {
        if (bits_per_pixel_ != 32)
            return nullptr;
        x -= origin_x;
        y = field_row(y - origin_y, field);
        if (x < 0 || y < 0 || x >= width || y >= height)
            return nullptr;
        return bits_ + static_cast<int64_t>(height - 1 - y) * row_stride_ + static_cast<int64_t>(x) * 4;
    }
    uint8_t* index_address(int32_t x, int32_t y) const;
    // Start of pixel row y; 414 without pixel memory or outside the image.
    uint8_t* row_address(int32_t y) const;

    // Blue | green << 8 | red << 16 | alpha << 24; 0 outside. Images that are
    // not 32-bit give their colour with alpha 255.
    uint32_t get_pixel(int32_t x, int32_t y) const;
    uint8_t get_grey(int32_t x, int32_t y) const;
    rgb get_pixel_colour(int32_t x, int32_t y) const
    {
        if (const uint8_t* p = pixel_address(x, y)) {
            constexpr float to_float = 0.00392156862745098f;
            return {p[2] * to_float, p[1] * to_float, p[0] * to_float};
        }
        return colour_of_pixel(get_pixel(x, y));
    }
    // Inside only; images that are not 32-bit lose the alpha.
    void set_pixel(int32_t x, int32_t y, uint32_t pixel);
    void set_pixel_colour(int32_t x, int32_t y, const rgb& colour);
    // Puts the pixel behind the stored one (taken as premultiplied with its
    // alpha): c = d + s (255 - d.alpha) / 255, at most 255; alpha stays.
    void blend_pixel_under(int32_t x, int32_t y, uint32_t pixel);

    // Blocks of 32-bit images; rows at or below the bottom and pixels at or
    // right of the right edge are left out (and those above or left of it).
    void write_block(int32_t x, int32_t y, int32_t w, int32_t h, const uint32_t* pixels);
    void fill_rows(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t pixel, int32_t field);
    // 8-bit images give (i, i, i, 255) for index i. Left-out entries keep
    // what `out` held.
    void read_block(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t* out, int32_t field) const;

    // The whole image in one colour, as the graphics layer paints it (the
    // nearest table entry; 32-bit pixels get alpha 0).
    void fill(const rgb& colour);
    // The other image into the whole of this one.
    void draw_from(const ktoffscreen_class& other);
    // A rectangle of the other image into a rectangle of this one (both with
    // their image's origin): 1:1 when the sizes agree, else the area mean.
    void blit_from(const ktoffscreen_class& other, const rectangle& from, const rectangle& to);

    // Puts the image on the clipboard as a packed DIB.
    void copy_to_clipboard() const;
    // Starts a drag of the rectangle of the image.
    void drag_image(const rectangle& area);

    // The store as the graphics layer's painters see it (no pixels for depth 0).
    paint_surface surface() const;
    static rgb colour_of_pixel(uint32_t pixel);

protected:
    int32_t field_row(int32_t y, int32_t field) const { return field == 1 ? 2 * y : field == 2 ? 2 * y + 1 : y; }

private:
    void create_bitmap(int32_t width, int32_t height, int32_t bits_per_pixel, const palette_entry* palette);

    uint8_t* bits_ = nullptr;
    int32_t row_stride_ = 0;
    int32_t bits_per_pixel_ = 0;
    std::unique_ptr<RGBQUAD[]> colour_table_;  // 256 entries for 8 bits
    int32_t colour_count_ = 0;
};

// The drags started on images, kept until windows run them.
struct offscreen_drag_request {
    const ktoffscreen_class* image;
    int32_t left, top, right, bottom;
};
std::vector<offscreen_drag_request>& offscreen_drag_requests();
