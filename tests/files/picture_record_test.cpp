/*
 * Checks picture records, which hold pixels, an optional colour table, depth and real-colour
 * buffers, movie sources and a scale, and also read_preview_image, which finds one such picture
 * inside a document. Pictures are either written with write_picture_record and read back, or built
 * chunk by chunk with head and put16 in either byte order to give malformed or byte-swapped input.
 * In the rows shown, block tag 1 holds the colour table, 3 the pixel packets, 4 depths and 5 real
 * colours, and depths or real colours must follow the pixels. Failed reads must report their error
 * code and must not leave shared objects alive.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <memory>

#include "chunk_test_support.h"
#include "record_walk.h"
#include "files/chunk_writer.h"
#include "files/picture_record.h"
#include "files/read_preview_image.h"
#include "foundation/file_reference_class.h"
#include "foundation/shared_object_class.h"
#include "platform/offscreen_class.h"

namespace {

using image_holder = shared_pointer_template<offscreen_class>;

// Writes the image as a picture record with tag 1 and returns the raw bytes, so tests can inspect
// its chunks directly.
std::vector<uint8_t> written(const offscreen_class& image, int32_t options = 0)
{
    memory_stream_class stream;
    write_picture_record(stream, image, 1, options);
    return bytes_of(stream);
}

// Reads a record whose begin chunk starts the bytes.
offscreen_class* read_back(const std::vector<uint8_t>& record, bool check_size = false)
{
    // check_size is passed through to read_picture_record; the malformed-record test shows that it
    // turns on a check of the width against the pixel block's size.
    byte_source source(record);
    source.reader.read_first_header();
    EXPECT_EQ(source.reader.kind, chunk_begin);
    return read_picture_record(source.reader, check_size);
}

// The payload of the first block chunk with the tag.
std::vector<uint8_t> block_payload(const std::vector<uint8_t>& record, int16_t tag)
{
    std::vector<uint8_t> payload;
    bool found = false;
    // walk_heads reports every chunk head with its kind, tag, payload offset and size; only the
    // first block with the wanted tag is copied.
    walk_heads(record, [&](int16_t kind, int16_t chunk_tag, int, size_t at, int32_t size) {
        if (!found && kind == chunk_block && chunk_tag == tag) {
            payload.assign(record.begin() + long(at), record.begin() + long(at) + size);
            found = true;
        }
    });
    return payload;
}

// A picture record by hand: rect, then the blocks given.
std::vector<uint8_t> picture_by_hand(int16_t w, int16_t h, const std::vector<std::pair<int16_t, std::vector<uint8_t>>>& blocks,
                                     bool big = false)
{
    // The rectangle chunk carries four 16-bit values, so height and width go in as bottom and
    // right, with top and left at 0. big writes every head and value big-endian.
    std::vector<uint8_t> out;
    head(out, chunk_begin, record_picture, 0, big);
    head(out, chunk_rectangle, 1, 8, big);
    put16(out, 0, big);  // top, left, bottom, right
    put16(out, 0, big);
    put16(out, uint16_t(h), big);
    put16(out, uint16_t(w), big);
    // Blocks are written in the order given and without checks, so rows can put them out of order
    // or give them wrong sizes.
    for (const auto& [tag, payload] : blocks) {
        head(out, chunk_block, tag, int32_t(payload.size()), big);
        out.insert(out.end(), payload.begin(), payload.end());
    }
    head(out, chunk_end, record_picture, 0, big);
    return out;
}

}  // namespace

TEST(picture_record, a_white_square_is_one_packet_padded_to_eight_bytes)
{
    image_holder white(new offscreen_class(2, 2));
    white->fill_block(0, 0, 2, 2, 0xFFFFFFFFu, 0);
    const std::vector<uint8_t> record = written(*white);
    // A 2 x 2 image has four equal pixels, which pack as one repeat packet. 0x83 is 0x80 plus 3, a
    // count of four, followed by the pixel's four bytes, and three zero bytes pad those five bytes
    // to eight.
    EXPECT_EQ(block_payload(record, 3), (std::vector<uint8_t>{0x83, 0xff, 0xff, 0xff, 0xff, 0, 0, 0}));
    EXPECT_TRUE(block_payload(record, 1).empty());  // no colour table
    image_holder back(read_back(record));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->bits_per_pixel(), 32);
    EXPECT_EQ(back->size(), (point{2, 2}));
    EXPECT_EQ(back->get_pixel(1, 1), 0xFFFFFFFFu);
}

// A 5 x 3 image with distinct pixels, one depth, one real colour, a movie source and a scale. All
// of these come back, the unset depths read as NaN, and quicktime_source stays empty.
TEST(picture_record, pictures_round_trip_with_buffers_sources_and_scale)
{
    image_holder image(new offscreen_class(5, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image->set_pixel(x, y, make_pixel(uint8_t(x), uint8_t(y), uint8_t(x * y), uint8_t(200 + x)));
    image->allocate_depth_buffer();
    image->allocate_color_buffer();
    image->set_depth(4, 2, 2.5f);
    image->set_real_color(1, 2, rgb(3, 4, 5));
    image->avi_source.reset(new file_reference_class("movies/clip.avi"));
    image->scale = 8;
    image_holder back(read_back(written(*image)));
    ASSERT_TRUE(back);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(back->get_pixel(x, y), image->get_pixel(x, y));
    EXPECT_EQ(back->get_depth(4, 2), 2.5f);
    EXPECT_TRUE(std::isnan(back->get_depth(0, 0)));
    EXPECT_EQ(back->get_real_color(1, 2), rgb(3, 4, 5));
    ASSERT_TRUE(back->avi_source);
    EXPECT_STREQ(back->avi_source->path.c_str(), "movies/clip.avi");
    EXPECT_FALSE(back->quicktime_source);
    EXPECT_EQ(back->scale, 8);
}

TEST(picture_record, a_grey_table_stays_eight_bit_and_another_table_gives_colours)
{
    image_holder grey(new offscreen_class(3, 2, 8));
    *grey->byte_address(2, 1) = 77;
    // An 8-bit grey image writes a 1024-byte table of 256 four-byte entries, with entry 9 being
    // 255, 9, 9, 9. It reads back as 8-bit with its stored byte intact.
    const std::vector<uint8_t> grey_record = written(*grey);
    const std::vector<uint8_t> table = block_payload(grey_record, 1);
    ASSERT_EQ(table.size(), 1024u);
    EXPECT_EQ((std::vector<uint8_t>(table.begin() + 4 * 9, table.begin() + 4 * 10)),
              (std::vector<uint8_t>{255, 9, 9, 9}));
    image_holder grey_back(read_back(grey_record));
    ASSERT_EQ(grey_back->bits_per_pixel(), 8);
    EXPECT_EQ(*grey_back->byte_address(2, 1), 77);

    // A table that is not grey makes the read produce a 32-bit image: entry 5, holding 255, 10,
    // 20, 30, becomes a pixel whose low 24 bits equal make_pixel(30, 20, 10, 0).
    palette_entry entries[256];
    for (int i = 0; i < 256; ++i)
        entries[i] = {255, uint8_t(i), 0, 0};
    entries[5] = {255, 10, 20, 30};
    image_holder coloured(new offscreen_class(2, 1, 8, entries));
    *coloured->byte_address(1, 0) = 5;
    image_holder back(read_back(written(*coloured)));
    ASSERT_EQ(back->bits_per_pixel(), 32);
    EXPECT_EQ(back->get_pixel(1, 0) & 0xFFFFFF, make_pixel(30, 20, 10, 0));
}

TEST(picture_record, foreign_order_buffers_are_swapped)
{
    // 1 x 1: a repeat packet of one pixel, then one big-endian depth.
    std::vector<uint8_t> depth;
    put32(depth, std::bit_cast<uint32_t>(0.75f), true);
    const auto record = picture_by_hand(1, 1, {{3, {0x80, 1, 2, 3, 4}}, {4, depth}}, true);
    // The record is built big-endian, and swap is set by hand after the begin header is read. The
    // depth comes back as 0.75, while the packet bytes 1, 2, 3, 4 map to make_pixel(4, 3, 2, 1),
    // the same way bytes map in the unswapped older record below.
    byte_source source(record);
    source.reader.read_header();
    source.reader.swap = true;
    image_holder image(read_picture_record(source.reader, false));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->get_pixel(0, 0), make_pixel(4, 3, 2, 1));
    EXPECT_EQ(image->get_depth(0, 0), 0.75f);
}

TEST(picture_record, malformed_records_are_refused)
{
    std::vector<uint8_t> eight_bytes(8, 0);
    const std::vector<uint8_t> one_pixel{0x80, 1, 2, 3, 4, 0, 0, 0};
    struct row {
        const char* name;
        std::vector<uint8_t> record;
        int32_t code;
    } rows[] = {
        {"a rect far beyond what the block codes", picture_by_hand(30000, 30000, {{3, eight_bytes}}), 417},
        {"an empty rect", picture_by_hand(0, 5, {{3, eight_bytes}}), 417},
        {"a short colour table", picture_by_hand(1, 1, {{1, std::vector<uint8_t>(1000, 255)}, {3, one_pixel}}), 417},
        {"depths before the pixels", picture_by_hand(1, 1, {{4, {0, 0, 0, 0}}, {3, one_pixel}}), 414},
        {"depths of the wrong size", picture_by_hand(1, 1, {{3, one_pixel}, {4, {0, 0, 0, 0, 0, 0, 0, 0}}}), 414},
        {"real colours of the wrong size", picture_by_hand(1, 1, {{3, one_pixel}, {5, {0, 0, 0, 0}}}), 414},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row must fail with its error code and leave live_shared_objects as it was, so any
        // image begun before the failure has been released.
        const int32_t live = live_shared_objects();
        expect_read_error(r.code, [&] { delete read_back(r.record); });
        EXPECT_EQ(live_shared_objects(), live);
    }
    // The size test when asked for: 4002 pixels fit 157 bytes of packets.
    const auto wide = picture_by_hand(4002, 1, {{3, std::vector<uint8_t>(160, 0)}});
    // With check_size, the 160 zero bytes fail with zolve_error 943; without it, the same record
    // reads as a 4002-wide image.
    try {
        delete read_back(wide, true);
        ADD_FAILURE();
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, 943);
    }
    image_holder unchecked(read_back(wide, false));
    EXPECT_EQ(unchecked->width, 4002);
}

TEST(picture_record, pictures_the_record_cannot_hold_are_not_written)
{
    // A 40000-wide picture throws zolve_error 943, and a stream length of 0 shows that the check
    // runs before any chunk is written.
    image_holder wide(new offscreen_class(40000, 1));
    memory_stream_class stream;
    try {
        write_picture_record(stream, *wide, 1, 0);
        ADD_FAILURE();
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, 943);
    }
    EXPECT_EQ(stream.length(), 0);
}

TEST(picture_record, the_older_tag_and_a_record_without_pixels)
{
    // A record under record_old_picture, with a 1 x 1 rect and one repeat packet, reads like the
    // current tag: bytes 9, 8, 7, 6 become make_pixel(6, 7, 8, 9).
    std::vector<uint8_t> older;
    head(older, chunk_begin, record_old_picture, 0);
    head(older, chunk_rectangle, 1, 8);
    for (uint16_t v : {0, 0, 1, 1})
        put16(older, v);
    head(older, chunk_block, 3, 5);
    older.insert(older.end(), {0x80, 9, 8, 7, 6});
    head(older, chunk_end, record_old_picture, 0);
    image_holder image(read_back(older));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->get_pixel(0, 0), make_pixel(6, 7, 8, 9));

    // A record with a rect but no pixel block gives nullptr rather than an empty image.
    EXPECT_EQ(read_back(picture_by_hand(2, 2, {})), nullptr);
}

namespace {

// A binary document with the given records between head and end.
std::vector<uint8_t> document(const std::vector<uint8_t>& records)
{
    // write_file_head supplies the binary head, the records follow it, and an end-of-stream chunk
    // closes the document.
    memory_stream_class stream;
    write_file_head(stream);
    std::vector<uint8_t> out = bytes_of(stream);
    out.insert(out.end(), records.begin(), records.end());
    head(out, chunk_end_of_stream, 0, 0);
    return out;
}

offscreen_class* preview_of(const std::vector<uint8_t>& file)
{
    // read_preview_image reads from the byte source's stream rather than its chunk reader,
    // starting at the file head.
    byte_source source(file);
    return read_preview_image(source.stream);
}

}  // namespace

TEST(preview_image, the_picture_in_record_27_and_nothing_else)
{
    image_holder image(new offscreen_class(3, 2));
    image->set_pixel(2, 1, make_pixel(1, 2, 3, 4));
    std::vector<uint8_t> records;
    // The preview record holds a float chunk before the picture, and the picture is still found
    // and returned with its size and pixels.
    head(records, chunk_begin, 12, 0);  // a line record before, skipped whole
    head(records, chunk_int, 1, 4);
    put32(records, 7);
    head(records, chunk_end, 12, 0);
    head(records, chunk_begin, record_document_preview, 0);
    head(records, chunk_float, 1, 4);
    put32(records, 0);
    const std::vector<uint8_t> picture = written(*image);
    records.insert(records.end(), picture.begin(), picture.end());
    head(records, chunk_end, record_document_preview, 0);

    image_holder preview(preview_of(document(records)));
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->size(), (point{3, 2}));
    EXPECT_EQ(preview->get_pixel(2, 1), make_pixel(1, 2, 3, 4));

    // A document with no preview record gives nullptr, not an error.
    EXPECT_EQ(preview_of(document({})), nullptr);

    std::vector<uint8_t> foreign_end;
    head(foreign_end, chunk_begin, record_document_preview, 0);
    head(foreign_end, chunk_end, 12, 0);
    struct row {
        const char* name;
        std::vector<uint8_t> file;
    } rows[] = {
        {"not a document", std::vector<uint8_t>(16, 'x')},
        {"an end chunk of another record", document(foreign_end)},
    };
    // Bytes that are not a document, and a preview record closed by another record's end chunk,
    // both fail with file error 417 from the given source.
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        expect_file_error(417, "source/imageextractortemplate", [&] { delete preview_of(r.file); });
    }
}
