/*
 * Builds ktoffscreen_class images from packed DIBs, from a header with separate rows, from bitmap
 * resources, from bitmap handles and from blank sizes, then reads them back with get_pixel, whose
 * low 24 bits are compared as 0xRRGGBB. dib_builder writes the header, any masks, the colour table
 * and the rows in that order, and the tests alter single header fields to check that bad blocks
 * raise error 414 naming the class. The palette, detach and resource tests cover what an image
 * owns and reports. The later tests draw images through ktgraphic_context_class onto a gdi_canvas
 * and check exact pixels for origins, masks, stretching and zoom.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "compat/gdi/gdi.h"
#include "compat/gdi/gdi_canvas.h"
#include "foundation/errors.h"
#include "foundation/rectangle.h"
#include "foundation/shared_pointer_template.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/ktoffscreen_class.h"
#include "platform/offscreen_pixels.h"
#include "support/expect_zolve_error.h"

namespace {

using image_holder = shared_pointer_template<ktoffscreen_class>;

// A packed DIB put together byte by byte: header, masks, table, rows.
struct dib_builder {
    // bytes() writes these members in the order they are declared: header, masks, table, rows. A
    // test can change any of them after construction.
    BITMAPINFOHEADER head{};
    std::vector<uint32_t> masks;
    std::vector<RGBQUAD> table;
    std::vector<uint8_t> rows;  // as stored (bottom-up unless the height is negative)

    dib_builder(int32_t width, int32_t height, int32_t depth)
    {
        head.biSize = sizeof head;
        head.biWidth = width;
        head.biHeight = height;
        head.biPlanes = 1;
        head.biBitCount = static_cast<WORD>(depth);
        head.biCompression = BI_RGB;
        // Each row is padded to a multiple of 4 bytes. Width 2 at 24 bits gives (48 + 31) / 32 × 4
        // = 8 bytes, and width 2 at 4 bits gives 4. The sign of the height only sets the row
        // order, so the storage uses its absolute value.
        const int32_t stride = (width * depth + 31) / 32 * 4;
        rows.assign(static_cast<size_t>(stride) * static_cast<size_t>(height < 0 ? -height : height), 0);
    }
    // The stride is read from the header each time, so row() still matches after a test changes
    // the width or the depth.
    int32_t stride() const { return (head.biWidth * head.biBitCount + 31) / 32 * 4; }
    uint8_t* row(int32_t stored_row) { return rows.data() + stored_row * stride(); }
    std::vector<uint8_t> bytes() const
    {
        std::vector<uint8_t> out(sizeof head);
        std::memcpy(out.data(), &head, sizeof head);
        auto append = [&](const void* p, size_t n) {
            const auto* b = static_cast<const uint8_t*>(p);
            out.insert(out.end(), b, b + n);
        };
        append(masks.data(), masks.size() * 4);
        append(table.data(), table.size() * 4);
        append(rows.data(), rows.size());
        return out;
    }
};

// Drops the top byte, which get_pixel fills with alpha, for example 0xFF for an image made from a
// handle.
uint32_t rgb_of(uint32_t pixel)
{
    return pixel & 0xFFFFFF;
}

}  // namespace

TEST(ktoffscreen_class, packed_dibs_of_every_depth)
{
    struct row {
        const char* name;
        dib_builder dib;
        uint32_t top_left, top_right;  // colours of (0, 0) and (1, 0)
    };
    std::vector<row> rows;
    {
        dib_builder d(2, 2, 1);  // top row stored last
        d.table = {{0, 0, 0, 0}, {10, 20, 30, 0}};
        d.head.biClrUsed = 2;
        // One-bit pixels start at the most significant bit. 0x40 sets bit 6, so pixel 0 uses entry
        // 0 and pixel 1 uses entry 1, whose blue 10, green 20 and red 30 give 0x1E140A. Stored row
        // 1 is the top row of this bottom-up image.
        d.row(1)[0] = 0x40;  // (1, 0) is entry 1
        rows.push_back({"1 bit", d, 0x000000, 0x1E140A});
    }
    {
        dib_builder d(2, 2, 4);
        for (int i = 0; i < 16; ++i)
            d.table.push_back({uint8_t(i), uint8_t(2 * i), uint8_t(3 * i), 0});
        // The high nibble is pixel 0 and the low nibble is pixel 1. Entry 5 is (5, 10, 15) in
        // blue, green, red order, giving 0x0F0A05, and entry 10 gives 0x1E140A.
        d.row(1)[0] = 0x5A;
        rows.push_back({"4 bits", d, 0x0F0A05, 0x1E140A});
    }
    {
        dib_builder d(2, 1, 8);
        d.table = {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}};
        d.head.biClrUsed = 3;
        // The pixels use indexes 2 and 1 of the three-entry table, which gives 0x090807 and then
        // 0x060504.
        d.row(0)[0] = 2;
        d.row(0)[1] = 1;
        rows.push_back({"8 bits, 3 colours", d, 0x090807, 0x060504});
    }
    {
        dib_builder d(2, 1, 16);
        d.head.biCompression = BI_BITFIELDS;
        d.masks = {0xF800, 0x07E0, 0x001F};
        const uint16_t pixels[2] = {0xF800, 0x07E0};  // red, green in 5-6-5
        std::memcpy(d.row(0), pixels, 4);
        rows.push_back({"16 bits 5-6-5", d, 0xFF0000, 0x00FF00});
    }
    {
        dib_builder d(2, 1, 16);
        // With plain BI_RGB and no masks, 16-bit pixels are 5-5-5. 0x7C00 is full red and 0x001F
        // full blue, and each is widened to 0xFF.
        const uint16_t pixels[2] = {0x7C00, 0x001F};  // red, blue in 5-5-5
        std::memcpy(d.row(0), pixels, 4);
        rows.push_back({"16 bits 5-5-5", d, 0xFF0000, 0x0000FF});
    }
    {
        dib_builder d(2, 1, 24);
        const uint8_t pixels[6] = {1, 2, 3, 4, 5, 6};
        std::memcpy(d.row(0), pixels, 6);
        rows.push_back({"24 bits", d, 0x030201, 0x060504});
    }
    {
        // The negative height stores the top row first, so stored row 0 is y 0. The top byte 0x11
        // lies outside all three masks and is cut off by rgb_of.
        dib_builder d(2, -2, 32);  // top-down: the top row is stored first
        d.head.biCompression = BI_BITFIELDS;
        d.masks = {0xFF0000, 0xFF00, 0xFF};
        const uint32_t pixels[2] = {0x11223344, 0x00556677};
        std::memcpy(d.row(0), pixels, 8);
        rows.push_back({"32 bits top-down", d, 0x223344, 0x556677});
    }
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::vector<uint8_t> bytes = r.dib.bytes();
        image_holder image(new ktoffscreen_class(bytes.data(), bytes.size()));
        EXPECT_EQ(image->width, r.dib.head.biWidth);
        EXPECT_EQ(image->bits_per_pixel(), r.dib.head.biBitCount);
        EXPECT_EQ(rgb_of(image->get_pixel(0, 0)), r.top_left);
        EXPECT_EQ(rgb_of(image->get_pixel(1, 0)), r.top_right);
        // The same pixels handed apart from the header.
        const size_t head_bytes = bytes.size() - r.dib.rows.size();
        image_holder apart(new ktoffscreen_class(bytes.data(), head_bytes, r.dib.rows.data(), r.dib.rows.size()));
        EXPECT_EQ(rgb_of(apart->get_pixel(1, 0)), r.top_right);
    }
}

TEST(ktoffscreen_class, broken_packed_dib_headers_are_refused)
{
    struct row {
        const char* name;
        std::function<void(dib_builder&)> change;
        size_t cut = 0;  // bytes taken off the end
    };
    // Each row starts from a valid 4×2 8-bit image with a four-entry table, changes one thing, and
    // may cut bytes off the end. With biClrUsed 0 an 8-bit image counts 256 colours, that is 1024
    // table bytes, more than this block holds. The rows need 2 × 4 bytes, so a biSizeImage of 4 is
    // too small.
    const row rows[] = {
        {"header size beyond the block", [](dib_builder& d) { d.head.biSize = 4000; }},
        {"header size below 40", [](dib_builder& d) { d.head.biSize = 12; }},
        {"no width", [](dib_builder& d) { d.head.biWidth = 0; }},
        {"negative width", [](dib_builder& d) { d.head.biWidth = -4; }},
        {"no height", [](dib_builder& d) { d.head.biHeight = 0; }},
        {"most negative height", [](dib_builder& d) { d.head.biHeight = INT32_MIN; }},
        {"two planes", [](dib_builder& d) { d.head.biPlanes = 2; }},
        {"depth 3", [](dib_builder& d) { d.head.biBitCount = 3; }},
        {"run-length coded", [](dib_builder& d) { d.head.biCompression = 1; }},
        {"masks on 8 bits", [](dib_builder& d) { d.head.biCompression = BI_BITFIELDS; }},
        {"more colours than 8 bits hold", [](dib_builder& d) { d.head.biClrUsed = 257; }},
        {"colour count past the block", [](dib_builder& d) { d.head.biClrUsed = 0; }, 1024},
        {"pixels short by a byte", [](dib_builder&) {}, 1},
        {"image size below the rows", [](dib_builder& d) { d.head.biSizeImage = 4; }},
        {"huge width and height", [](dib_builder& d) {
             d.head.biWidth = 0x7FFFFFFF;
             d.head.biHeight = 0x7FFFFFFF;
         }},
        {"huge height, negative", [](dib_builder& d) { d.head.biHeight = -0x7FFFFFFF; }},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        dib_builder d(4, 2, 8);
        d.table.assign(4, RGBQUAD{1, 2, 3, 0});
        d.head.biClrUsed = 4;
        r.change(d);
        std::vector<uint8_t> bytes = d.bytes();
        // The cut is capped at the block size so the resize can never wrap below zero.
        bytes.resize(bytes.size() - std::min(r.cut, bytes.size()));
        expect_zolve_error_in(414, "ktoffscreen_class", [&] { ktoffscreen_class image(bytes.data(), bytes.size()); });
    }
    // Masks the store cannot keep; a block too short for a header; pixels apart but short.
    dib_builder masked(2, 1, 32);
    masked.head.biCompression = BI_BITFIELDS;
    masked.masks = {0xFF, 0xFF00, 0xFF0000};
    std::vector<uint8_t> bytes = masked.bytes();
    expect_zolve_error_in(414, "ktoffscreen_class", [&] { ktoffscreen_class image(bytes.data(), bytes.size()); });
    expect_zolve_error_in(414, "ktoffscreen_class", [&] { ktoffscreen_class image(bytes.data(), 39); });
    dib_builder plain(2, 2, 32);
    bytes = plain.bytes();
    expect_zolve_error_in(414, "ktoffscreen_class",
                 [&] { ktoffscreen_class image(bytes.data(), 40, plain.rows.data(), plain.rows.size() - 1); });
}

TEST(ktoffscreen_class, four_bit_palette_lists_its_colours_then_black)
{
    dib_builder d(2, 2, 4);
    for (int i = 0; i < 16; ++i)
        d.table.push_back({uint8_t(i), uint8_t(i), uint8_t(i + 100), 0});
    const std::vector<uint8_t> bytes = d.bytes();
    image_holder image(new ktoffscreen_class(bytes.data(), bytes.size()));
    // A 4-bit image still reports 256 entries. The first 16 come from the table, and table entry
    // 15 puts its red 115 in the second field. The rest are {255, 0, 0, 0}.
    const std::vector<palette_entry> palette = image->palette();
    ASSERT_EQ(palette.size(), 256u);
    EXPECT_EQ(palette[15], (palette_entry{0, 115, 15, 15}));
    for (size_t i = 16; i < 256; ++i)
        EXPECT_EQ(palette[i], (palette_entry{255, 0, 0, 0})) << i;
    // The GDI palette made here holds only the 16 table entries, and the caller deletes it. A
    // 24-bit image has no palette at all.
    gdi_object* made = image->create_palette();
    ASSERT_NE(made, nullptr);
    PALETTEENTRY entries[16];
    EXPECT_EQ(GetPaletteEntries(made, 0, 16, entries), 16u);
    EXPECT_EQ(entries[15].peRed, 115);
    DeleteObject(made);
    image_holder deep(new ktoffscreen_class(2, 2, 24, nullptr));
    EXPECT_EQ(deep->create_palette(), nullptr);
    EXPECT_TRUE(deep->palette().empty());
}

TEST(ktoffscreen_class, bitmap_resources_and_handles)
{
    // Resource 147 loads as an 8×8 one-bit image whose entry 0 is white and entry 1 black. A
    // missing resource raises 414.
    image_holder pattern(new ktoffscreen_class(147));
    EXPECT_EQ(pattern->size(), (point{8, 8}));
    EXPECT_EQ(pattern->bits_per_pixel(), 1);
    EXPECT_EQ(pattern->palette()[0], (palette_entry{0, 255, 255, 255}));
    EXPECT_EQ(pattern->palette()[1], (palette_entry{0, 0, 0, 0}));
    expect_zolve_error_in(414, "ktoffscreen_class", [] { ktoffscreen_class missing(9999); });

    // An image taken from a handle has no pixel memory of its own and reports 0 bits per pixel.
    // get_pixel then reads through the graphics layer with alpha 255. x 5 lies past the width of 5
    // and reads as 0.
    HBITMAP handle = CreateCompatibleBitmap(nullptr, 5, 3);
    image_holder taken(new ktoffscreen_class(handle));
    EXPECT_EQ(taken->size(), (point{5, 3}));
    EXPECT_FALSE(taken->has_pixel_memory());
    EXPECT_EQ(taken->bits_per_pixel(), 0);
    {
        ktgraphic_context_class context(*taken);
        color_scope_class red(context, {1, 0, 0});
        context.fill_rect({0, 0, 5, 3});
    }
    // Read through the graphics layer, alpha 255.
    EXPECT_EQ(taken->get_pixel(2, 1), 0xFFFF0000u);
    EXPECT_EQ(taken->get_pixel(5, 1), 0u);
    expect_zolve_error_in(414, "ktoffscreen_class", [] { ktoffscreen_class none(static_cast<gdi_object*>(nullptr)); });
}

TEST(ktoffscreen_class, a_detached_bitmap_belongs_to_the_caller)
{
    // After detach_bitmap the image keeps no pixel memory and reads 0. The bitmap outlives the
    // holder and must be freed by the caller; DeleteObject succeeding shows it was still valid.
    gdi_object* bitmap = nullptr;
    {
        image_holder image(new ktoffscreen_class(3, 3, 32, nullptr));
        image->set_pixel(1, 1, 0x00ABCDEF);
        bitmap = image->detach_bitmap();
        EXPECT_FALSE(image->has_pixel_memory());
        EXPECT_EQ(image->get_pixel(1, 1), 0u);
    }
    gdi_canvas canvas(3, 3);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, bitmap);
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0xAB, 0xCD, 0xEF));
    DeleteDC(dc);
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(ktoffscreen_class, a_context_on_an_image_carries_its_pixel_format)
{
    // A 32-bit row of 4 pixels is 16 bytes. The context starts at image row 20, the image's
    // origin_y, so its content origin stays (0, 0).
    image_holder image(new ktoffscreen_class(4, 3, 32, nullptr));
    image->origin_x = 10;
    image->origin_y = 20;
    ktgraphic_context_class context(*image);
    EXPECT_EQ(context.offscreen, image.get());
    EXPECT_EQ(context.bits_per_pixel, 32);
    EXPECT_EQ(context.row_stride, 16);
    EXPECT_EQ(context.first_row, image->row_address(20));
    EXPECT_EQ(context.origin(), (point{0, 0}));
    {
        // (1, 0.5, 0) gives palette index 145, which is 135 + 10. In the 5-5-5 form it is red 31
        // and green 16, and in byte form blue 0, green 128, red 255 with alpha 255.
        color_scope_class scope(context, {1, 0.5f, 0});
        EXPECT_EQ(context.colour_index, 135 + 10);
        EXPECT_EQ(context.colour_555, (31 << 10) | (16 << 5));
        EXPECT_EQ(context.colour_bgra[0], 0);
        EXPECT_EQ(context.colour_bgra[1], 128);
        EXPECT_EQ(context.colour_bgra[2], 255);
        EXPECT_EQ(context.colour_bgra[3], 255);
        context.frame_rect({0, 0, 4, 3});
    }
    EXPECT_EQ(context.colour_index, 0);
    EXPECT_EQ(context.colour_bgr[2], 0);
    // get_pixel takes content coordinates, which the origin (10, 20) shifts. (13, 22) is the
    // frame's bottom-right corner and (11, 21) the untouched inside.
    EXPECT_EQ(rgb_of(image->get_pixel(13, 22)), 0xFF8000u);
    EXPECT_EQ(rgb_of(image->get_pixel(11, 21)), 0u);
}

TEST(ktgraphic_context_class, masked_glyphs_paint_only_the_black_of_the_mask)
{
    image_holder mask(new ktoffscreen_class(3, 1, 32, nullptr));
    mask->fill(rgb_white);
    mask->set_pixel(1, 0, make_pixel(0, 0, 0, 0));
    gdi_canvas canvas(5, 3, 0x00203040);
    {
        // A scroll of (-1, -1) moves content (0, 0) to device (1, 1). Only the mask's one black
        // pixel, at x 1, is painted, in the given blue.
        const point scroll{-1, -1};  // content (0, 0) is device (1, 1)
        ktgraphic_context_class context(canvas.dc, &scroll);
        context.draw_masked(*mask, {0, 0, 3, 1}, {0, 0, 1});
    }
    EXPECT_EQ(canvas.at(1, 1), 0x00203040u);
    EXPECT_EQ(canvas.at(2, 1), 0x000000FFu);
    EXPECT_EQ(canvas.at(3, 1), 0x00203040u);
    EXPECT_EQ(canvas.count_not(0x00203040), 1);
}

TEST(ktgraphic_context_class, one_bit_masks_paint_the_same_inside_a_colour_scope)
{
    // Bitmap 147: an 8 x 8 black-and-white pattern.
    image_holder mask(new ktoffscreen_class(147));
    // Records which pattern pixels are black so the canvas check does not depend on the pattern
    // itself. The orange scope must not change the blue that draw_masked is given.
    std::vector<bool> black(64);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            black[size_t(y * 8 + x)] = rgb_of(mask->get_pixel(x, y)) == 0;
    gdi_canvas canvas(8, 8, 0x00203040);
    {
        ktgraphic_context_class context(canvas.dc);
        color_scope_class orange(context, {1, 0.5f, 0});
        context.draw_masked(*mask, {0, 0, 8, 8}, {0, 0, 1});
    }
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(canvas.at(x, y), black[size_t(y * 8 + x)] ? 0x000000FFu : 0x00203040u) << x << "," << y;
}

TEST(ktgraphic_context_class, images_drawn_larger_land_on_the_destination)
{
    image_holder image(new ktoffscreen_class(2, 2, 32, nullptr));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            image->set_pixel(x, y, 0x00C08040);
    image->origin_x = 5;
    gdi_canvas canvas(10, 10);
    {
        ktgraphic_context_class context(canvas.dc);
        // The 2×2 image is stretched to fill exactly the 4×5 destination. origin_x plays no part
        // when a destination rectangle is given.
        context.draw_offscreen(*image, {3, 3, 7, 8});
    }
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 3 && x < 7 && y >= 3 && y < 8;
            EXPECT_EQ(canvas.at(x, y), inside ? 0x00C08040u : 0x00FFFFFFu) << x << "," << y;
        }
    // Zoomed in sixteenths: 32/16 doubles the image and its origin.
    canvas.fill(0x00FFFFFF);
    {
        ktgraphic_context_class context(canvas.dc);
        image->origin_x = 1;
        // 32 sixteenths is a factor of 2. Origin 1 becomes x 2 and the 2×2 image becomes 4×4,
        // covering x 2..5 and y 0..3, which is 16 pixels.
        context.draw_offscreen_zoomed(*image, 32);
    }
    EXPECT_EQ(canvas.at(1, 0), 0x00FFFFFFu);
    EXPECT_EQ(canvas.at(2, 0), 0x00C08040u);
    EXPECT_EQ(canvas.at(5, 3), 0x00C08040u);
    EXPECT_EQ(canvas.at(6, 0), 0x00FFFFFFu);
    EXPECT_EQ(canvas.count_not(0x00FFFFFF), 16);
    // At a point, at its own size; a smaller destination is a stretch.
    canvas.fill(0x00FFFFFF);
    {
        ktgraphic_context_class context(canvas.dc);
        // At its own size from (8, 8) the image covers 4 pixels, and the one-pixel destination
        // adds one more, which makes 5.
        context.draw_offscreen_at(*image, 8, 8);
        context.blit_offscreen(*image, {1, 0, 3, 2}, {0, 0, 1, 1}, false);
    }
    EXPECT_EQ(canvas.count_not(0x00FFFFFF), 5);
    EXPECT_EQ(canvas.at(0, 0), 0x00C08040u);
    EXPECT_EQ(canvas.at(9, 9), 0x00C08040u);
}
