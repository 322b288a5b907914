/*
 * Exercises the image interface over an offscreen image: how it references its image, single-pixel
 * access in several byte orders, block reads and writes clipped to the image, depth and
 * real-colour buffers, the smudge brush, resized copies, saving and PICT output, OpenGL drawing
 * into the image, and the graphic context made from it. Most tests go through image_fixture, which
 * keeps its own shared reference to the image beside the interface pointer, so the image outlives
 * the interface unless a test drops that reference. Refusals are checked with
 * expect_zolve_error_in, which takes the code 414 and the source location that must have raised
 * it. Packed pixels read as alpha in the top byte, then red, green and blue, so make_pixel takes
 * blue, green, red and alpha in that order.
 */
#include "interfaces/image_interface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "compat/CFileException.h"
#include "compat/gl/gl.h"
#include "files/images/image_files.h"
#include "files/images/pict_file.h"
#include "foundation/errors.h"
#include "foundation/ktthread_class.h"
#include "foundation/memory_stream_class.h"
#include "foundation/rectangle.h"
#include "foundation/shared_pointer_template.h"
#include "foundation/vec3.h"
#include "interfaces/graphic_context_interface.h"
#include "interfaces/interface_factories.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/stream_interface.h"
#include "platform/offscreen_class.h"
#include "scene/image_interface_query.h"
#include "support/expect_zolve_error.h"

namespace {

// The shared pointer holds the image's first reference. The interface adds exactly one more
// however often it is itself referenced, and gives it back only when its own count reaches zero.
TEST(image_interface, holds_one_reference_on_its_image_until_the_last_release)
{
    shared_pointer_template<offscreen_class> image(new offscreen_class(4, 4));
    auto* face = new image_interface(image.get());
    face->AddRef();
    EXPECT_EQ(image->reference_count, 2);
    face->AddRef();
    face->Release();
    EXPECT_EQ(image->reference_count, 2);
    face->Release();
    EXPECT_EQ(image->reference_count, 1);
}

// After installation, new_image_interface hands back an interface that already carries one
// reference, since a single Release returns the image's count to 1. image_of_interface maps an
// interface back to its image and maps null to null.
TEST(image_interface, the_model_reaches_it_once_installed)
{
    install_image_interface_functions();
    shared_pointer_template<offscreen_class> image(new offscreen_class(2, 2));
    image_interface* face = new_image_interface(image.get());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(image_of_interface(face), image.get());
    EXPECT_EQ(image_of_interface(nullptr), nullptr);
    face->Release();
    EXPECT_EQ(image->reference_count, 1);
}

// An interface over a new black image of the size.
struct image_fixture : ::testing::Test {
    // Declared before face, so face is destroyed first and drops its image reference while this
    // pointer still holds the image.
    shared_pointer_template<offscreen_class> image;
    interface_pointer_template<image_interface> face;

    // Replaces any earlier image and interface. The interface gets one AddRef before assign,
    // because the holder adopts the reference it is handed rather than adding its own.
    void make(int32_t w, int32_t h)
    {
        image.assign(new offscreen_class(w, h, 32));
        auto* made = new image_interface(image.get());
        made->AddRef();
        face.assign(made);
    }
    // Reads the stored word from the image itself, bypassing the interface, so tests see what the
    // interface actually wrote.
    uint32_t pixel(int32_t x, int32_t y) const { return image->get_pixel(x, y); }
};

struct image_interface_pixels : image_fixture {
    image_interface_pixels() { make(4, 3); }
};

// set_pixel_rgba takes red, green, blue, alpha, while get_pixel answers blue, green, red, alpha,
// so {10,20,30,40} comes back as {30,20,10,40}. get_pixel_rgba fills a word whose bytes in memory
// repeat the RGBA input. Writing the BGRA bytes back with set_pixel must store the identical word.
TEST_F(image_interface_pixels, rgba_pixels_swap_red_and_blue_on_the_way)
{
    const uint8_t rgba[4] = {10, 20, 30, 40};
    face->set_pixel_rgba(1, 1, rgba);
    uint8_t bgra[4];
    face->get_pixel(1, 1, bgra);
    EXPECT_EQ(std::vector<uint8_t>(bgra, bgra + 4), (std::vector<uint8_t>{30, 20, 10, 40}));
    uint32_t word = 0;
    face->get_pixel_rgba(1, 1, &word);
    EXPECT_EQ(std::memcmp(&word, rgba, 4), 0);
    face->set_pixel(2, 1, bgra);
    EXPECT_EQ(pixel(2, 1), pixel(1, 1));
}

// Each channel is clamped to 0..1, scaled by 255 and rounded, and alpha is forced to 255. So x 2
// becomes 255, y -1 becomes 0, and z 0.5 gives 127.5, which rounds to 128. Reading divides by 255,
// so z returns as 128/255 rather than 0.5.
TEST_F(image_interface_pixels, float_colours_are_clamped_rounded_and_opaque)
{
    face->set_color(2, 1, vec3{2, -1, 0.5f});
    uint8_t bgra[4];
    face->get_pixel(2, 1, bgra);
    EXPECT_EQ(std::vector<uint8_t>(bgra, bgra + 4), (std::vector<uint8_t>{128, 0, 255, 255}));
    vec3 back;
    face->get_color(2, 1, back);
    EXPECT_FLOAT_EQ(back.x, 1.0f);
    EXPECT_FLOAT_EQ(back.y, 0.0f);
    EXPECT_FLOAT_EQ(back.z, 128.0f / 255.0f);
}

TEST_F(image_interface_pixels, single_pixels_outside_the_image_read_zero_and_write_nothing)
{
    // With the origin at (5,5), the 4 x 3 image covers x 5..8 and y 5..7. Each listed point lies
    // just past one of its four sides.
    image->set_origin({5, 5});
    const uint8_t white[4] = {255, 255, 255, 255};
    for (auto [x, y] : {std::pair{4, 5}, {5, 4}, {9, 5}, {5, 8}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        face->set_pixel(x, y, white);
        face->set_color(x, y, vec3{1, 1, 1});
        // The outputs are preset to non-zero so the test can tell an outside read, which zeroes
        // every byte including alpha, from one that leaves the buffer alone.
        uint8_t bgra[4] = {1, 1, 1, 1};
        face->get_pixel(x, y, bgra);
        EXPECT_EQ(std::vector<uint8_t>(bgra, bgra + 4), (std::vector<uint8_t>{0, 0, 0, 0}));
        vec3 c{1, 1, 1};
        face->get_color(x, y, c);
        EXPECT_EQ(c, (vec3{0, 0, 0}));
    }
    face->set_pixel(5, 5, white);  // the origin is the first pixel
    // The image's own accessor takes the same shifted coordinates as the interface.
    EXPECT_EQ(image->get_pixel(5, 5), 0xFFFFFFFFu);
    int32_t at[2];
    // get_origin and get_size fill the two-element array and return the same pointer. The size
    // ignores the origin.
    EXPECT_EQ(face->get_origin(at), at);
    EXPECT_EQ(at[0], 5);
    EXPECT_EQ(at[1], 5);
    EXPECT_EQ(face->get_size(at), at);
    EXPECT_EQ(at[0], 4);
    EXPECT_EQ(at[1], 3);
}

// Blocks of the 4 x 3 image, cut on every side: what lands where.
TEST_F(image_interface_pixels, blocks_are_cut_to_the_image_on_every_side)
{
    // The cases are the whole image, a block inside, overhangs to the right and bottom, overhangs
    // to the left and top, a row wider than the image on both sides, a block wholly to the right
    // and a block wholly above.
    const struct {
        int32_t x, y, w, h;
    } blocks[] = {{0, 0, 4, 3}, {1, 1, 2, 1}, {2, 1, 4, 4}, {-1, -2, 3, 4}, {-2, 1, 8, 1}, {5, 0, 2, 2}, {0, -5, 2, 2}};
    for (const auto& b : blocks) {
        SCOPED_TRACE(std::to_string(b.x) + "," + std::to_string(b.y) + " " + std::to_string(b.w) + "x" +
                     std::to_string(b.h));
        // Each case starts from an all-zero image, so every pixel the block missed must still read
        // 0.
        image->fill_block(0, 0, 4, 3, 0, 0);
        std::vector<uint32_t> block(size_t(b.w * b.h));
        // Entry i carries i+1 in both its top and bottom byte, so entry 0 is 0x01000001. No entry
        // is zero, and each differs from the others, so a misplaced entry shows up.
        for (size_t i = 0; i < block.size(); ++i)
            block[i] = 0x01000000u * uint32_t(i + 1) | uint32_t(i + 1);
        face->write_pixels(b.x, b.y, b.w, b.h, block.data());
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t x = 0; x < 4; ++x) {
                // A covered pixel takes entry (y - b.y) * b.w + (x - b.x). For the block
                // {2,1,4,4}, pixel (3,2) takes entry 1*4 + 1 = 5.
                const bool inside = x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h;
                const uint32_t expected = inside ? block[size_t((y - b.y) * b.w + (x - b.x))] : 0u;
                EXPECT_EQ(pixel(x, y), expected) << x << "," << y;
            }
        // Reading it back: the entries outside keep what they held.
        std::vector<uint32_t> out(block.size(), 0xDEADBEEFu);
        // Only entries whose positions fall inside the image are read. Those are exactly the
        // positions the write reached, so they match block, while the rest stay 0xDEADBEEF.
        face->read_pixels(b.x, b.y, b.w, b.h, out.data());
        for (int32_t r = 0; r < b.h; ++r)
            for (int32_t c = 0; c < b.w; ++c) {
                const int32_t x = b.x + c, y = b.y + r;
                const bool inside = x >= 0 && x < 4 && y >= 0 && y < 3;
                const size_t i = size_t(r * b.w + c);
                EXPECT_EQ(out[i], inside ? block[i] : 0xDEADBEEFu) << x << "," << y;
            }
    }
}

// Red 0x11, green 0x22 and blue 0x33 with alpha 0x44 pack into 0x44112233. The second entry falls
// at x 4, past the 4-wide image, so it is not written, and on reading out[1] keeps its value.
TEST_F(image_interface_pixels, rgba_blocks_convert_both_ways_and_keep_entries_outside)
{
    const uint32_t rgba[2] = {0x44332211u, 0x88776655u};  // bytes 11 22 33 44, 55 66 77 88
    face->write_pixels_rgba(3, 0, 2, 1, rgba);
    EXPECT_EQ(pixel(3, 0), 0x44112233u);
    uint32_t out[2] = {0, 0xABCDEF01u};
    face->read_pixels_rgba(3, 0, 2, 1, out);
    EXPECT_EQ(out[0], rgba[0]);
    EXPECT_EQ(out[1], 0xABCDEF01u);
}

TEST_F(image_interface_pixels, negative_block_sizes_and_missing_arrays_are_refused)
{
    // Both buffers are allocated first so the depth and real-colour calls reach the size checks
    // instead of failing for want of a buffer.
    image->allocate_depth_buffer();
    image->allocate_color_buffer();
    uint32_t pixels[4] = {};
    float depths[4] = {};
    vec3 colours[4];
    const std::function<void(int32_t, int32_t)> blocks[] = {
        [&](int32_t w, int32_t h) { face->write_pixels(0, 0, w, h, pixels); },
        [&](int32_t w, int32_t h) { face->read_pixels(0, 0, w, h, pixels); },
        [&](int32_t w, int32_t h) { face->write_pixels_rgba(0, 0, w, h, pixels); },
        [&](int32_t w, int32_t h) { face->read_pixels_rgba(0, 0, w, h, pixels); },
        [&](int32_t w, int32_t h) { face->write_depths(0, 0, w, h, depths); },
        [&](int32_t w, int32_t h) { face->read_depths(0, 0, w, h, depths); },
        [&](int32_t w, int32_t h) { face->write_real_colors(0, 0, w, h, colours); },
        [&](int32_t w, int32_t h) { face->read_real_colors(0, 0, w, h, colours); },
    };
    for (size_t i = 0; i < std::size(blocks); ++i) {
        SCOPED_TRACE(i);
        // A negative width or height makes any of the eight block calls raise 414 in the
        // interface. A zero width with a positive height is an empty block and passes quietly.
        expect_zolve_error_in(414, "source/imageinterface", [&] { blocks[i](-1, 2); });
        expect_zolve_error_in(414, "source/imageinterface", [&] { blocks[i](2, -1); });
        blocks[i](0, 5);  // empty blocks do nothing
    }
    // A missing array is refused as well, even for a 1 x 1 block.
    expect_zolve_error_in(414, "source/imageinterface", [&] { face->write_pixels(0, 0, 1, 1, nullptr); });
}

TEST_F(image_interface_pixels, depth_and_real_colour_blocks_fill_what_lies_outside)
{
    // With no depth buffer, a depth block read fails in the interface, while a single set_depth
    // gets through to the offscreen image and fails there.
    expect_zolve_error_in(414, "source/imageinterface", [&] {
        float out[1];
        face->read_depths(0, 0, 1, 1, out);
    });
    expect_zolve_error_in(414, "source/offscreen", [&] { face->set_depth(0, 0, 1.0f); });
    EXPECT_FALSE(face->has_depth_buffer());
    image->allocate_depth_buffer();
    image->allocate_color_buffer();
    EXPECT_TRUE(face->has_depth_buffer());
    EXPECT_TRUE(face->has_color_buffer());
    face->set_depth(2, 0, 0.25f);
    face->set_depth(3, 0, 0.5f);
    float depth = 0;
    face->get_depth(3, 0, &depth);
    EXPECT_EQ(depth, 0.5f);
    float row[4] = {};
    // The row covers x 2..5. x 2 and 3 hold the set depths, while x 4 and 5 lie outside and come
    // back as 1.0. Pixel blocks, by contrast, leave outside entries as they were.
    face->read_depths(2, 0, 4, 1, row);
    EXPECT_EQ(std::vector<float>(row, row + 4), (std::vector<float>{0.25f, 0.5f, 1.0f, 1.0f}));
    // Single depth writes are not clipped: x 4 is past the width, and the offscreen image refuses
    // it.
    expect_zolve_error_in(414, "source/offscreen", [&] { face->set_depth(4, 0, 1.0f); });

    // A block starting left of and above the image writes only what lies inside.
    const float values[6] = {1, 2, 3, 4, 5, 6};
    // The 3 x 2 block at (-1,-1) puts its first row above the image. Its second row lands on y 0
    // at x -1, 0 and 1, so only the values 5 and 6 land, at (0,0) and (1,0).
    face->write_depths(-1, -1, 3, 2, values);
    face->get_depth(0, 0, &depth);
    EXPECT_EQ(depth, 5.0f);
    face->get_depth(1, 0, &depth);
    EXPECT_EQ(depth, 6.0f);
    const vec3 colours[2] = {{1, 0, 0}, {0, 1, 0}};
    // Of the two colours, only the first lands, at (3,2); the second would fall at x 4.
    face->write_real_colors(3, 2, 2, 1, colours);
    vec3 c;
    face->get_real_color(3, 2, c);
    EXPECT_EQ(c, (vec3{1, 0, 0}));
    face->set_real_color(0, 2, vec3{0, 0, 1});
    vec3 read[3];
    // read[0] lies left of the image and is filled with zero. read[1] is (0,2), which was just set
    // to blue.
    face->read_real_colors(-1, 2, 3, 1, read);
    EXPECT_EQ(read[0], (vec3{0, 0, 0}));
    EXPECT_EQ(read[1], (vec3{0, 0, 1}));
}

// The plug-in's colour function: a fixed colour, counting its calls.
struct fixed_colour final : image_interface::smudge_function_class {
    // Red, green, blue and alpha, copied whole into every answer.
    float colour[4];
    int calls = 0;
    // The first two floats of each point asked for. The smudge test reads them as an angle and a
    // radius.
    std::vector<std::pair<float, float>> points;

    fixed_colour(float r, float g, float b, float a) : colour{r, g, b, a} {}
    // Counts the call, records the point, copies the four colour floats into out and returns out.
    float* color_at(float* out, const float* point) override
    {
        ++calls;
        points.emplace_back(point[0], point[1]);
        std::memcpy(out, colour, sizeof colour);
        return out;
    }
};

struct image_interface_smudge : image_fixture {
    image_interface_smudge() { make(20, 20); }
};

// The image starts at grey 51 (0.2 of 255) with alpha 7. With radius 1 around (10,10), the
// function is asked five times. Adding (0.5,1,0) makes red 51 + 127.5 = 178.5, rounded to 179.
// Green clamps at 255 and blue stays 51.
TEST_F(image_interface_smudge, a_plain_smudge_visits_its_box_and_adds_inside_the_ellipse)
{
    image->fill_block(0, 0, 20, 20, make_pixel(51, 51, 51, 7), 0);  // 0.2 grey
    fixed_colour function(0.5f, 1.0f, 0.0f, 0.0f);
    const float centre[2] = {10, 10}, radii[2] = {1, 1};
    face->smudge(centre, radii, &function, false);
    EXPECT_EQ(function.calls, 5);
    EXPECT_EQ(pixel(10, 10), make_pixel(51, 255, 179, 255));  // green clamped, alpha 255
    EXPECT_EQ(pixel(11, 10), make_pixel(51, 255, 179, 255));
    EXPECT_EQ(pixel(11, 11), make_pixel(51, 51, 51, 7));  // in the box, outside the circle
    // Angles grow from the x axis towards y (downwards).
    for (const auto& [angle, radius] : function.points) {
        // Only the point at radius 1 whose angle lies between 1 and 2 is checked. It must be pi/2,
        // which with y growing downwards is the pixel below the centre, (10,11).
        if (radius == 1.0f && angle > 1.0f && angle < 2.0f) {
            EXPECT_NEAR(angle, 3.14159265f / 2, 1e-5f);
        }
    }
}

// Radius 0.4 reaches only the centre pixel. The colour is added scaled by the room the pixel's
// alpha leaves: at alpha 128, red gains 255 * 127/255 = 127, so 100 becomes 227 and alpha stays
// 128. At alpha 255 nothing is added.
TEST_F(image_interface_smudge, smudge_under_puts_the_colour_under_the_pixel_by_its_alpha)
{
    face->set_pixel(5, 5, std::vector<uint8_t>{0, 0, 100, 128}.data());
    face->set_pixel(6, 5, std::vector<uint8_t>{0, 0, 100, 255}.data());
    fixed_colour function(1, 0, 0, 1);
    const float radii[2] = {0.4f, 0.4f};
    const float first[2] = {5, 5}, second[2] = {6, 5};
    face->smudge_under(first, radii, &function, false);
    face->smudge_under(second, radii, &function, false);
    EXPECT_EQ(pixel(5, 5), make_pixel(0, 0, 227, 128));
    EXPECT_EQ(pixel(6, 5), make_pixel(0, 0, 100, 255));
}

TEST_F(image_interface_smudge, antialiasing_softens_the_edge)
{
    fixed_colour function(1, 1, 1, 1);
    const float centre[2] = {10, 10}, radii[2] = {5, 5};
    face->smudge(centre, radii, &function, true);
    EXPECT_EQ(pixel(10, 10), 0xFFFFFFFFu);
    const uint32_t edge = pixel(15, 10);  // on the circle: about half inside
    // Only the low byte, blue, is checked. It must lie strictly between 60 and 200, short of full
    // strength but well above none.
    EXPECT_GT(edge & 0xFF, 60u);
    EXPECT_LT(edge & 0xFF, 200u);
    EXPECT_EQ(pixel(16, 10), 0xFF000000u);  // in the grown box: nothing added, opaque
    EXPECT_EQ(pixel(17, 10), 0u);
}

TEST_F(image_interface_smudge, a_missing_function_or_point_is_refused)
{
    const float centre[2] = {10, 10};
    fixed_colour function(1, 1, 1, 1);
    // The centre is passed as the radii too. Only the missing function matters here.
    expect_zolve_error_in(414, "source/imageinterface", [&] { face->smudge(centre, centre, nullptr, false); });
    expect_zolve_error_in(414, "source/imageinterface", [&] { face->smudge_under(nullptr, centre, &function, true); });
}

struct image_interface_copies : image_fixture {};

// Fitting the 200 x 100 white image into 100 x 100 halves it to 100 x 50, centred. Rows 25..74 are
// white and rows 0..24 and 75..99 have black colour bits. Stretching whitens every row. A null
// size keeps 200 x 100, and the last argument sets the depth to 24 bits.
TEST_F(image_interface_copies, a_resized_copy_keeps_the_proportions_unless_stretched)
{
    make(200, 100);
    image->fill_block(0, 0, 200, 100, 0xFFFFFFFFu, 0);
    const int32_t size[2] = {100, 100};
    // The new interface arrives with a reference, which the holder adopts.
    interface_pointer_template<image_interface> fitted(face->new_resized_image_interface(size, false, 32));
    const offscreen_class& f = *fitted->image();
    EXPECT_EQ(f.width, 100);
    EXPECT_EQ(f.get_pixel(50, 24) & 0xFFFFFF, 0u);
    EXPECT_EQ(f.get_pixel(50, 25) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(f.get_pixel(50, 74) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(f.get_pixel(50, 75) & 0xFFFFFF, 0u);

    interface_pointer_template<image_interface> stretched(face->new_resized_image_interface(size, true, 32));
    EXPECT_EQ(stretched->image()->get_pixel(50, 0) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(stretched->image()->get_pixel(50, 99) & 0xFFFFFF, 0xFFFFFFu);

    interface_pointer_template<image_interface> same(face->new_resized_image_interface(nullptr, false, 24));
    EXPECT_EQ(same->image()->width, 200);
    EXPECT_EQ(same->image()->height, 100);
    EXPECT_EQ(same->image()->bits_per_pixel(), 24);
}

TEST_F(image_interface_copies, save_as_writes_the_format_its_extension_names)
{
    make(7, 5);
    image->fill_block(0, 0, 7, 5, make_pixel(10, 200, 30, 255), 0);
    // .xyz names no known format and is written like .bmp, so it too must start with "BM".
    for (const char* extension : {".bmp", ".tga", ".pct", ".xyz"}) {
        SCOPED_TRACE(extension);
        const std::string path = ::testing::TempDir() + "image_interface_test" + extension;
        const char* name = path.c_str();
        face->save_as(name);
        std::FILE* file = std::fopen(name, "rb");
        ASSERT_NE(file, nullptr);
        // 520 bytes cover the 512-byte PICT head plus a few more; any file must give over 20.
        unsigned char head[520] = {};
        const size_t got = std::fread(head, 1, sizeof head, file);
        std::fclose(file);
        ASSERT_GT(got, 20u);
        const std::string ext = extension;
        if (ext == ".pct") {
            // The PICT file's first 512 bytes must all be zero.
            EXPECT_EQ(std::vector<unsigned char>(head, head + 512), std::vector<unsigned char>(512, 0));
        }
        else if (ext == ".tga") {
            EXPECT_EQ(head[12] | head[13] << 8, 7);  // the Targa head's width
        }
        else
            EXPECT_EQ(std::string(reinterpret_cast<char*>(head), 2), "BM");
        if (ext == ".bmp" || ext == ".pct") {
            // Only BMP and PICT are loaded back. The pixel 0x1EC80A is red 30, green 200 and blue
            // 10, matching make_pixel(10, 200, 30, ...).
            shared_pointer_template<offscreen_class> back(load_image_file(name));
            EXPECT_EQ(back->width, 7);
            EXPECT_EQ(back->height, 5);
            EXPECT_EQ(back->get_pixel(3, 2) & 0xFFFFFF, 0x1EC80Au);
        }
        std::remove(name);
    }
}

TEST_F(image_interface_copies, write_pict_puts_a_picture_into_the_stream)
{
    make(6, 4);
    image->fill_block(0, 0, 6, 4, make_pixel(1, 2, 3, 255), 0);
    auto* stream = new memory_stream_class;
    // The test holds its own reference on the stream, so the stream outlives the stream interface
    // made over it.
    stream->add_reference();
    {
        // The stream interface is released at the end of this block, before the stream is rewound
        // and read.
        interface_pointer_template<stream_interface> out(make_stream_interface(stream, false, nullptr));
        face->write_pict(out.get());
    }
    stream->seek(0);
    // The whole stream, from position 0, is read as a PICT. make_pixel(1, 2, 3, ...) must come
    // back as 0x030201.
    shared_pointer_template<offscreen_class> back(read_pict(*stream, stream->length()));
    ASSERT_NE(back.get(), nullptr);
    EXPECT_EQ(back->width, 6);
    EXPECT_EQ(back->get_pixel(2, 2) & 0xFFFFFF, 0x030201u);
    stream->release_reference();
    expect_zolve_error_in(414, "source/imageinterface", [&] { face->write_pict(nullptr); });
}

// An interface over no image refuses each of the six listed calls. load_sample_image then gives it
// a 220 x 102, 32-bit image whose only reference is the interface's.
TEST_F(image_interface_copies, without_an_image_only_the_sample_and_the_question_work)
{
    auto* made = new image_interface(nullptr);
    made->AddRef();
    face.assign(made);
    EXPECT_FALSE(face->has_image());
    int32_t size[2];
    const std::function<void()> calls[] = {
        [&] { face->get_size(size); },
        [&] { face->set_color(0, 0, vec3{}); },
        [&] { face->has_depth_buffer(); },
        [&] { face->begin_gl(); },
        [&] { face->new_graphic_context_interface(); },
        [&] { face->new_resized_image_interface(nullptr, false, 32); },
    };
    for (const auto& call : calls)
        expect_zolve_error_in(414, "source/imageinterface", call);
    face->load_sample_image(nullptr);
    ASSERT_TRUE(face->has_image());
    face->get_size(size);
    EXPECT_EQ(size[0], 220);
    EXPECT_EQ(size[1], 102);
    EXPECT_EQ(face->image()->bits_per_pixel(), 32);
    EXPECT_EQ(face->image()->reference_count, 1);
}

// The failure arrives as a thrown CFileException pointer, which the catcher must free with Delete.
TEST_F(image_interface_copies, save_without_a_name_fails_as_the_open_does)
{
    make(2, 2);
    try {
        face->save();
        ADD_FAILURE() << "saved";
    } catch (CFileException* error) {
        error->Delete();
    }
}

struct image_interface_gl : image_fixture {
    image_interface_gl() { make(16, 8); }
};

TEST_F(image_interface_gl, drawing_lands_on_the_image_top_row_first)
{
    // A second begin_gl while a context is open is refused.
    face->begin_gl();
    expect_zolve_error_in(414, "source/imageinterface", [&] { face->begin_gl(); });
    glViewport(0, 0, 16, 8);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Identity matrices make the vertex coordinates the view's own -1..1 range, so the quad covers
    // y 0..1.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(1, 0, 0);
    glBegin(GL_QUADS);  // the upper half of the view
    glVertex2f(-1, 0);
    glVertex2f(1, 0);
    glVertex2f(1, 1);
    glVertex2f(-1, 1);
    glEnd();
    // After end_gl, the second call is refused. The quad lands on image row 0 and the cleared blue
    // on row 7, so the image is not upside down.
    EXPECT_TRUE(face->end_gl());
    expect_zolve_error_in(414, "source/imageinterface", [&] { face->end_gl(); });
    EXPECT_EQ(pixel(8, 0) & 0xFFFFFF, 0xFF0000u);  // the image's top row
    EXPECT_EQ(pixel(8, 7) & 0xFFFFFF, 0x0000FFu);
}

TEST_F(image_interface_gl, releasing_the_interface_ends_an_open_context)
{
    face->begin_gl();
    // Releasing the last reference ends the open context, so the next interface can begin a
    // context of its own.
    face.release();
    make(4, 4);
    face->begin_gl();  // a new context is had
    EXPECT_TRUE(face->end_gl());
}

TEST_F(image_interface_gl, the_sample_image_ends_a_context_open_on_the_image_it_replaces)
{
    face->begin_gl();
    image.assign(nullptr);  // the interface holds the image's last reference
    // Replacing the image ends the context that was open on the old one, so the following end_gl
    // is refused.
    face->load_sample_image(nullptr);
    expect_zolve_error_in(414, "source/imageinterface", [&] { face->end_gl(); });
    face->begin_gl();
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_TRUE(face->end_gl());
    // The clear reaches the sample's far corner, (219,101), so the new context covers the whole
    // 220 x 102 image.
    EXPECT_EQ(face->image()->get_pixel(219, 101) & 0xFFFFFF, 0xFFFFFFu);
}

// Drawing contexts

struct graphic_context_test : image_fixture {
    // Declared after face, so the context is destroyed before the image interface.
    interface_pointer_template<graphic_context_interface> gc;
    graphic_context_test()
    {
        make(40, 20);
        gc.assign(face->new_graphic_context_interface());
    }
};

TEST_F(graphic_context_test, pushed_colours_draw_until_popped)
{
    rectangle r;
    r.set(0, 0, 10, 10);
    gc->push_color(vec3{1, 0, 0});
    gc->push_color(vec3{0, 1, 0});
    gc->fill_rect(r);
    // Filling uses the top of the colour stack, green. After one pop, red is on top again.
    EXPECT_EQ(pixel(5, 5) & 0xFFFFFF, 0x00FF00u);
    gc->pop_color();
    // Rectangles exclude their right and bottom edges: (10,0,20,10) covers x 10..19.
    r.set(10, 0, 20, 10);
    gc->fill_rect(r);
    EXPECT_EQ(pixel(15, 5) & 0xFFFFFF, 0xFF0000u);
    gc->pop_color();
    // Popping an empty stack is refused, raised in the graphic context's source.
    expect_zolve_error_in(414, "source/graphiccontextinterface", [&] { gc->pop_color(); });
    gc->push_color(vec3{0, 0, 1});  // still pushed when the interface ends
}

TEST_F(graphic_context_test, pixels_lines_and_frames)
{
    const uint8_t bgr[3] = {10, 20, 30};
    // The bytes are blue, green, red. Setting and then adding them doubles each, giving 20, 40 and
    // 60, or 0x3C2814.
    gc->set_pixel_bytes(1, 1, bgr);
    gc->add_pixel_bytes(1, 1, bgr);
    EXPECT_EQ(pixel(1, 1) & 0xFFFFFF, 0x3C2814u);
    // Unlike the image interface's set_color, there is no clamping here: red 1.0 gives 0xFF and
    // green 0.5 gives 128, or 0x80.
    gc->set_pixel(2, 1, vec3{1.0f, 0.5f, 2.0f});  // low eight bits of 510.5
    vec3 c;
    gc->get_pixel(2, 1, c);
    EXPECT_EQ(pixel(2, 1) & 0xFFFFFF, 0xFF80FEu);
    EXPECT_FLOAT_EQ(c.x, 1.0f);
    // A sum above full strength stays at 255: an added light never darkens a pixel.
    const uint8_t blue_200[3] = {200, 0, 0};
    const uint8_t blue_80[3] = {80, 0, 0};
    gc->set_pixel_bytes(3, 1, blue_200);
    // Blue 200 plus 0.5 * 255 would be 327.5; the sum is held at 255, as is 200 + 80 = 280 below.
    gc->add_pixel(3, 1, vec3{0.0f, 0.0f, 0.5f});
    EXPECT_EQ(pixel(3, 1) & 0xFFFFFF, 255u);
    gc->set_pixel_bytes(4, 1, blue_200);
    gc->add_pixel_bytes(4, 1, blue_80);
    EXPECT_EQ(pixel(4, 1) & 0xFFFFFF, 255u);
    gc->push_color(vec3{1, 1, 1});
    gc->move_to(0, 10);
    gc->line_to(5, 10);
    EXPECT_EQ(pixel(5, 10) & 0xFFFFFF, 0xFFFFFFu);  // the end pixel too
    rectangle r;
    r.set(20, 5, 30, 15);
    // The frame covers x 20..29 and y 5..14. Its inside, such as (25,10), and the excluded corner
    // (30,15) stay black.
    gc->frame_rect(r);
    EXPECT_EQ(pixel(20, 5) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(pixel(29, 14) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(pixel(25, 10) & 0xFFFFFF, 0u);
    EXPECT_EQ(pixel(30, 15) & 0xFFFFFF, 0u);
    // invert_rect reports success, and the black inside of the frame becomes white.
    EXPECT_TRUE(gc->invert_rect(r));
    EXPECT_EQ(pixel(25, 10) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_GT(gc->get_text_width("Wide text"), gc->get_text_width("W"));
    EXPECT_GT(gc->get_text_height(), 5);
}

TEST_F(graphic_context_test, draw_image_needs_an_image)
{
    rectangle r;
    r.set(0, 0, 4, 4);
    // A null interface and an interface without an image are both refused.
    expect_zolve_error_in(414, "source/graphiccontextinterface", [&] { gc->draw_image(nullptr, r); });
    auto* empty = new image_interface(nullptr);
    empty->AddRef();
    interface_pointer_template<image_interface> held(empty);
    expect_zolve_error_in(414, "source/graphiccontextinterface", [&] { gc->draw_image(empty, r); });
    shared_pointer_template<offscreen_class> white(new offscreen_class(2, 2, 32));
    white->fill_block(0, 0, 2, 2, 0xFFFFFFFFu, 0);
    auto* other = new image_interface(white.get());
    other->AddRef();
    interface_pointer_template<image_interface> held_other(other);
    // The 2 x 2 white image fills the 4 x 4 rectangle up to (3,3). (4,4) lies outside and stays
    // black.
    gc->draw_image(other, r);
    EXPECT_EQ(pixel(3, 3) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(pixel(4, 4) & 0xFFFFFF, 0u);
}

TEST_F(graphic_context_test, it_keeps_drawing_after_the_image_interface_is_released)
{
    // With the interface and the test's reference gone, the context's own reference keeps the
    // image.
    face.release();
    image.assign(nullptr);  // the context holds the image's last reference
    rectangle r;
    r.set(0, 0, 40, 20);
    gc->push_color(vec3{1, 1, 1});
    gc->fill_rect(r);
    vec3 c;
    gc->get_pixel(39, 19, c);
    EXPECT_EQ(c, (vec3{1, 1, 1}));
}

TEST_F(graphic_context_test, other_threads_may_neither_make_nor_use_one)
{
    // Marks this thread as the main one, so the other thread counts as foreign.
    adopt_main_thread();
    bool made_refused = false, use_refused = false;
    std::thread other([&] {
        try {
            // The flags are set only inside the catch blocks, so a call that does not throw leaves
            // its flag false and fails the test.
            face->new_graphic_context_interface();
        } catch (const zolve_error& error) {
            made_refused = error.code == 414;
        }
        try {
            gc->move_to(0, 0);
        } catch (const zolve_error& error) {
            use_refused = error.code == 414;
        }
    });
    other.join();
    EXPECT_TRUE(made_refused);
    EXPECT_TRUE(use_refused);
}

}  // namespace
