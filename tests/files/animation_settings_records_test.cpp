// The animation settings and hot spot records.
#include <gtest/gtest.h>

#include "files/animation_settings_records.h"
#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_writer.h"
#include "foundation/memory_stream_class.h"
#include "foundation/vec3.h"
#include "scene/animation_settings_record.h"
#include "files/chunk_test_support.h"

// Writes a fully set record and reads it back. read_first_record seeks to 0 and consumes the begin
// head, so read_animation_settings gets a reader that already stands inside the record.
TEST(animation_settings_records, settings_read_back)
{
    animation_settings_record s;
    s.sequence = 1;
    s.leading_frames = 3;
    s.total_frames = 120;
    s.trailing_frames = 4;
    s.start_frame = 10;
    s.end_frame = 90;
    s.frame_rate = 25;
    s.rows = 7;
    s.interlace = 2;
    s.step_frames = 0.5f;
    s.object_movie = 1;
    s.auto_scaling = 0;
    s.drop_frame = 1;
    memory_stream_class stream;
    write_animation_settings(stream, s, 0);
    animation_settings_record read;
    read_first_record(stream, [&](chunk_reader& reader) { read_animation_settings(reader, read); });
    EXPECT_EQ(read.sequence, 1);
    EXPECT_EQ(read.leading_frames, 3);
    EXPECT_EQ(read.total_frames, 120);
    EXPECT_EQ(read.trailing_frames, 4);
    EXPECT_EQ(read.end_frame, 90);
    EXPECT_EQ(read.frame_rate, 25);
    EXPECT_EQ(read.rows, 7u);
    EXPECT_EQ(read.interlace, 2);
    EXPECT_EQ(read.step_frames, 0.5f);
    EXPECT_EQ(read.object_movie, 1);
    EXPECT_EQ(read.auto_scaling, 0);
    EXPECT_EQ(read.drop_frame, 1);
}

// The record holds a single int chunk under tag 12 with value 2, and the test treats it as the
// sequence. The check expects the preset value to survive, so a sequence outside 0 and 1 is not
// taken.
TEST(animation_settings_records, a_sequence_other_than_0_or_1_changes_nothing)
{
    memory_stream_class stream;
    write_begin_record(stream, record_animation_settings, 0);
    write_int_chunk(stream, 12, 2, 0);
    write_end_record(stream, record_animation_settings, 0);
    animation_settings_record read;
    // The preset makes an ignored value visible. A read that stored 2, or reset the field to 0,
    // would fail the check below.
    read.sequence = 1;
    read_first_record(stream, [&](chunk_reader& reader) { read_animation_settings(reader, read); });
    EXPECT_EQ(read.sequence, 1);
}

// Two hot spot records in a row: an empty one first, then one written with (1, 2, 3).
TEST(animation_settings_records, the_hot_spot_starts_at_the_origin)
{
    memory_stream_class stream;
    write_begin_record(stream, record_hot_spot, 0);
    write_end_record(stream, record_hot_spot, 0);
    write_hot_spot(stream, vec3{1, 2, 3}, 0);
    // Starting from (9, 9, 9) shows that the empty record resets the point to the origin rather
    // than leaving it as it was.
    vec3 hot_spot{9, 9, 9};
    stream.seek(0);
    chunk_reader reader(&stream);
    // Each read_hot_spot is preceded by a read_header by hand, so the function expects the reader
    // to stand on the record's begin head already.
    reader.read_header();
    read_hot_spot(reader, hot_spot);
    EXPECT_EQ(hot_spot.x, 0.0f);
    // This head is the second record's begin only if the first read_hot_spot consumed its own end
    // chunk, so the z = 3 check also proves that.
    reader.read_header();
    read_hot_spot(reader, hot_spot);
    EXPECT_EQ(hot_spot.z, 3.0f);
}
