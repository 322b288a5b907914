/*
 * Tests BMP reading and writing by feeding byte-exact files through
 * `offscreen_class::construct_from_stream` and capturing what `bmp_exporter_class` writes.
 * `bmp_builder` lays out a file head, an info header, a colour table and pixel bytes at fixed
 * offsets, and each test changes a few fields to reach one reader path. `read_bmp` and
 * `written_bmp` move the bytes through a `memory_stream_class` in each direction. The cases cover
 * the 24-bit output layout, rejected headers (checked by error code and by a location starting
 * with "source/bmp"), table capping, top-down and bit-field rows, and run-length decoding with
 * clipping and early end of input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "files/images/bmp_exporter_class.h"
#include "files/images/little_endian.h"
#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "platform/offscreen_class.h"

namespace {

using bytes = std::vector<uint8_t>;

// A BMP file: file head, a header of `header_size` bytes, the table, then
// the pixel bytes at `offset` (0: right after the table).
struct bmp_builder {
    int32_t width = 1, height = 1, bits = 8;
    uint32_t compression = 0, colours_used = 0, header_size = 40;
    std::vector<uint32_t> table;  // 0x00RRGGBB
    int64_t offset = 0;
    uint32_t claimed_offset = 0;  // written in place of the real one
    bytes pixels;

    bytes build() const
    {
        // Room for the file head plus at least 40 header bytes, so the fields up to offset 49 can
        // always be written even when header_size claims only 12 bytes.
        bytes out(14 + std::max<uint32_t>(header_size, 40));
        out[0] = 'B';
        out[1] = 'M';
        put_le32(&out[14], header_size);
        put_le32(&out[18], uint32_t(width));
        put_le32(&out[22], uint32_t(height));
        put_le16(&out[26], 1);
        put_le16(&out[28], uint32_t(bits));
        put_le32(&out[30], compression);
        // With colours_used left at 0, the count written is the table's real size.
        put_le32(&out[46], colours_used ? colours_used : uint32_t(table.size()));
        // Each entry is written as 4 little-endian bytes, so 0x00RRGGBB lands as blue, green, red,
        // 0.
        for (uint32_t c : table)
            for (int i = 0; i < 4; ++i)
                out.push_back(uint8_t(c >> (8 * i)));
        // Example: grey_table(4) ends the table at 14 + 40 + 16 = 70; with offset 60 the head says
        // 60, but the pixels still follow byte 70.
        const int64_t start = offset ? offset : int64_t(out.size());
        put_le32(&out[10], uint32_t(start));
        // Growing to `start` zero-fills any gap; taking the max means an offset inside the table
        // never shrinks what was built.
        out.resize(size_t(std::max<int64_t>(start, int64_t(out.size()))));
        out.insert(out.end(), pixels.begin(), pixels.end());
        // Set last so the head can point past the real pixel bytes without moving them.
        if (claimed_offset)
            put_le32(&out[10], claimed_offset);
        return out;
    }
};

std::unique_ptr<offscreen_class> read_bmp(const bytes& file)
{
    memory_stream_class stream;
    // The bytes are copied into a fresh stream and rewound, so the reader sees exactly `file`
    // starting at 0; the unique_ptr takes over the constructed image.
    stream.write(int32_t(file.size()), file.data());
    stream.seek(0);
    return std::unique_ptr<offscreen_class>(offscreen_class::construct_from_stream(stream));
}

bytes written_bmp(offscreen_class& image)
{
    memory_stream_class stream;
    bmp_exporter_class(image, stream).write();
    // Only the first length() bytes of the buffer count as the written file.
    const auto* data = static_cast<const uint8_t*>(stream.buffer);
    return bytes(data, data + stream.length());
}

// A 4-entry table: index i is grey 0x10 * i.
std::vector<uint32_t> grey_table(int n)
{
    std::vector<uint32_t> table;
    // For n = 8 the entries run from 0 up to 0x707070, so each index is easy to tell apart in the
    // decoded image.
    for (int i = 0; i < n; ++i)
        table.push_back(0x101010u * uint32_t(i));
    return table;
}

// The reader's errors carry its file name; their lines are not the test's concern.
void expect_reader_error(int32_t code, const char* file, const std::function<void()>& call)
{
    // Passing means a zolve_error with this code whose location begins with `file` and a space;
    // any other exception type escapes the test.
    try {
        call();
        ADD_FAILURE() << "no error; expected " << code;
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, code);
        EXPECT_EQ(std::string(error.location).rfind(std::string(file) + " ", 0), 0u) << error.location;
    }
}

uint8_t index_at(const offscreen_class& image, int32_t x, int32_t y)
{
    // For 8-bit images this byte is the palette index, not a colour.
    return *image.byte_address(x, y);
}

}  // namespace

TEST(bmp_file, a_three_by_two_image_is_78_bytes_bottom_row_first)
{
    // Rows of 3 pixels take 9 bytes and are padded to 12, so the file is 54 + 2 x 12 = 78 bytes,
    // and 24 bytes of pixel data are recorded at offset 34.
    offscreen_class image(3, 2, 32);
    for (int32_t x = 0; x < 3; ++x) {
        image.set_pixel(x, 0, 0x00102030u + uint32_t(x));  // top row
        image.set_pixel(x, 1, 0x00A0B0C0u + uint32_t(x));
    }
    const bytes file = written_bmp(image);
    ASSERT_EQ(file.size(), 78u);
    EXPECT_EQ(le32(&file[2]), 78u);
    EXPECT_EQ(le32(&file[10]), 54u);
    EXPECT_EQ(le32(&file[34]), 24u);
    // First row in the file is the bottom one: blue, green, red, then 3 zeros.
    EXPECT_EQ(bytes(file.begin() + 54, file.begin() + 66),
              (bytes{0xC0, 0xB0, 0xA0, 0xC1, 0xB0, 0xA0, 0xC2, 0xB0, 0xA0, 0, 0, 0}));
    // Byte 66 opens the second file row, the top image row, with the blue byte 0x30 of pixel (0,
    // 0).
    EXPECT_EQ(file[66], 0x30);

    auto back = read_bmp(file);
    ASSERT_EQ(back->bits_per_pixel(), 24);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 3; ++x)
            EXPECT_EQ(back->get_pixel(x, y) & 0xFFFFFF, image.get_pixel(x, y) & 0xFFFFFF);
}

TEST(bmp_file, an_8_bit_image_is_written_as_24_bits_of_its_colour)
{
    // Only entry 0 is set; the pixel uses it, and the exporter writes its colour rather than the
    // index.
    std::vector<palette_entry> table(256);
    table[0] = {0, 200, 100, 50};
    offscreen_class image(1, 1, 8, table.data());
    *image.byte_address(0, 0) = 0;
    const bytes file = written_bmp(image);
    // One 3-byte pixel padded to 4 gives 54 + 4 = 58 bytes.
    ASSERT_EQ(file.size(), 58u);
    EXPECT_EQ(le16(&file[28]), 24u);
    EXPECT_EQ(bytes(file.begin() + 54, file.begin() + 57), (bytes{50, 100, 200}));
}

TEST(bmp_file, headers_the_reader_cannot_follow_are_refused)
{
    struct row {
        const char* name;
        int32_t code;
        bmp_builder file;
    };
    bmp_builder plain;
    // The base file is 1x1 at 8 bits with a 2-entry table and 16 pixel bytes; each row below
    // changes one or two fields of a copy.
    plain.pixels = bytes(16);
    plain.table = grey_table(2);
    auto with = [&](auto change) {
        bmp_builder b = plain;
        change(b);
        return b;
    };
    // Both 30000 x 30000 and 32768 wide expect 943 while 1000 x 1000 expects 417, so the size is
    // checked separately from whether the file holds the rows.
    const row rows[] = {
        {"bit fields on 24 bits", 417, with([](bmp_builder& b) { b.bits = 24, b.compression = 3; })},
        {"compression 4", 417, with([](bmp_builder& b) { b.compression = 4; })},
        {"RLE8 on 4 bits", 417, with([](bmp_builder& b) { b.bits = 4, b.compression = 1; })},
        {"header of 64 bytes", 417, with([](bmp_builder& b) { b.header_size = 64; })},
        {"header of 12 bytes", 417, with([](bmp_builder& b) { b.header_size = 12; })},
        {"2 bits", 417, with([](bmp_builder& b) { b.bits = 2; })},
        {"width 0", 417, with([](bmp_builder& b) { b.width = 0; })},
        {"30000 x 30000 in a few bytes", 943, with([](bmp_builder& b) { b.width = b.height = 30000; })},
        {"32768 wide", 943, with([](bmp_builder& b) { b.width = 32768; })},
        {"rows the file does not hold", 417, with([](bmp_builder& b) { b.width = b.height = 1000; })},
        {"pixels inside the table", 417, with([](bmp_builder& b) { b.table = grey_table(4), b.offset = 60; })},
        {"pixels beyond the file", 417, with([](bmp_builder& b) { b.claimed_offset = 5000; })},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        expect_reader_error(r.code, "source/bmp", [&] { read_bmp(r.file.build()); });
    }
    bytes no_signature = plain.build();
    // Only the first signature byte is changed; the rest is the valid base file.
    no_signature[0] = 'X';
    expect_reader_error(414, "source/bmp", [&] { read_bmp(no_signature); });
}

TEST(bmp_file, the_table_is_capped_at_two_to_the_bits_and_the_pixel_offset_is_followed)
{
    bmp_builder file;
    file.width = 2;
    file.bits = 1;
    // The reader must cap 1000 colours to 2 for one bit per pixel; 1000 entries would run far past
    // this table.
    file.colours_used = 1000;  // a 1-bit file has two colours
    file.table = {0x0000FF, 0x00FF00};
    // 14 + 40 + 8 = 62 ends the table, so the pixels start at 68 after 6 zero bytes.
    file.offset = 14 + 40 + 8 + 6;  // a gap of 6 bytes after the table
    // 0x40 has bits 0 then 1 at the top, so pixel 0 takes entry 0 (0x0000FF) and pixel 1 takes
    // entry 1 (0x00FF00).
    file.pixels = {0x40, 0, 0, 0};
    auto image = read_bmp(file.build());
    ASSERT_EQ(image->bits_per_pixel(), 8);
    EXPECT_EQ(image->get_pixel(0, 0) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(image->get_pixel(1, 0) & 0xFFFFFF, 0x00FF00u);
}

TEST(bmp_file, top_down_and_bit_field_rows_read_upright)
{
    bmp_builder file;
    file.width = 1;
    // A negative height stores the rows top first.
    file.height = -2;
    file.bits = 32;
    file.compression = 3;
    file.header_size = 124;
    bytes masks(16);
    put_le32(&masks[0], 0xFF0000);
    put_le32(&masks[4], 0xFF00);
    put_le32(&masks[8], 0xFF);
    file.pixels = {1, 2, 3, 0, 4, 5, 6, 0};
    bytes data = file.build();
    // The three masks go right after the first 40 header bytes, inside the 124-byte header; the
    // pixels start at 14 + 124 = 138.
    std::copy(masks.begin(), masks.end(), data.begin() + 14 + 40);
    auto image = read_bmp(data);
    ASSERT_EQ(image->height, 2);
    // Bytes 1, 2, 3, 0 form 0x00030201; the masks read red 3, green 2, blue 1, giving 0x030201 at
    // the top.
    EXPECT_EQ(image->get_pixel(0, 0) & 0xFFFFFF, 0x030201u);
    EXPECT_EQ(image->get_pixel(0, 1) & 0xFFFFFF, 0x060504u);
}

TEST(bmp_file, run_length_8_deltas_move_in_file_rows)
{
    bmp_builder file;
    file.width = 5;
    file.height = 4;
    file.compression = 1;
    file.table = grey_table(8);
    // Row 0: 5 x 1; end of row; row 1: 2 x 2; end of row; row 2 starts
    // with a delta 3, 1: column 3 of row 3 gets 7.
    file.pixels = {5, 1, 0, 0, 2, 2, 0, 0, 0, 2, 3, 1, 1, 7, 0, 1};
    auto image = read_bmp(file.build());
    // File row r is image row height - 1 - r, so file row 3 is image row 0, which holds the 7 at
    // column 3.
    EXPECT_EQ(index_at(*image, 0, 3), 1);  // file row 0 is the bottom row
    EXPECT_EQ(index_at(*image, 1, 2), 2);
    EXPECT_EQ(index_at(*image, 2, 2), 0);
    EXPECT_EQ(index_at(*image, 3, 0), 7);
    // File row 2 was skipped by the delta and stays 0.
    EXPECT_EQ(index_at(*image, 0, 1), 0);
}

TEST(bmp_file, runs_are_clipped_to_the_image_and_stop_at_its_end)
{
    bmp_builder file;
    file.width = 3;
    file.height = 2;
    file.compression = 1;
    file.table = grey_table(4);
    // A run of 255 across a 3-wide row, a literal of 5 in row 1, then a delta
    // far past the last row, then bytes that must not be read.
    file.pixels = {255, 1, 0, 0, 0, 5, 2, 3, 2, 3, 2, 0, 0, 2, 0, 200, 255, 3};
    auto image = read_bmp(file.build());
    // The run of 255 is clipped to 3 pixels of file row 0, the image's bottom row.
    EXPECT_EQ(index_at(*image, 2, 1), 1);
    // The literal 2, 3, 2, 3, 2 (with one pad byte) is clipped to columns 0-2 of file row 1, the
    // top row.
    EXPECT_EQ(index_at(*image, 0, 0), 2);
    EXPECT_EQ(index_at(*image, 2, 0), 2);
}

TEST(bmp_file, run_length_4_alternates_nibbles_and_a_short_file_keeps_what_was_read)
{
    bmp_builder file;
    file.width = 6;
    file.height = 2;
    file.bits = 4;
    file.compression = 2;
    file.table = grey_table(16);
    // Row 0: 5 pixels alternating 1 and 2; end of row; row 1: a literal of
    // the 3 nibbles 4, 5, 6 (two bytes, no padding), then the file ends.
    file.pixels = {5, 0x12, 0, 0, 0, 3, 0x45, 0x60};
    // The file ends without an end-of-bitmap code; the read still returns, keeping what was
    // decoded.
    auto image = read_bmp(file.build());
    const uint8_t bottom[] = {1, 2, 1, 2, 1, 0};
    for (int32_t x = 0; x < 6; ++x)
        EXPECT_EQ(index_at(*image, x, 1), bottom[x]) << x;
    EXPECT_EQ(index_at(*image, 0, 0), 4);
    EXPECT_EQ(index_at(*image, 2, 0), 6);
}
