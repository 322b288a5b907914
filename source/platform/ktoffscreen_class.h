#pragma once
// The platform half of every image in memory: a device-independent bitmap of
// 1, 4, 8, 16, 24 or 32 bits a pixel (a colour table up to 8 bits) selected
// into a memory device context of its own, rows of whole 32-bit words stored
// bottom-up, an origin subtracted from every coordinate, black when new.
// 32-bit pixels are four bytes blue, green, red, alpha. Pixel loops work on
// the memory directly; a graphics context on the image draws through its
// device context (the drawing lock taken per context, not for the image's life).

#include <cstddef>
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
struct device_context;
struct gdi_object;

class ktoffscreen_class : public shared_object_class {
public:
    // Depth 0 gives an image without pixel memory. `palette` (256 entries)
    // is the colour table of an 8-bit image, else the grey ramp. A bad size
    // or depth is 414, a store that cannot be had 415.
    ktoffscreen_class(int32_t width, int32_t height, int32_t bits_per_pixel, const palette_entry* palette);
    // Same size, depth and colour table; the other's pixels drawn in.
    explicit ktoffscreen_class(const ktoffscreen_class& other);
    // A packed DIB of `size` bytes: header (with three masks after it for
    // BI_BITFIELDS), colour table, then the pixels unless `bits` gives them
    // apart (`bits_size` bytes). 414 for a header the bytes do not hold or
    // this store cannot take.
    ktoffscreen_class(const void* packed_dib, size_t size, const void* bits = nullptr, size_t bits_size = 0);
    // Takes over the bitmap (no pixel memory seen); 414 for none or no size.
    explicit ktoffscreen_class(gdi_object* bitmap);
    // The program's bitmap resource; 414 when there is none.
    explicit ktoffscreen_class(int32_t resource_id);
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
    // A new palette of the colour table (the caller's); null without one.
    gdi_object* create_palette() const;
    // Hands the bitmap to the caller; the image keeps none (nor pixels).
    gdi_object* detach_bitmap();
    // The memory context the image is drawn through (null once detached).
    device_context* memory_dc() const { return dc_; }
    // The header (with masks and colour table) the bitmap was made of; empty
    // for a bitmap taken over.
    const std::vector<uint8_t>& header() const { return header_; }

    // Addresses (origin applied; null outside the image).
    // Field mode 1 addresses row 2y, 2 row 2y + 1, 0 row y.
    uint8_t* pixel_address(int32_t x, int32_t y, int32_t field = 0) const
    {
        if (bits_per_pixel_ != 32 || !bits_)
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
    // Makes the DIB section of the header (header_ holds it, with its masks
    // and colour table) and selects it; `bitmap` is refused 415, else 414.
    void make_section(int32_t error_when_refused);
    void make_dc();
    void select_bitmap(gdi_object* bitmap);
    // Lets go of the context, bitmap and palette (the destructor's work).
    void release();

    device_context* dc_ = nullptr;
    gdi_object* bitmap_ = nullptr;
    gdi_object* previous_object_ = nullptr;
    gdi_object* palette_ = nullptr;  // the image's own, while selected
    gdi_object* saved_palette_ = nullptr;
    std::vector<uint8_t> header_;
    uint8_t* bits_ = nullptr;
    int32_t row_stride_ = 0;
    int32_t bits_per_pixel_ = 0;
    std::unique_ptr<RGBQUAD[]> colour_table_;  // 256 entries up to 8 bits
    int32_t colour_count_ = 0;
    bool green_six_bits_ = false;  // 16 bits as 5-6-5
};

// The drags started on images, kept until windows run them.
struct offscreen_drag_request {
    const ktoffscreen_class* image;
    int32_t left, top, right, bottom;
};
std::vector<offscreen_drag_request>& offscreen_drag_requests();
