/*
 * Checks the byte packets that rle_encode_image writes for an image, and the decoder template that
 * writes packets back into an image through rld_class (4-byte values) or rld_ct_class (1-byte
 * values). In the expected bytes, a head with the high bit set is a run of its low seven bits plus
 * 1 copies of a single value, and a clear high bit is a literal of that many plus 1 values; the
 * encoder tests pin down how sequences split into packets, the byte order of 4-byte pixels, and
 * runs that go on across row ends. The decoder tests feed bytes through byte_stream with a byte
 * limit, then compare the pixels that were written.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "files/rld_class.h"
#include "files/rld_ct_class.h"
#include "files/run_length_decoder_template.h"
#include "files/run_length_encoder.h"
#include "foundation/memory_stream_class.h"
#include "platform/offscreen_class.h"

namespace {

using image_holder = shared_pointer_template<offscreen_class>;
using bytes = std::vector<uint8_t>;

bytes encoded(const offscreen_class& image)
{
    memory_stream_class stream;
    rle_encode_image(stream, image);
    // Only the first length() bytes of the buffer are the encoding, so the copy stops there.
    const auto* data = static_cast<const uint8_t*>(stream.buffer);
    return bytes(data, data + stream.length());
}

// An 8-bit image of one row holding the values.
offscreen_class* grey_row(const bytes& values)
{
    // An 8-bit image one row high, with one pixel for each value.
    auto* image = new offscreen_class(int32_t(values.size()), 1, 8);
    for (size_t i = 0; i < values.size(); ++i)
        *image->byte_address(int32_t(i), 0) = values[i];
    return image;
}

struct byte_stream {
    explicit byte_stream(const bytes& data)
    {
        // Empty data writes nothing, which leaves an empty stream for the row that has nothing to
        // read.
        if (!data.empty())
            stream.write(int32_t(data.size()), data.data());
        stream.seek(0);
    }
    memory_stream_class stream;
};

}  // namespace

TEST(run_length_coding, packets_of_the_listed_sequences)
{
    image_holder white(new offscreen_class(2, 2));
    white->fill_block(0, 0, 2, 2, 0xFFFFFFFFu, 0);
    // Four equal pixels give head 0x83 (3 + 1 copies) followed by the single 4-byte value.
    EXPECT_EQ(encoded(*white), (bytes{0x83, 0xff, 0xff, 0xff, 0xff}));

    bytes distinct(130);
    for (size_t i = 0; i < distinct.size(); ++i)
        distinct[i] = uint8_t(i);
    // A literal holds at most 128 values (head 0x7f); of the last two values, 128 goes in a
    // one-value literal (0x00) and 129 in a one-value run (0x80), just as a lone 9 becomes 0x80 9.
    bytes distinct_code{0x7f};
    distinct_code.insert(distinct_code.end(), distinct.begin(), distinct.begin() + 128);
    distinct_code.insert(distinct_code.end(), {0x00, 128, 0x80, 129});

    struct row {
        const char* name;
        bytes values, code;
    } rows[] = {
        {"rising then a run", {1, 2, 3, 3, 3}, {0x01, 1, 2, 0x82, 3}},
        {"129 equal", bytes(129, 7), {0xff, 7, 0x80, 7}},
        {"130 distinct", distinct, distinct_code},
        {"one value", {9}, {0x80, 9}},
        {"pairs", {4, 4, 5, 5}, {0x81, 4, 0x81, 5}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        image_holder image(grey_row(r.values));
        EXPECT_EQ(encoded(*image), r.code);
    }
}

TEST(run_length_coding, four_byte_values_are_alpha_red_green_blue)
{
    image_holder image(new offscreen_class(3, 1));
    image->set_pixel(0, 0, make_pixel(1, 2, 3, 4));  // blue 1, green 2, red 3, alpha 4
    image->set_pixel(1, 0, make_pixel(5, 6, 7, 8));
    image->set_pixel(2, 0, make_pixel(5, 6, 7, 8));
    // Pixel 0 is a one-value literal; pixels 1 and 2 are equal and form a run of two (0x81); each
    // value is written as alpha, red, green, blue.
    EXPECT_EQ(encoded(*image), (bytes{0x00, 4, 3, 2, 1, 0x81, 8, 7, 6, 5}));
}

TEST(run_length_coding, runs_cross_row_ends_both_ways)
{
    // 3 x 3: the second and third rows and the end of the first are one run.
    image_holder image(new offscreen_class(3, 3));
    image->set_pixel(0, 0, make_pixel(9, 9, 9, 9));
    image->fill_block(1, 0, 2, 1, make_pixel(1, 2, 3, 4), 0);
    image->fill_block(0, 1, 3, 2, make_pixel(1, 2, 3, 4), 0);
    const bytes code = encoded(*image);
    // The eight equal pixels after the first make a single run of 8 (0x87) that spans the first
    // row's end and the two rows after it.
    EXPECT_EQ(code, (bytes{0x00, 9, 9, 9, 9, 0x87, 4, 3, 2, 1}));

    byte_stream source(code);
    image_holder back(new offscreen_class(3, 3));
    rld_class rows(*back);
    run_length_decoder_template_<4, rld_class> decoder(rows, 3, 3);
    // Decoding must use up every byte of the code and rebuild each pixel of the source image.
    EXPECT_EQ(decoder.decode(source.stream, int64_t(code.size())), int64_t(code.size()));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(back->get_pixel(x, y), image->get_pixel(x, y)) << x << "," << y;
}

TEST(run_length_coding, decoding_stops_at_the_last_pixel_and_at_the_block_end)
{
    struct row {
        const char* name;
        bytes code;
        int64_t limit;
        // In the expected pixels, 0 marks a pixel that the decoder did not write.
        bytes pixels;  // 2 x 2, row by row
    } rows[] = {
        {"a run past the last pixel", {0xff, 5}, 2, {5, 5, 5, 5}},
        {"a literal past the last pixel", {0x05, 1, 2, 3, 4, 5, 6}, 7, {1, 2, 3, 4}},
        {"the block ends inside a literal", {0x03, 1, 2, 3, 4}, 3, {1, 2, 0, 0}},
        {"the block ends before a run's value", {0x81, 7}, 1, {0, 0, 0, 0}},
        {"nothing to read", {}, 0, {0, 0, 0, 0}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        byte_stream source(r.code);
        image_holder image(new offscreen_class(2, 2, 8));
        rld_ct_class target(*image);
        run_length_decoder_template_<1, rld_ct_class> decoder(target, 2, 2);
        // A run or literal that is longer than the image is cut at the fourth pixel, and bytes
        // beyond the limit are never read, so at most the limit is reported as used.
        EXPECT_LE(decoder.decode(source.stream, r.limit), r.limit);
        bytes pixels;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                pixels.push_back(*image->byte_address(x, y));
        EXPECT_EQ(pixels, r.pixels);
    }
}
