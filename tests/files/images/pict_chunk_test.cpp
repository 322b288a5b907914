#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/images/pict_file.h"
#include "files/picture_record.h"
#include "foundation/memory_stream_class.h"
#include "platform/offscreen_class.h"

namespace {

// What follows the picture record: the kind, tag and image of the next chunk
// (kind 0 when nothing follows).
struct after_record {
    int16_t kind = 0, tag = 0;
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
    offscreen_class image(3, 2, 8);
    *image.byte_address(2, 1) = 200;
    const after_record extended = written_with(image, write_extended);
    EXPECT_EQ(extended.kind, chunk_picture);
    EXPECT_EQ(extended.tag, 7);
    ASSERT_TRUE(extended.image);
    EXPECT_EQ(extended.image->get_pixel(2, 1) & 0xFFFFFF, image.get_pixel(2, 1) & 0xFFFFFF);

    EXPECT_EQ(written_with(image, 0).kind, 0);
    EXPECT_EQ(written_with(image, write_extended | write_no_layer_picture).kind, 0);
}
