/*
 * Tests the PICT writer and reader on memory buffers. picture_of writes an image with
 * write_pict_header, read decodes bytes with read_pict, and status_of runs pict_decoder_class
 * directly to get its draw status. Written pictures are checked word by word at fixed offsets,
 * where word_at reads big-endian; hand-built version-1 and version-2 pictures test colour tables,
 * bitmaps, opcode statuses, cut data and limits on how much a picture may draw; pack_bits is
 * checked on its own.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "files/images/pict_decoder_class.h"
#include "files/images/pict_exporter_class.h"
#include "files/images/pict_file.h"
#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "platform/offscreen_class.h"

namespace {

using bytes = std::vector<uint8_t>;

bytes picture_of(const offscreen_class& image)
{
    // Only the header and picture data are written here; the 512-byte file header that
    // pict_exporter_class adds is absent, so offsets start at the picture's own first byte.
    memory_stream_class stream;
    write_pict_header(image, stream);
    const auto* data = static_cast<const uint8_t*>(stream.buffer);
    return bytes(data, data + stream.length());
}

std::unique_ptr<offscreen_class> read(const bytes& picture)
{
    memory_stream_class stream;
    // read copies the bytes into a stream and rewinds it; a null result means read_pict refused
    // the picture.
    stream.write(int32_t(picture.size()), picture.data());
    stream.seek(0);
    return std::unique_ptr<offscreen_class>(read_pict(stream, int32_t(picture.size())));
}

int32_t status_of(const bytes& picture)
{
    pict_decoder_class decoder(picture.data(), int32_t(picture.size()));
    int32_t w, h;
    decoder.size(w, h);
    // At least one word, so data() points to storage even when the frame is empty; a status of 0
    // means the picture drew.
    std::vector<uint32_t> pixels(size_t(std::max(w * h, 1)));
    // Rows bottom-up: the bottom-left pixel starts the memory.
    return decoder.draw(reinterpret_cast<uint8_t*>(pixels.data()), -4 * w);
}

uint16_t word_at(const bytes& b, size_t i)
{
    // PICT words are big-endian: bytes 0x80, 0x3E give 0x803E.
    return uint16_t(b[i] << 8 | b[i + 1]);
}

// A version-2 head for a w x h frame, as the writer makes it.
bytes version_2_head(int w, int h)
{
    offscreen_class tiny(w, h, 32);
    bytes head = picture_of(tiny);
    // Keeps the first 52 bytes, up to where the first pixel opcode starts (the tests below find
    // 0x9A at offset 52).
    head.resize(52);
    return head;
}

}  // namespace

TEST(pict_file, wide_32_bit_images_go_in_strips_of_4000_columns_and_read_back)
{
    offscreen_class image(4001, 2, 32);
    for (int32_t x = 0; x < 4001; ++x)
        for (int32_t y = 0; y < 2; ++y)
            image.set_pixel(x, y, uint32_t(x * 7 + y) | uint32_t(x % 256) << 24);
    const bytes picture = picture_of(image);
    // A DirectBitsRect opcode at 52, whose row bytes are 4000 * 4 = 16000 with the high bit set,
    // so the first strip is 4000 columns wide.
    EXPECT_EQ(word_at(picture, 52), 0x9A);
    EXPECT_EQ(word_at(picture, 58), 0x8000 | 16000);
    // Second strip: bounds 0, 4000, 2, 4001; rows of 4 bytes written as they are.
    const size_t tail = picture.size() - 2 - 2 * 4 - 70;
    EXPECT_EQ(word_at(picture, tail), 0x9A);
    EXPECT_EQ(word_at(picture, tail + 10), 4000);
    EXPECT_EQ(word_at(picture, tail + 14), 4001);
    EXPECT_EQ(word_at(picture, picture.size() - 2), 0xFF);

    auto back = read(picture);
    ASSERT_TRUE(back);
    // Columns on both sides of the seam between the strips.
    for (int32_t x : {0, 1, 3999, 4000})
        for (int32_t y = 0; y < 2; ++y)
            EXPECT_EQ(back->get_pixel(x, y), image.get_pixel(x, y)) << x << "," << y;
}

TEST(pict_file, an_8_bit_image_of_zeros_is_written_as_255_which_the_table_makes_black)
{
    offscreen_class image(10, 2, 8);
    for (int32_t x = 0; x < 10; ++x)
        *image.byte_address(x, 0) = *image.byte_address(x, 1) = 0;
    const bytes picture = picture_of(image);
    EXPECT_EQ(word_at(picture, 52), 0x98);
    // Row of 12 bytes of 255: count byte, then one run.
    const size_t rows = 52 + 2122;
    // Count byte 2, then PackBits run byte 0xF5 (-11), meaning 12 copies of 0xFF.
    EXPECT_EQ(bytes(picture.begin() + rows, picture.begin() + rows + 3), (bytes{2, 0xF5, 0xFF}));
    auto back = read(picture);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->get_pixel(9, 1) & 0xFFFFFF, 0u);
}

TEST(pict_file, an_8_bit_image_with_its_own_colour_table_reads_back_in_its_colours)
{
    std::vector<palette_entry> table(256);
    for (int i = 0; i < 256; ++i)
        table[size_t(i)] = {0, uint8_t(i), uint8_t(i), uint8_t(i)};
    const palette_entry colours[] = {{0, 255, 0, 0}, {0, 0, 200, 0}, {0, 10, 20, 250}, {0, 255, 255, 0}};
    for (int i = 0; i < 4; ++i)
        table[size_t(i)] = colours[i];
    // Every pixel takes one of the first four table entries, so a wrong table lookup shows at
    // once.
    for (int32_t w : {3, 12}) {  // unpacked and packed rows
        SCOPED_TRACE(w);
        offscreen_class image(w, 2, 8, table.data());
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < w; ++x)
                *image.byte_address(x, y) = uint8_t((x + y) % 4);
        auto back = read(picture_of(image));
        ASSERT_TRUE(back);
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const palette_entry& c = colours[(x + y) % 4];
                // The expected colour is the entry's red, green and blue packed as 0xRRGGBB.
                EXPECT_EQ(back->get_pixel(x, y) & 0xFFFFFF, uint32_t(c.red << 16 | c.green << 8 | c.blue))
                    << x << "," << y;
            }
    }
}

TEST(pict_file, sixteen_and_24_bit_images_are_written_from_a_32_bit_copy)
{
    offscreen_class image(3, 1, 24);
    image.set_pixel(2, 0, 0x00123456);
    memory_stream_class stream;
    pict_exporter_class(image, stream).write();
    // The exporter's output begins with a 512-byte file header, which is skipped before decoding;
    // it must be followed by at least a 52-byte picture head.
    ASSERT_GT(stream.length(), 512 + 52);
    const auto* data = static_cast<const uint8_t*>(stream.buffer);
    auto back = read(bytes(data + 512, data + stream.length()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->get_pixel(2, 0) & 0xFFFFFF, 0x123456u);
}

TEST(pict_file, pictures_the_format_cannot_hold_are_not_written)
{
    // 32768 columns, one more than a signed 16-bit coordinate holds; this must fail with 943 and
    // leave the stream empty.
    offscreen_class wide(32768, 1, 32);
    memory_stream_class stream;
    try {
        pict_exporter_class(wide, stream).write();
        ADD_FAILURE();
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, 943);
    }
    EXPECT_EQ(stream.length(), 0);
}

TEST(pict_file, drawing_opcodes_stop_with_their_status_and_give_no_image)
{
    struct row {
        const char* name;
        bytes opcodes;
        int32_t status;
    };
    // Each row is appended after a 2 x 2 version-2 head and must give its status. The long comment
    // 0xA1 has kind 5, length 2 and two data bytes, and the 0x00FF after it ends the picture; its
    // 0x7FFF length and the region's 0x4000 size both run past the bytes held and give -1.
    const row rows[] = {
        {"line", {0x00, 0x20, 0, 0, 0, 0, 0, 1, 0, 1}, 2},
        {"pixel pattern", {0x00, 0x12}, 3},
        {"masked bitmap", {0x00, 0x99}, 3},
        {"QuickTime", {0x82, 0x00}, 1},
        {"outside the table", {0x90, 0x00}, 7},
        {"comment, then end", {0x00, 0xA1, 0, 5, 0, 2, 9, 9, 0x00, 0xFF}, 0},
        {"comment past the end", {0x00, 0xA1, 0, 5, 0x7F, 0xFF, 9}, -1},
        {"region past the end", {0x00, 0x01, 0x40, 0x00}, -1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        bytes picture = version_2_head(2, 2);
        picture.insert(picture.end(), r.opcodes.begin(), r.opcodes.end());
        EXPECT_EQ(status_of(picture), r.status);
        // Any non-zero status must also make read_pict give no image.
        if (r.status != 0) {
            EXPECT_FALSE(read(picture));
        }
    }
}

TEST(pict_file, a_version_1_packed_1_bit_bitmap_is_black_and_white)
{
    // Frame 0, 0, 1, 16; version 1; PackBitsRect of row bytes 8 (packed).
    bytes picture = {0, 0, 0,    0,    0,    0,    0,   1,  0, 16, 0x11, 0x01, 0x98, 0, 8,  0,
                     0, 0, 0,    0,    1,    0,    64,  0,  0, 0,  0,    0,    1,    0, 64,  // source
                     0, 0, 0,    0,    0,    1,    0,   16,                                  // destination
                     0, 0,                                                                   // mode
                     5, 1, 0xF0, 0x0F, 0xF9, 0x00, 0xFF};
    auto image = read(picture);
    ASSERT_TRUE(image);
    // Set bits are black: 0xF0 blackens pixels 0 to 3, pixels 4 to 11 are white and 0x0F blackens
    // 12 to 15.
    EXPECT_EQ(image->get_pixel(0, 0), 0x00000000u);
    EXPECT_EQ(image->get_pixel(4, 0), 0x00FFFFFFu);
    EXPECT_EQ(image->get_pixel(12, 0), 0x00000000u);
}

TEST(pict_file, an_index_without_its_table_value_takes_the_entry_at_its_position)
{
    offscreen_class image(8, 1, 8);
    for (int32_t x = 0; x < 8; ++x)
        *image.byte_address(x, 0) = uint8_t(255 - x);  // written as index x
    bytes picture = picture_of(image);
    // Entry 3 is the fourth of the table (8 bytes each after 8 bytes of table head).
    const size_t table = 52 + 2 + 2 + 8 + 36 + 8;
    const size_t entry = table + 3 * 8;
    picture[entry] = 0x00;
    picture[entry + 1] = 0x77;  // its value no longer equals 3
    picture[entry + 2] = 0xAB;  // red
    auto back = read(picture);
    ASSERT_TRUE(back);
    // The red high byte comes from entry 3 by its position, though its value word is now 0x0077.
    EXPECT_EQ(back->get_pixel(3, 0) >> 16 & 0xFF, 0xABu);
}

TEST(pict_file, cut_pictures_are_refused_without_reading_past_their_end)
{
    offscreen_class image(40, 3, 32);
    for (int32_t x = 0; x < 40; ++x)
        image.set_pixel(x, 1, uint32_t(x * 0x01030507));
    const bytes picture = picture_of(image);
    // Cuts every 7 bytes, up to the end opcode; each cut must draw with a non-zero status.
    for (size_t cut = 0; cut < picture.size() - 2; cut += 7) {
        SCOPED_TRACE(cut);
        // Each cut in its own block, so a read past it is an overrun.
        std::unique_ptr<uint8_t[]> part(new uint8_t[cut + 1]);
        std::copy(picture.begin(), picture.begin() + long(cut), part.get());
        pict_decoder_class decoder(part.get(), int32_t(cut));
        int32_t w, h;
        decoder.size(w, h);
        // Cuts too short to give a frame are skipped, since no buffer can be sized for them.
        if (w <= 0 || h <= 0)
            continue;
        std::vector<uint32_t> pixels(size_t(w * h));
        EXPECT_NE(decoder.draw(reinterpret_cast<uint8_t*>(pixels.data()), -4 * w), 0);
    }
}

TEST(pict_file, pack_bits_runs_and_literals)
{
    // 1 then 1, 2 is a literal of two; 0xFC (-4) repeats 3 five times; 0 then 4 is a literal of
    // one; 0xFF (-1) repeats 5 twice.
    EXPECT_EQ(pack_bits({1, 2, 3, 3, 3, 3, 3, 4, 5, 5}), (bytes{1, 1, 2, 0xFC, 3, 0, 4, 0xFF, 5}));
    // Longer packed than plain: one literal run.
    EXPECT_EQ(pack_bits({1, 2, 3, 3, 3, 4, 5, 5}), (bytes{7, 1, 2, 3, 3, 3, 4, 5, 5}));
    const bytes plain = {1, 2, 3, 4, 5, 6, 7, 8};
    // Eight distinct bytes: one literal, count 7.
    EXPECT_EQ(pack_bits(plain), (bytes{7, 1, 2, 3, 4, 5, 6, 7, 8}));
    const bytes long_run(300, 9);
    // 0x81 (-127) gives 128 copies, twice for 256, then 0xD5 (-43) gives the last 44: 300 in all.
    EXPECT_EQ(pack_bits(long_run), (bytes{0x81, 9, 0x81, 9, 0xD5, 9}));
}

TEST(pict_file, a_table_of_65536_entries_matching_no_index_draws_without_a_search_per_pixel)
{
    // Version 1, an 8 x 32767 frame, one packed 8-bit pixel map whose table
    // holds 65536 entries of value 65535; every row an empty run (index 0).
    constexpr int32_t w = 8, h = 32767;
    auto word = [](bytes& b, int32_t v) {
        b.push_back(uint8_t(v >> 8));
        b.push_back(uint8_t(v));
    };
    bytes picture;
    for (int32_t v : {0, 0, 0, h, w})
        word(picture, v);
    picture.insert(picture.end(), {0x11, 0x01, 0x98});
    for (int32_t v : {0x8000 | w, 0, 0, h, w, 0, 0})  // row bytes, bounds, version, pack type
        word(picture, v);
    // Pack size, both resolutions and pixel type, 14 bytes of zero.
    picture.insert(picture.end(), 14, 0);
    for (int32_t v : {8, 1, 8})  // pixel size, components, component size
        word(picture, v);
    // Plane bytes, table and reserved fields, table seed and flags: 18 bytes of zero.
    picture.insert(picture.end(), 18, 0);
    // The table's count word is the number of entries minus one, so 0xFFFF means 65536.
    word(picture, 0xFFFF);  // 65536 entries
    for (int32_t i = 0; i < 65536; ++i)
        for (int32_t v : {0xFFFF, i == 0 ? 0xABAB : 0, 0, 0})
            word(picture, v);
    // Source rectangle of zeros, then the destination rectangle and mode 0.
    picture.insert(picture.end(), 8, 0);
    for (int32_t v : {0, 0, h, w, 0})
        word(picture, v);
    // One zero count byte per row.
    picture.insert(picture.end(), size_t(h), 0);
    picture.push_back(0xFF);
    const std::unique_ptr<offscreen_class> image = read(picture);
    ASSERT_TRUE(image);
    // Index 0 falls back to the first entry by position, whose red high byte is 0xAB.
    EXPECT_EQ(image->get_pixel(w - 1, h - 1) >> 16 & 0xFF, 0xABu);
}

TEST(pict_file, bitmaps_drawing_far_more_than_the_frame_are_refused)
{
    // Version 1, a 32767 x 1 frame, and 64 packed 1-bit bitmaps whose one row
    // is two bytes yet covers the whole width: a few bytes per frame-wide row.
    auto word = [](bytes& b, int32_t v) {
        b.push_back(uint8_t(v >> 8));
        b.push_back(uint8_t(v));
    };
    bytes picture;
    // Picture size 0, then a frame of top 0, left 0, bottom 1, right 0x7FFF.
    for (int32_t v : {0, 0, 0, 1, 0x7FFF})
        word(picture, v);
    picture.insert(picture.end(), {0x11, 0x01});
    for (int i = 0; i < 64; ++i) {
        picture.push_back(0x98);
        // Row bytes 4096, then bounds, source and destination of 0, 0, 1, 0x7FFF, then mode 0; the
        // row is count 2 with run 0x81, 128 zero bytes.
        for (int32_t v : {4096, 0, 0, 1, 0x7FFF, 0, 0, 1, 0x7FFF, 0, 0, 1, 0x7FFF, 0})
            word(picture, v);
        picture.insert(picture.end(), {0, 2, 0x81, 0x00});
    }
    picture.push_back(0xFF);
    EXPECT_EQ(status_of(picture), -1);
    // A few such bitmaps stay within what a picture may draw.
    picture.resize(2 + 8 + 2 + 4 * 33);
    picture.push_back(0xFF);
    EXPECT_EQ(status_of(picture), 0);
}

TEST(pict_file, a_frame_far_larger_than_its_bytes_could_draw_gives_no_image)
{
    // Version 1, nothing drawn: a few bytes must not stand for a huge frame.
    auto picture_with_frame = [](int32_t w, int32_t h) {
        bytes picture;
        for (int32_t v : {0, 0, 0, h, w})
            picture.insert(picture.end(), {uint8_t(v >> 8), uint8_t(v)});
        picture.insert(picture.end(), {0x11, 0x01, 0xFF});
        return picture;
    };
    // Thirteen bytes with a 4000 x 4000 frame are refused, while the same bytes with a 1000 x 1000
    // frame give a picture of that size.
    EXPECT_FALSE(read(picture_with_frame(4000, 4000)));
    const std::unique_ptr<offscreen_class> small = read(picture_with_frame(1000, 1000));
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width, 1000);
}
