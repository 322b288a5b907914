// The background and backdrop records.
#include <gtest/gtest.h>

#include "files/background_records.h"
#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_writer.h"
#include "foundation/memory_stream_class.h"
#include "platform/offscreen_class.h"
#include "scene/background_hemisphere.h"
#include "scene/figure_class.h"
#include "files/chunk_test_support.h"

// Size chunks under tags 3 and 4 hold 0.3 and 0.6 and come back as 1.0 and 2.0. Both are divided
// by 0.3 on reading.
TEST(background_records, older_sizes_read_back_scaled)
{
    memory_stream_class stream;
    write_begin_record(stream, record_background_layer, 0);
    write_float_chunk(stream, 3, 0.3f, 0);
    write_float_chunk(stream, 4, 0.6f, 0);
    write_end_record(stream, record_background_layer, 0);
    background_layer layer;
    read_first_record(stream, [&](chunk_reader& reader) { read_background_layer(reader, layer); });
    EXPECT_NEAR(layer.size_x, 1.0f, 1e-6);
    EXPECT_NEAR(layer.size_Z, 2.0f, 1e-6);
}

TEST(background_records, a_layer_picture_without_area_gets_the_whole_picture)
{
    background_layer source;
    source.texture = 7;
    source.image.assign(new offscreen_class(64, 32));
    // An area whose right and bottom are -1 stands for no area. After the round trip it becomes
    // the picture's full bounds, 64 by 32, with the origin at 0, 0.
    source.area = rectangle{0, 0, -1, -1};
    source.phase = 0.25f;
    memory_stream_class stream;
    write_background_layer(stream, source, 0, 0);
    background_layer layer;
    read_first_record(stream, [&](chunk_reader& reader) { read_background_layer(reader, layer); });
    ASSERT_TRUE(layer.image);
    EXPECT_EQ(layer.area.left, 0);
    EXPECT_EQ(layer.area.top, 0);
    EXPECT_EQ(layer.area.right, 64);
    EXPECT_EQ(layer.area.bottom, 32);
    EXPECT_EQ(layer.texture, 7);
    EXPECT_EQ(layer.phase, 0.25f);
}

// The outer background record holds a lower-background record first. Its colour and layer still
// land in backgrounds[0], because the first half found is filled as the upper one.
TEST(background_records, the_first_half_found_is_the_upper_one)
{
    memory_stream_class stream;
    write_begin_record(stream, record_background, 0);
    write_begin_record(stream, record_lower_background, 0);
    write_rgb_chunk(stream, 1, vec3{0.5f, 0.25f, 0.125f}, 0);
    write_begin_record(stream, record_background_layer, 0);
    write_int_chunk(stream, 2, 3, 0);
    write_end_record(stream, record_background_layer, 0);
    write_end_record(stream, record_lower_background, 0);
    write_end_record(stream, record_background, 0);
    figure_class figure;
    // Layer 1 is set up here but is absent from the stream. After reading, its texture is back to
    // 0 while its area (1, 2, 3, 4) stays, so reading resets the texture of a missing layer but
    // not its area.
    figure.backgrounds[0].layers[1].texture = 5;
    figure.backgrounds[0].layers[1].area = rectangle{1, 2, 3, 4};
    // A colour the record does not set stays, stored layer or not.
    figure.backgrounds[0].layers[0].color = rgb{0.5f, 0.5f, 0.0f};
    figure.backgrounds[0].layers[1].color = rgb{0.0f, 0.5f, 0.5f};
    read_first_record(stream, [&](chunk_reader& reader) { read_background(reader, figure); });
    // Both preset colours come through: layer 0 is in the stream and layer 1 is not, yet z and x
    // are still the preset zeros.
    EXPECT_EQ(figure.backgrounds[0].layers[0].color.z, 0.0f);
    EXPECT_EQ(figure.backgrounds[0].layers[1].color.x, 0.0f);
    // The rgb chunk under tag 1, holding (0.5, 0.25, 0.125), sets the background's own colour,
    // checked here through y = 0.25.
    EXPECT_EQ(figure.backgrounds[0].color.y, 0.25f);
    EXPECT_EQ(figure.backgrounds[0].layers[0].texture, 3);
    EXPECT_EQ(figure.backgrounds[0].layers[1].texture, 0);  // reset, its area kept
    EXPECT_EQ(figure.backgrounds[0].layers[1].area.right, 3);
}

// read_backdrop_stream takes a bare stream positioned at 0 and does its own header reading; no
// chunk_reader is passed in.
TEST(background_records, the_backdrop_and_its_stream_reader)
{
    figure_class source;
    source.backdrop_on = 1;
    source.backdrop_picture.assign(new offscreen_class(8, 4));
    memory_stream_class stream;
    write_backdrop(stream, source, 0);
    figure_class figure;
    stream.seek(0);
    read_backdrop_stream(stream, figure);
    EXPECT_EQ(figure.backdrop_on, 1);
    ASSERT_TRUE(figure.backdrop_picture);

    // The same figure now reads a stream that starts with an empty record of tag 48. backdrop_on
    // goes to 0 and the picture from the first read is dropped, so the function resets these
    // fields rather than keeping them.
    memory_stream_class other;
    write_begin_record(other, 48, 0);
    write_end_record(other, 48, 0);
    other.seek(0);
    read_backdrop_stream(other, figure);
    EXPECT_EQ(figure.backdrop_on, 0);
    EXPECT_FALSE(figure.backdrop_picture);
}
