/*
 * Exercises an offscreen image that stores pixels as packed blue, green, red, alpha words, and
 * checks how float colours are clamped and rounded to bytes. The tests also cover row strides per
 * depth, bottom-up row order, 8-bit palettes, block writes that go through interlaced fields,
 * blending behind the existing colour, and the width limit. Optional depth and real-colour buffers
 * sit beside the pixels, and samples are read back from them, with 1.0 returned for depths outside
 * the image. Resized copies, thumbnails, a clipboard round trip and GL drawing under the global
 * lock finish the file. Each image is owned by a shared pointer holder. Errors are checked by
 * their code and source tag.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "compat/clipboard/clipboard.h"
#include "compat/gl/gl.h"
#include "foundation/errors.h"
#include "foundation/opengl_lock.h"
#include "foundation/ray_sample.h"
#include "platform/offscreen_class.h"
#include "support/expect_zolve_error.h"
#include "support/lock_probe.h"

namespace {

using image_holder = shared_pointer_template<offscreen_class>;

// Arguments follow make_pixel's order, blue first. The casts let callers pass plain ints.
uint32_t bgra(int blue, int green, int red, int alpha)
{
    return make_pixel(uint8_t(blue), uint8_t(green), uint8_t(red), uint8_t(alpha));
}

}  // namespace

// set_color clamps each channel: 1.2 becomes 255, -0.1 becomes 0, and 0.5 × 255 = 127.5 rounds to
// 128. add_color adds per channel and caps the result. Green gets 128 + 153, which goes over and
// caps at 255. Blue gets 0.25 × 255 = 63.75, which rounds to 64.
TEST(offscreen_class, a_new_image_is_black_and_colours_convert_by_the_byte_rule)
{
    image_holder image(new offscreen_class(2, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(image->get_pixel(x, y) & 0xFFFFFF, 0u);
    image->set_color(1, 1, rgb(1.2f, 0.5f, -0.1f));
    EXPECT_EQ(image->get_pixel(1, 1), bgra(0, 128, 255, 255));
    image->add_color(1, 1, rgb(0.0f, 0.6f, 0.25f));  // clamped, alpha 255
    EXPECT_EQ(image->get_pixel(1, 1), bgra(64, 255, 255, 255));
    // Not a number is no channel at all.
    image->set_color(0, 0, rgb(std::nanf(""), 1.0f, 0.0f));
    // The NaN red channel ends up as 0, while green 1.0 becomes 255.
    EXPECT_EQ(image->get_pixel(0, 0), bgra(0, 255, 0, 255));
}

// Rows are padded to a multiple of four bytes. At width 5, depth 8 gives 5 bytes, padded to 8.
// Depth 16 gives 10, padded to 12. Depth 24 gives 15, padded to 16. Depth 32 gives 20 exactly.
TEST(offscreen_class, rows_strides_and_origin)
{
    struct row {
        int32_t depth, stride;
    } rows[] = {{8, 8}, {16, 12}, {24, 16}, {32, 20}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.depth);
        image_holder image(new offscreen_class(5, 3, r.depth));
        EXPECT_EQ(image->row_bytes(), r.stride);
        EXPECT_EQ(image->get_pixel(4, 2) & 0xFFFFFF, 0u);
    }
    image_holder image(new offscreen_class(4, 3));
    image->set_origin({10, 20});
    // With the origin at (10,20) and a size of 4 by 3, the right edge is 14 and the bottom edge is
    // 23, and both are exclusive.
    EXPECT_EQ(image->bounds(), (rectangle{10, 20, 14, 23}));
    // At 32 bits, width 4 gives 16-byte rows. Screen row 22 comes first in memory, so the top row,
    // 20, lies two strides later.
    image->set_pixel(10, 20, bgra(1, 2, 3, 4));
    // The top row is the last one in memory.
    EXPECT_EQ(image->pixel_address(10, 20), image->row_address(22) + 2 * 16);
    // After the origin move, (0,0) is outside the bounds and reads as 0.
    EXPECT_EQ(image->get_pixel(0, 0), 0u);
    EXPECT_EQ(image->pixel_address(9, 20), nullptr);
    // Row 23 is the exclusive bottom edge, so asking for it throws.
    expect_zolve_error_in(414, "ktoffscreen_class", [&] { image->row_address(23); });
    image_holder empty(new offscreen_class(4, 4, 0));
    // An image of depth 0 has no rows to address.
    expect_zolve_error_in(414, "ktoffscreen_class", [&] { empty->row_address(0); });
    // This combination of constructor arguments is refused.
    expect_zolve_error_in(414, "source/offscreen", [] { offscreen_class image(2, 2, 32, nullptr, 1); });
}

TEST(offscreen_class, eight_bit_images_keep_their_table)
{
    palette_entry table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = {255, uint8_t(i), 0, uint8_t(255 - i)};
    image_holder image(new offscreen_class(3, 2, 8, table));
    // The entries are read back exactly as given. Entry 200, {255, 200, 0, 55}, appears below as
    // blue 55, green 0, red 200, alpha 255.
    EXPECT_EQ(image->palette()[7], (palette_entry{255, 7, 0, 248}));
    // Word addresses exist only for deeper images. An 8-bit image is reached through byte_address.
    EXPECT_EQ(image->pixel_address(0, 0), nullptr);
    // New pixels take the table entry nearest black (127 and 128 are as
    // near; the first wins).
    EXPECT_EQ(*image->byte_address(0, 0), 127);
    *image->byte_address(1, 0) = 200;
    EXPECT_EQ(image->get_grey(1, 0), 200);
    EXPECT_EQ(image->get_pixel(1, 0), bgra(55, 0, 200, 255));
    uint32_t block[2] = {};
    image->read_pixels(0, 0, 2, 1, block, 0);
    EXPECT_EQ(block[1], bgra(200, 200, 200, 255));  // the index, not its colour

    image_holder grey(new offscreen_class(2, 2, 8));
    // Without a table, an 8-bit image gets a grey ramp in which entry i is (i, i, i).
    EXPECT_EQ(grey->palette()[9], (palette_entry{255, 9, 9, 9}));
    image_holder deep(new offscreen_class(2, 2, 32));
    EXPECT_TRUE(deep->palette().empty());
}

// The last argument selects a field. Field 2 takes block rows 1 and 2 to image rows 3 and 5 (2y +
// 1). Field 1, used in the sample test, takes row 1 to row 2 (2y). Field 0 writes rows as given.
TEST(offscreen_class, blocks_follow_the_field_rows)
{
    image_holder image(new offscreen_class(4, 7));
    image->fill_block(1, 1, 2, 2, bgra(9, 9, 9, 9), 2);
    for (int y = 0; y < 7; ++y) {
        SCOPED_TRACE(y);
        const bool written = y == 3 || y == 5;
        EXPECT_EQ(image->get_pixel(0, y), 0u);
        EXPECT_EQ(image->get_pixel(1, y), written ? bgra(9, 9, 9, 9) : 0u);
        EXPECT_EQ(image->get_pixel(2, y), written ? bgra(9, 9, 9, 9) : 0u);
        EXPECT_EQ(image->get_pixel(3, y), 0u);
    }
    // Cut at the right edge and at the bottom; nothing for empty blocks.
    image->fill_block(2, 5, 10, 10, bgra(1, 1, 1, 1), 0);
    // The block (2,5) with size 10 by 10 is cut to columns 2–3 and rows 5–6.
    EXPECT_EQ(image->get_pixel(3, 6), bgra(1, 1, 1, 1));
    // The block starts at x = -3 with width 4, so after the cut only column 0 is left.
    image->fill_block(-3, 0, 4, 1, bgra(2, 2, 2, 2), 0);
    EXPECT_EQ(image->get_pixel(0, 0), bgra(2, 2, 2, 2));
    EXPECT_EQ(image->get_pixel(1, 0), 0u);

    uint32_t pixels[6] = {1, 2, 3, 4, 5, 6};
    // The source is read row-major with 3 values per row. Pixel (3,1) is row 1, column 1, which is
    // index 4 and holds 5. Each row's third value falls past x = 3 and is dropped.
    image->put_pixels(2, 0, 3, 2, pixels);
    EXPECT_EQ(image->get_pixel(3, 1), 5u);
    uint32_t out[4];
    // out[1] is pixel (3,0), which holds 2.
    image->read_pixels(2, 0, 4, 1, out, 0);
    EXPECT_EQ(out[1], 2u);
    EXPECT_EQ(out[3], 0u);  // outside
}

// The new colour is scaled by 255 minus the old alpha, divided by 255, added to the old channels
// and capped at 255. The old alpha is kept. With alpha 0, all of the new colour is added. With
// alpha 255, none of it is.
TEST(offscreen_class, blending_puts_the_new_colour_behind)
{
    image_holder image(new offscreen_class(2, 1));
    image->set_pixel(0, 0, bgra(10, 20, 30, 0));
    image->blend_pixel(0, 0, bgra(100, 100, 100, 255));
    EXPECT_EQ(image->get_pixel(0, 0), bgra(110, 120, 130, 0));
    image->set_pixel(1, 0, bgra(10, 20, 30, 255));
    image->blend_pixel(1, 0, bgra(100, 100, 100, 255));
    EXPECT_EQ(image->get_pixel(1, 0), bgra(10, 20, 30, 255));
    image->set_pixel(0, 0, bgra(200, 250, 0, 128));
    image->blend_pixel(0, 0, bgra(200, 200, 200, 0));
    EXPECT_EQ(image->get_pixel(0, 0), bgra(255, 255, 99, 128));  // capped; 200 x 127 / 255 = 99
}

TEST(offscreen_class, the_size_check_refuses_wide_images)
{
    // A width of 4001 passes and returns 0, while 4002 throws.
    EXPECT_EQ(check_image_size({4001, 10}), 0);
    try {
        check_image_size({4002, 1});
        // Reached only if no exception was thrown.
        ADD_FAILURE();
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, 943);
        EXPECT_STREQ(error.detail, "Image is too large.");
    }
}

TEST(offscreen_class, samples_write_colour_depth_and_real_colour_over_the_cut_block)
{
    image_holder image(new offscreen_class(4, 4));
    image->allocate_depth_buffer();
    image->allocate_color_buffer();
    // New depths start as NaN.
    EXPECT_TRUE(std::isnan(image->get_depth(3, 3)));
    ray_sample s;
    s.red = 1.0f;
    s.green = 0.5f;
    s.blue = 0.0f;
    s.alpha = 1.0f;
    s.real_red = 2.0f;
    s.real_green = 3.0f;
    s.real_blue = 4.0f;
    s.depth = 7.5f;
    // The colour stores red 1.0 as 255 and green 0.5 as 128.
    image->write_samples(2, 1, 5, 1, s, 1);  // field 1: row 2, cut at x = 4
    EXPECT_EQ(image->get_pixel(3, 2), bgra(0, 128, 255, 255));
    EXPECT_EQ(image->get_depth(3, 2), 7.5f);
    EXPECT_EQ(image->get_real_color(2, 2), rgb(2, 3, 4));
    // Column 1 lies left of the block, and row 1 is not written because field 1 maps the block row
    // to image row 2.
    EXPECT_TRUE(std::isnan(image->get_depth(1, 2)));
    EXPECT_TRUE(std::isnan(image->get_depth(2, 1)));

    // Past the right edge: 1.0 outside, the stored depths inside.
    float depths[3];
    image->read_depths(2, 2, 3, 1, depths, 0);
    EXPECT_EQ(depths[0], 7.5f);
    EXPECT_EQ(depths[1], 7.5f);
    EXPECT_EQ(depths[2], 1.0f);
    ray_sample out[2];
    // The colour channels come back as byte / 255, so green 0.5 returns as 128 / 255. The second
    // sample lies outside the image.
    image->read_samples(3, 2, 2, 1, out, 0);
    EXPECT_EQ(out[0].real_red, 2.0f);
    EXPECT_FLOAT_EQ(out[0].green, 128.0f / 255.0f);
    EXPECT_EQ(out[1].depth, 1.0f);

    image_holder plain(new offscreen_class(2, 2));
    plain->set_color(0, 0, rgb(1, 0, 0));
    // Without buffers, read_samples still answers: depth 1.0, and the real colour taken from the
    // pixel. The direct depth and real-colour reads below throw instead.
    plain->read_samples(0, 0, 1, 1, out, 0);
    EXPECT_EQ(out[0].depth, 1.0f);
    EXPECT_EQ(out[0].real_red, 1.0f);
    expect_zolve_error_in(414, "source/offscreen", [&] { plain->read_depths(0, 0, 1, 1, depths, 0); });
    expect_zolve_error_in(414, "source/offscreen", [&] { plain->get_real_color(0, 0); });

    const float block[4] = {1, 2, 3, 4};
    // Only (3,3) of the 2 by 2 block lies inside the 4 by 4 image, so it takes block[0].
    image->write_depths(3, 3, 2, 2, block);  // cut to one value
    EXPECT_EQ(image->get_depth(3, 3), 1.0f);
}

TEST(offscreen_class, a_large_block_of_samples_reads_as_its_pixels_one_by_one)
{
    image_holder image(new offscreen_class(16, 16));
    image->allocate_depth_buffer();
    image->allocate_color_buffer();
    // Each sample is written on its own, through field 0.
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x) {
            ray_sample s;
            s.red = float(x) / 15.0f;
            s.green = float(y) / 15.0f;
            s.alpha = 1.0f;
            s.real_blue = float(x * y);
            s.depth = float(x + 16 * y);
            image->write_samples(x, y, 1, 1, s, 0);
        }
    // 13 x 13 samples, past the right and bottom edges.
    ray_sample block[13 * 13];
    // The block covers x 5–17 and y 4–16, so its last rows and columns fall outside the 16 by 16
    // image.
    image->read_samples(5, 4, 13, 13, block, 0);
    for (int32_t i = 0; i < 13; ++i)
        for (int32_t j = 0; j < 13; ++j) {
            ray_sample one;
            image->read_samples(5 + j, 4 + i, 1, 1, &one, 0);
            const ray_sample& s = block[i * 13 + j];
            SCOPED_TRACE(testing::Message() << j << ", " << i);
            EXPECT_EQ(s.red, one.red);
            EXPECT_EQ(s.green, one.green);
            EXPECT_EQ(s.alpha, one.alpha);
            EXPECT_EQ(s.depth, one.depth);
            EXPECT_EQ(s.real_blue, one.real_blue);
        }
    // Block entry 0 is pixel (5,4), whose depth is 5 + 16 × 4 = 69. Entry 12 is x = 17, which is
    // outside.
    EXPECT_EQ(block[0].depth, float(5 + 16 * 4));
    EXPECT_EQ(block[12].depth, 1.0f);  // outside
}

TEST(offscreen_class, images_from_elsewhere_have_no_buffer_size)
{
    image_holder source(new offscreen_class(3, 2));
    source->set_pixel(2, 1, bgra(1, 2, 3, 4));
    // The copy carries the pixels but has a buffer width of 0. Its depth buffer is allocated but
    // cannot be indexed.
    image_holder copy(offscreen_class::copy_construct(*source));
    EXPECT_EQ(copy->get_pixel(2, 1), bgra(1, 2, 3, 4));
    EXPECT_EQ(copy->buffer_width, 0);
    copy->allocate_depth_buffer();
    expect_zolve_error_in(414, "source/offscreen", [&] { copy->depth_at(0, 0); });
}

TEST(offscreen_class, resized_copies_stretch_and_keep_buffer_rows)
{
    image_holder image(new offscreen_class(4, 2));
    image->fill_block(0, 0, 2, 2, bgra(0, 0, 200, 255), 0);
    image->fill_block(2, 0, 2, 2, bgra(0, 0, 100, 255), 0);
    image->allocate_depth_buffer();
    for (int x = 0; x < 4; ++x)
        image->set_depth(x, 1, float(x));
    // Each half is 2 pixels wide and shrinks to 1 pixel. Only the low 24 bits are compared, so
    // alpha is not checked.
    image_holder small(image->copy_resized({2, 2}, true, false));
    EXPECT_EQ(small->get_pixel(0, 0) & 0xFFFFFF, bgra(0, 0, 200, 0));
    EXPECT_EQ(small->get_pixel(1, 1) & 0xFFFFFF, bgra(0, 0, 100, 0));
    EXPECT_EQ(small->get_depth(1, 1), 1.0f);  // row 1 of the old buffer, cut
    EXPECT_FALSE(small->has_color_buffer());
    // With the same flags, a target wider than the source is refused.
    expect_zolve_error_in(414, "source/offscreen", [&] { image->copy_resized({5, 2}, true, false); });

    image->make_thumbnail();
    ASSERT_NE(image->thumbnail(), nullptr);
    // The thumbnail is 74 by 74. Pixel (10,10) comes from the left, red-200 half.
    EXPECT_EQ(image->thumbnail()->size(), (point{74, 74}));
    EXPECT_EQ(image->thumbnail()->get_pixel(10, 10) & 0xFFFFFF, bgra(0, 0, 200, 0));
    // Same size: a plain copy, fourth byte and all.
    image_holder same(new offscreen_class(4, 2));
    same->copy_from(*image);
    EXPECT_EQ(same->get_pixel(3, 1), bgra(0, 0, 100, 255));
}

TEST(offscreen_class, the_clipboard_gets_a_packed_dib)
{
    image_holder image(new offscreen_class(3, 2));
    image->set_pixel(2, 0, bgra(1, 2, 3, 4));
    // The clipboard is expected to hold the image as CF_DIB data. The global block must stay
    // locked while construct_from_dib reads it.
    image->copy_to_clipboard();
    ASSERT_TRUE(OpenClipboard(nullptr));
    HGLOBAL block = GetClipboardData(CF_DIB);
    ASSERT_NE(block, nullptr);
    image_holder back(offscreen_class::construct_from_dib(GlobalLock(block), GlobalSize(block)));
    GlobalUnlock(block);
    // Emptying the clipboard leaves no DIB behind for the final check or for later tests.
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(back->size(), (point{3, 2}));
    // The round trip keeps all four bytes, alpha 4 included.
    EXPECT_EQ(back->get_pixel(2, 0), bgra(1, 2, 3, 4));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
}

TEST(offscreen_class, opengl_draws_into_the_pixels)
{
    image_holder image(new offscreen_class(8, 4));
    image->set_pixel(0, 0, bgra(1, 1, 1, 1));
    // begin_gl holds opengl_lock until end_gl, as the two lock probes show.
    image->begin_gl();
    EXPECT_FALSE(free_for_another_thread(opengl_lock));
    glViewport(0, 0, 8, 4);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 8, 0, 4, -1, 1);
    glColor3f(1.0f, 0.0f, 0.0f);
    glBegin(GL_QUADS);  // the bottom image row only
    glVertex2f(0, 0);
    glVertex2f(8, 0);
    glVertex2f(8, 1);
    glVertex2f(0, 1);
    glEnd();
    image->end_gl();
    EXPECT_TRUE(free_for_another_thread(opengl_lock));
    // With rows stored bottom-up, the quad's bottom strip, y 0 to 1 in the 0-to-4 projection, is
    // image row 3.
    EXPECT_EQ(image->get_pixel(5, 3) & 0xFFFFFF, bgra(0, 0, 255, 0) & 0xFFFFFF);
    // begin_gl does not clear the image, so the earlier pixel survives.
    EXPECT_EQ(image->get_pixel(0, 0), bgra(1, 1, 1, 1));  // kept from before
}

TEST(offscreen_class, a_failed_begin_gl_leaves_the_lock)
{
    image_holder grey(new offscreen_class(4, 4, 8));
    // The 8-bit image is refused, and the check after it shows the lock is free again.
    expect_zolve_error_in(414, "source/offscreen", [&] { grey->begin_gl(); });
    EXPECT_TRUE(free_for_another_thread(opengl_lock));
}
