/*
 * Tests the Targa reader and exporter. targa_head builds an 18-byte header and operator+ appends
 * bytes, so each test writes its file inline; read decodes through read_targa. written sets
 * current_targa_options for a single export and then restores the defaults. The tests cover the
 * top-first descriptor bit, grey, mapped and 16-bit pixels, run-length packets, refused headers
 * with their error codes, written packet sizes and the 16-bit alpha bit, round trips and the width
 * limit.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "files/images/little_endian.h"
#include "files/images/targa_exporter_class.h"
#include "files/images/targa_options.h"
#include "files/images/targa_reader.h"
#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "platform/offscreen_class.h"

namespace {

using bytes = std::vector<uint8_t>;

bytes targa_head(int type, int width, int height, int bits, int descriptor, int map_length = 0, int map_bits = 0)
{
    // Byte 1 is the colour-map type, 2 the image type, 5 and 6 the map length, 7 the map entry
    // bits, 12 to 15 width and height (little-endian), 16 the pixel size and 17 the descriptor;
    // the rest stay zero.
    bytes head(18);
    head[1] = map_length ? 1 : 0;
    head[2] = uint8_t(type);
    put_le16(&head[5], uint32_t(map_length));
    head[7] = uint8_t(map_bits);
    put_le16(&head[12], uint32_t(width));
    put_le16(&head[14], uint32_t(height));
    head[16] = uint8_t(bits);
    head[17] = uint8_t(descriptor);
    return head;
}

bytes operator+(bytes a, const bytes& b)
{
    // a is taken by value, so the left operand is copied and not changed.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::unique_ptr<offscreen_class> read(const bytes& file)
{
    memory_stream_class stream;
    stream.write(int32_t(file.size()), file.data());
    stream.seek(0);
    return std::unique_ptr<offscreen_class>(read_targa(stream));
}

bytes written(offscreen_class& image, int32_t resolution, bool compression)
{
    // Resolution and compression hold for this write only; the defaults are put back before the
    // bytes are returned.
    current_targa_options() = {resolution, compression};
    memory_stream_class stream;
    targa_exporter_class(image, stream).write();
    current_targa_options() = {};
    const auto* data = static_cast<const uint8_t*>(stream.buffer);
    return bytes(data, data + stream.length());
}

void expect_error(int32_t code, const std::function<void()>& call)
{
    try {
        call();
        ADD_FAILURE() << "no error; expected " << code;
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, code);
        // The error must also come from the Targa code: rfind at position 0 finds a match only
        // when the location begins with "source/targa ".
        EXPECT_EQ(std::string(error.location).rfind("source/targa ", 0), 0u) << error.location;
    }
}

}  // namespace

TEST(targa_file, descriptor_bit_5_puts_the_first_row_on_top)
{
    const bytes rows = {1, 2, 3, 4, 5, 6};
    auto top_first = read(targa_head(2, 1, 2, 24, 0x20) + rows);
    // Bytes 1, 2, 3 are blue, green, red, giving 0x030201, and 24-bit pixels read with alpha 0xFF.
    EXPECT_EQ(top_first->get_pixel(0, 0), 0xFF030201u);
    EXPECT_EQ(top_first->get_pixel(0, 1), 0xFF060504u);
    auto bottom_first = read(targa_head(2, 1, 2, 24, 0) + rows);
    // Without bit 5 the first row stored is the bottom one, at y = 1.
    EXPECT_EQ(bottom_first->get_pixel(0, 1), 0xFF030201u);
}

TEST(targa_file, grey_and_mapped_8_bit_pixels)
{
    auto grey = read(targa_head(3, 2, 1, 8, 0) + bytes{7, 200});
    // Grey 200 is 0xC8 in all three channels.
    EXPECT_EQ(grey->get_pixel(1, 0), 0xFFC8C8C8u);

    bytes map;
    for (int i = 0; i < 10; ++i)
        map = map + bytes{uint8_t(i), 0, 0};
    auto mapped = read(targa_head(1, 1, 1, 8, 0, 10, 24) + map + bytes{9});
    EXPECT_EQ(mapped->get_pixel(0, 0), 0xFF000009u);
    // Index 10 lies past the ten entries and must give 417.
    expect_error(417, [&] { read(targa_head(1, 1, 1, 8, 0, 10, 24) + map + bytes{10}); });
}

TEST(targa_file, sixteen_bit_pixels_widen_and_take_alpha_from_bit_15)
{
    // Blue 31, green 1, red 16; bit 15 set.
    auto image = read(targa_head(2, 2, 1, 16, 0) + bytes{0x3F, 0xC0, 0x3F, 0x40});
    // Word 0xC03F has red 16, green 1 and blue 31; five bits widen by x << 3 | x >> 2, giving
    // 0x84, 0x08 and 0xFF, and bit 15 gives alpha 0xFF.
    EXPECT_EQ(image->get_pixel(0, 0), 0xFF8408FFu);
    // Word 0x403F has bit 15 clear, so alpha is 0.
    EXPECT_EQ(image->get_pixel(1, 0), 0x008408FFu);
}

TEST(targa_file, packets_stop_at_the_last_pixel)
{
    // A run of 128 for a 2 x 1 image, then a byte that is not the image's.
    auto image = read(targa_head(10, 2, 1, 24, 0) + bytes{0xFF, 1, 2, 3, 0x00, 9, 9, 9});
    EXPECT_EQ(image->get_pixel(1, 0), 0xFF030201u);
    // Packets that run from one row into the next.
    auto rows = read(targa_head(11, 3, 2, 8, 0x20) + bytes{0x83, 5, 0x01, 6, 7});
    EXPECT_EQ(rows->get_pixel(0, 1), 0xFF050505u);
    EXPECT_EQ(rows->get_pixel(2, 1), 0xFF070707u);
}

TEST(targa_file, refused_headers)
{
    struct row {
        const char* name;
        int32_t code;
        bytes file;
    };
    // Malformed headers give 417 and a width past the limit gives 943; 1000 x 1000 pixels need
    // 3000000 bytes against 3, and at most 128 pixels per 4-byte packet, 64 bytes cover 2048 of
    // 240000000.
    const row rows[] = {
        {"colour-map type 2", 417, [] { bytes h = targa_head(2, 1, 1, 24, 0); h[1] = 2; return h + bytes(3); }()},
        {"image type 4", 417, targa_head(4, 1, 1, 24, 0) + bytes(3)},
        {"pixel size 12", 417, targa_head(2, 1, 1, 12, 0) + bytes(3)},
        {"map entries of 8 bits", 417, targa_head(1, 1, 1, 8, 0, 1, 8) + bytes(3)},
        {"width 0", 417, targa_head(2, 0, 1, 24, 0)},
        {"40000 wide", 943, targa_head(2, 40000, 1, 24, 0)},
        {"pixels the file does not hold", 417, targa_head(2, 1000, 1000, 24, 0) + bytes(3)},
        {"packets the file cannot hold", 417, targa_head(10, 30000, 8000, 24, 0) + bytes(64)},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        expect_error(r.code, [&] { read(r.file); });
    }
}

TEST(targa_file, written_packets_are_at_most_16_pixels)
{
    offscreen_class equal(20, 1, 32);
    equal.fill_block(0, 0, 20, 1, 0x11223344u, 0);
    const bytes runs = written(equal, 2, true);
    // Resolution 2 writes 4 bytes per pixel (blue, green, red, alpha): 0x8F is a run of 16 and
    // 0x83 a run of the last 4.
    EXPECT_EQ(bytes(runs.begin() + 18, runs.end()),
              (bytes{0x8F, 0x44, 0x33, 0x22, 0x11, 0x83, 0x44, 0x33, 0x22, 0x11}));
    EXPECT_EQ(runs[2], 10);
    EXPECT_EQ(runs[16], 32);
    // Type 10 (run-length true colour), 32 bits per pixel and 8 alpha bits.
    EXPECT_EQ(runs[17], 8);

    offscreen_class mixed(4, 1, 32);
    const uint32_t values[] = {0xA, 0xB, 0xC, 0xC};
    mixed.put_pixels(0, 0, 4, 1, values);
    const bytes packets = written(mixed, 1, true);
    // Resolution 1 writes 3 bytes per pixel: 0x01 holds A and B raw, and 0x81 repeats C twice.
    EXPECT_EQ(bytes(packets.begin() + 18, packets.end()), (bytes{0x01, 0xA, 0, 0, 0xB, 0, 0, 0x81, 0xC, 0, 0}));
}

TEST(targa_file, sixteen_bit_writes_set_bit_15_from_alpha_128)
{
    offscreen_class image(2, 1, 32);
    image.set_pixel(0, 0, 0x7FFFFFFFu);
    image.set_pixel(1, 0, 0x80FFFFFFu);
    // Resolution 0 is 16 bits per pixel, 2 bytes per pixel, with one alpha bit.
    const bytes file = written(image, 0, false);
    ASSERT_EQ(file.size(), 18u + 4u);
    EXPECT_EQ(file[17], 1);
    EXPECT_EQ(le16(&file[18]), 0x7FFFu);
    // Alpha 0x7F is under 128, so bit 15 stays clear (0x7FFF); 0x80 sets it (0xFFFF).
    EXPECT_EQ(le16(&file[20]), 0xFFFFu);
}

TEST(targa_file, written_files_read_back)
{
    offscreen_class image(5, 3, 32);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 5; ++x)
            image.set_pixel(x, y, 0xFF000000u | uint32_t(x * 40) << 16 | uint32_t(y * 80) << 8 | uint32_t(x == y));
    for (int32_t resolution : {1, 2})
        for (bool compression : {false, true}) {
            // The trace labels the four cases 2 to 5.
            SCOPED_TRACE(resolution * 2 + compression);
            auto back = read(written(image, resolution, compression));
            for (int32_t y = 0; y < 3; ++y)
                for (int32_t x = 0; x < 5; ++x)
                    EXPECT_EQ(back->get_pixel(x, y), image.get_pixel(x, y));
        }
}

TEST(targa_file, images_the_header_cannot_hold_are_not_written)
{
    // 65536 columns do not fit the 16-bit width field, which holds at most 65535; this must give
    // 943 and write nothing.
    offscreen_class wide(65536, 1, 32);
    memory_stream_class stream;
    try {
        targa_exporter_class(wide, stream).write();
        ADD_FAILURE();
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, 943);
    }
    EXPECT_EQ(stream.length(), 0);
}
