// The key-frame list of a document: named lists and key frames with owners.
#include <gtest/gtest.h>

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_text_form.h"
#include "files/chunk_writer.h"
#include "files/keyframe_records.h"
#include "files/xmlstream_class.h"
#include "foundation/memory_stream_class.h"
#include "scene/figure_class.h"
#include "scene/keyframe_class.h"
#include "scene/keyframe_list_class.h"
#include "support/part_tree.h"

namespace {

// Builds a figure with the parts body and arm and two key frames: 12.5, owned by arm and selected,
// and 0.1, with no owner and not selected. It also holds one named list, walk, of indices 4, 7 and
// 9. owner is pointed at the figure before any add_part call.
struct keyframe_records_test : ::testing::Test, part_tree_builder {
    figure_class figure;
    part_class* arm = nullptr;

    void SetUp() override
    {
        owner = &figure;
        add_part(figure.root_part.get(), "body");
        arm = add_part(figure.root_part.get(), "arm");
        figure.keyframes.append(new keyframe_class(12.5, arm, true));
        figure.keyframes.append(new keyframe_class(0.1, nullptr, false));
        figure.keyframes.motion_groups.push_back(motion_group{{4, 7, 9}, string_class("walk")});
    }

    // Reads the record back into a fresh figure that has no parts, so the arm owner can only be
    // checked by resolving the stored owner path against the original figure's root.
    void expect_read_back(stream_class& stream)
    {
        chunk_reader reader(&stream);
        reader.read_header();
        ASSERT_EQ(reader.kind, chunk_begin);
        ASSERT_EQ(reader.tag, record_keyframe_list);
        figure_class read;
        read_keyframe_list(reader, read.keyframes);
        ASSERT_EQ(read.keyframes.count(), 2);
        const keyframe_class& first = *read.keyframes.keyframes[0];
        EXPECT_EQ(first.time, 12.5);
        // A selected flag written as true reads back as 1.
        EXPECT_EQ(first.selected, 1);
        EXPECT_TRUE(first.stored_owner.set);
        EXPECT_EQ(first.stored_owner.resolve(figure.root_part.get()), arm);
        EXPECT_EQ(read.keyframes.keyframes[1]->time, 0.1);
        EXPECT_FALSE(read.keyframes.keyframes[1]->stored_owner.set);
        ASSERT_EQ(read.keyframes.motion_groups.size(), 1u);
        EXPECT_EQ(read.keyframes.motion_groups[0].indices, (std::vector<int32_t>{4, 7, 9}));
        EXPECT_STREQ(read.keyframes.motion_groups[0].name.c_str(), "walk");
    }
};

}  // namespace

TEST_F(keyframe_records_test, a_list_reads_back_with_times_selection_owners_and_named_lists)
{
    memory_stream_class stream;
    write_keyframe_list(stream, figure, 0);
    stream.seek(0);
    expect_read_back(stream);
}

TEST_F(keyframe_records_test, the_text_form_keeps_the_frame_time)
{
    memory_stream_class text;
    write_text_stream_begin(text);
    // The text form wraps the record in the stream begin, an end-of-stream chunk and the stream
    // end. The text writer is cleared before the bytes are reread through xmlstream_class, which
    // gives expect_read_back the same chunks as the binary form.
    write_keyframe_list(text, figure, write_text_mode);
    write_end_of_stream(text, write_text_mode);
    write_text_stream_end(text);
    chunk_text_writer.install(nullptr);
    text.seek(0);
    xmlstream_class xml(&text);
    expect_read_back(xml);
}

// Of two string chunks with tag 1, the reader keeps the first name, and the int chunk between them
// becomes the only index.
TEST_F(keyframe_records_test, a_named_list_takes_its_first_name)
{
    memory_stream_class stream;
    write_begin_record(stream, record_named_list, 0);
    write_string_chunk(stream, 1, "first", 0);
    write_int_chunk(stream, 1, 3, 0);
    write_string_chunk(stream, 1, "second", 0);
    write_end_record(stream, record_named_list, 0);
    stream.seek(0);
    chunk_reader reader(&stream);
    reader.read_header();
    motion_group group;
    read_named_list(reader, group);
    EXPECT_STREQ(group.name.c_str(), "first");
    EXPECT_EQ(group.indices, std::vector<int32_t>{3});
}
