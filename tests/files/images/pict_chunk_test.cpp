/*
 * Tests PICT chunks written next to picture records: written_with writes a record with tag 7 to a
 * memory stream, skips it with a chunk_reader and decodes what follows. With write_extended a
 * picture chunk of the same tag follows, holding the image as PICT; without it, or with
 * write_no_layer_picture added, nothing follows. A texture layer written with write_extended is
 * then read back after its picture record has been made unreadable, so its image can come only
 * from the PICT chunk.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "files/chunk_kind.h"
#include "files/chunk_test_support.h"
#include "files/record_walk.h"
#include "files/chunk_reader.h"
#include "files/images/pict_file.h"
#include "files/picture_record.h"
#include "foundation/memory_stream_class.h"
#include "platform/offscreen_class.h"
#include "scene/mapping_class.h"
#include "scene/texture_class.h"

namespace {

// What follows the picture record: the kind, tag and image of the next chunk
// (kind 0 when nothing follows).
struct after_record {
    // Kind and tag of the chunk head after the picture record; both stay 0 when the stream ends
    // there.
    int16_t kind = 0, tag = 0;
    // Set only when the following chunk is a picture chunk, decoded from it.
    std::unique_ptr<offscreen_class> image;
};

after_record written_with(const offscreen_class& image, int32_t options)
{
    memory_stream_class stream;
    write_picture_record(stream, image, 7, options);
    stream.seek(0);
    chunk_reader reader(&stream);
    reader.read_first_header();
    reader.skip();  // the whole picture record
    after_record after;
    // At the end of the stream nothing followed the record, so the default after, with kind 0 and
    // no image, is returned.
    if (stream.tell() >= stream.length())
        return after;
    reader.read_header();
    after.kind = reader.kind;
    after.tag = reader.tag;
    if (reader.kind == chunk_picture)
        after.image.reset(read_pict(stream, reader.size));
    return after;
}

}  // namespace

TEST(pict_chunk, extended_output_adds_the_picture_as_pict_unless_0x200)
{
    // An 8-bit 3 x 2 image with one byte set, so the round trip is checked on a pixel that differs
    // from the rest.
    offscreen_class image(3, 2, 8);
    *image.byte_address(2, 1) = 200;
    const after_record extended = written_with(image, write_extended);
    EXPECT_EQ(extended.kind, chunk_picture);
    EXPECT_EQ(extended.tag, 7);
    ASSERT_TRUE(extended.image);
    // The decoded colour is compared with the source's get_pixel, whatever colour index 200 stands
    // for.
    EXPECT_EQ(extended.image->get_pixel(2, 1) & 0xFFFFFF, image.get_pixel(2, 1) & 0xFFFFFF);

    // Without write_extended nothing follows the record, and write_no_layer_picture suppresses the
    // PICT chunk even when write_extended is set.
    EXPECT_EQ(written_with(image, 0).kind, 0);
    EXPECT_EQ(written_with(image, write_extended | write_no_layer_picture).kind, 0);
}

TEST(pict_chunk, a_layer_takes_the_pict_form_when_it_has_no_picture_record)
{
    shared_pointer_template<texture_class> surface(new texture_class());
    surface->set_layer_count(1);
    // A single 4 x 3 layer image with a known colour at (3, 2) that must survive the trip.
    surface->layers[0].mapping_image.assign(new offscreen_class(4, 3));
    surface->layers[0].mapping_image->set_pixel(3, 2, 0xFF123456u);
    memory_stream_class stream;
    rgb base;
    surface->write(stream, &base, 1.0f, write_extended);
    std::vector<uint8_t> record = bytes_of(stream);
    // The picture record renamed to one nobody reads: only the PICT form is left.
    int renamed = 0;
    walk_heads(record, [&](int16_t kind, int16_t tag, int, size_t payload, int32_t) {
        // The begin and end heads with tag 74 are changed: the two bytes six before each payload
        // become 30000, in host byte order, so the reader no longer knows the record.
        if ((kind == chunk_begin || kind == chunk_end) && tag == 74) {
            const int16_t unknown = 30000;
            std::memcpy(&record[payload - 6], &unknown, 2);
            ++renamed;
        }
    });
    // Exactly two heads must change, the begin and the end of the one record; any other count
    // means the written layout is not the expected one.
    ASSERT_EQ(renamed, 2);

    shared_pointer_template<texture_class> back(new texture_class());
    byte_source source(record);
    source.reader.read_first_header();
    float intensity;
    bool present;
    // Reading starts after read_first_header, as on the writing side, and the layer image is taken
    // from the PICT chunk.
    back->read(source.reader, &base, &intensity, &present);
    ASSERT_TRUE(back->layers[0].mapping_image);
    EXPECT_EQ(back->layers[0].mapping_image->get_pixel(3, 2) & 0xFFFFFF, 0x123456u);
}
