// Shape streams: the clipboard and shape-file forms, key frames that travel
// with the shapes, hot spots, and streams that end early or are broken.

#include "files/shape_stream.h"

#include <gtest/gtest.h>

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_writer.h"
#include "files/shape_record_common.h"
#include "foundation/errors.h"
#include "foundation/matrix_builders.h"
#include "foundation/memory_stream_class.h"
#include "foundation/progress_monitor_class.h"
#include "scene/figure_class.h"
#include "scene/keyframe_class.h"
#include "scene/keyframe_list_class.h"
#include "scene/shape_list.h"
#include "scene/world_matrices.h"
#include "support/motion_test_support.h"

namespace {

// Tests that write shapes into a memory stream and read them back, check the top-level chunk
// layout, and import shape files into a second figure. The shape_stream_test fixture writes from
// the base fixture's figure and reads into its own reader_figure, so written and read shapes never
// share an owner. The read helper wraps read_shape_stream. Tests of broken or shortened streams
// compare shape_class::live_count before and after, to check that a failed read releases every
// shape it built. The import fixture stores one translated sphere with the figure's cursor set,
// then imports it into reader_figure and finds the result through the selection.
constexpr int32_t clipboard_options = 0x8809;

struct shape_stream_test : motion_test {
    // Reads into reader_figure. Key frames go into the caller's list if one is given, else into a
    // list local to this call that is destroyed on return, so tests that inspect key frames must
    // pass their own.
    read_shape_list read(memory_stream_class& stream, bool has_head, keyframe_list_class* keyframes = nullptr,
                         vec3* hot_spot = nullptr)
    {
        figure_class& target = reader_figure;
        keyframe_list_class local(&target);
        read_shape_list shapes;
        read_shape_stream(stream, keyframes ? *keyframes : local, shapes, false, hot_spot, has_head);
        return shapes;
    }
    shape_list two_spheres()
    {
        shape_list list;
        list.append(add_sphere(root(), "one"));
        list.append(add_sphere(root(), "two"));
        return list;
    }
    // The kinds and tags of the top-level chunks after the file head.
    static std::vector<int16_t> top_level_tags(memory_stream_class& stream, bool has_head)
    {
        stream.seek(0);
        chunk_reader reader(&stream);
        if (has_head)
            reader.read_file_head();
        std::vector<int16_t> tags;
        for (;;) {
            reader.read_header();
            if (reader.kind == chunk_end_of_stream)
                return tags;
            tags.push_back(reader.tag);
            reader.skip();
        }
    }
    figure_class reader_figure;
};

}  // namespace

TEST_F(shape_stream_test, a_clipboard_stream_of_two_spheres_reads_back_as_two_spheres)
{
    memory_stream_class stream;
    write_shape_stream(stream, figure, two_spheres(), clipboard_options);
    read_shape_list shapes = read(stream, false);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0]->kind(), shape_kind_sphere);
    EXPECT_STREQ(shapes[1]->name.c_str(), "two");

    // Taken for a stream with a file head, its first bytes are no byte-order mark.
    const int32_t live = shape_class::live_count();
    // Reading a headless clipboard stream as if it had a file head fails with code 417. The live
    // count check shows that no shape built before the failure survives.
    try {
        read(stream, true);
        ADD_FAILURE() << "read without error";
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, 417);
    }
    EXPECT_EQ(shape_class::live_count(), live);
}

TEST_F(shape_stream_test, the_layout_has_head_hot_spot_key_frames_and_shapes)
{
    memory_stream_class stream;
    write_shape_stream(stream, figure, two_spheres(), 0);
    // A default write gives four top-level tags, and a skeleton-only write without a file head
    // gives only tag 120.
    EXPECT_EQ(top_level_tags(stream, true), (std::vector<int16_t>{49, 120, 13, 13}));
    write_shape_stream(stream, figure, two_spheres(), write_skeleton_only | write_no_file_head);
    EXPECT_EQ(top_level_tags(stream, false), (std::vector<int16_t>{120}));  // skeletons have no spheres
}

TEST_F(shape_stream_test, wrapping_leaves_a_single_plain_part_alone_and_encloses_two_shapes)
{
    part_class* part = add_part(root(), "alone");
    add_sphere(part, "inner");
    memory_stream_class stream;
    // A lone part of part type 0 is written as itself, so it reads back under its own name rather
    // than inside a wrapper.
    write_shape_stream(stream, figure, shape_list::from_shape(part), write_wrapped);
    read_shape_list shapes = read(stream, true);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_STREQ(shapes[0]->name.c_str(), "alone");

    write_shape_stream(stream, figure, two_spheres(), write_wrapped);
    // Two spheres under write_wrapped give a single chunk with tag 7 after 49 and 120. It reads
    // back as one shape with both spheres as children.
    EXPECT_EQ(top_level_tags(stream, true), (std::vector<int16_t>{49, 120, 7}));
    shapes = read(stream, true);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(children_of(shapes[0].get()).size(), 2u);

    // A surface part alone is wrapped (only parts of part type 0 stand alone).
    part->part_type = 1;
    // With part_type 1 the same lone part now gets the tag-7 wrapper, and it reads back as that
    // wrapper's only child.
    write_shape_stream(stream, figure, shape_list::from_shape(part), write_wrapped);
    EXPECT_EQ(top_level_tags(stream, true), (std::vector<int16_t>{49, 120, 7}));
    shapes = read(stream, true);
    ASSERT_EQ(shapes.size(), 1u);
    ASSERT_EQ(children_of(shapes[0].get()).size(), 1u);
    EXPECT_STREQ(children_of(shapes[0].get())[0]->name.c_str(), "alone");
}

TEST_F(shape_stream_test, key_frames_travel_with_the_shapes_that_use_them)
{
    part_class* arm = joint_part(root());
    arm->rename("arm");
    part_class* elbow = joint_part(arm);
    keyframe_class* used = keyframe(5.0, elbow);
    keyframe(9.0, nullptr);  // owned by the root, which is not streamed, and unused
    key(elbow, used, 0.5f);

    memory_stream_class stream;
    // Only arm and its subtree are written, so the key frame at 9.0 is left out. The one at 5.0
    // comes back, now owned by the read elbow, and the read motion point refers to the read key
    // frame, not the original.
    write_shape_stream(stream, figure, shape_list::from_shape(arm), 0);
    keyframe_list_class keyframes(&reader_figure);
    read_shape_list shapes = read(stream, true, &keyframes);
    ASSERT_EQ(shapes.size(), 1u);
    ASSERT_EQ(keyframes.count(), 1);
    EXPECT_EQ(keyframes.keyframes[0]->time, 5.0);
    part_class* read_elbow = as_part(children_of(shapes[0].get()).at(0));
    EXPECT_EQ(keyframes.keyframes[0]->owner, read_elbow);
    ASSERT_EQ(read_elbow->joint.motion.count(), 1);
    EXPECT_EQ(read_elbow->joint.motion.points[0].keyframe, keyframes.keyframes[0]);
}

TEST_F(shape_stream_test, a_skin_binding_inside_a_streamed_shape_finds_its_joint_in_that_shape)
{
    part_class* arm = joint_part(root());
    sphere_class* skin = add_sphere(arm, "skin");
    skin->skin_bindings.append(arm, 1.0f);
    memory_stream_class stream;
    write_shape_stream(stream, figure, shape_list::from_shape(arm), 0);
    read_shape_list shapes = read(stream, true);
    ASSERT_EQ(shapes.size(), 1u);
    auto* read_skin = static_cast<sphere_class*>(children_of(shapes[0].get()).at(0));
    ASSERT_EQ(read_skin->skin_bindings.count(), 1);
    // The binding points to the arm that was read, shapes[0], not to the arm in the writing
    // figure.
    EXPECT_EQ(read_skin->skin_bindings.entry(0).joint(), shapes[0].get());
}

TEST_F(shape_stream_test, a_stream_that_ends_early_keeps_the_shapes_read)
{
    memory_stream_class stream;
    write_shape_stream(stream, figure, two_spheres(), 0);
    // The full length of an untouched stream, measured once so each case below can cut a fixed
    // number of bytes from it.
    const int32_t whole = stream.length();
    const struct {
        int32_t cut;  // bytes removed from the end
        size_t shapes;
    } cases[] = {{8, 2}, {9, 1}, {16, 1}};  // the end chunk, a byte of the last end of record, all of it
    for (const auto& row : cases) {
        SCOPED_TRACE(row.cut);
        // The stream is written again before each cut, because set_length in the previous case
        // shortened it.
        write_shape_stream(stream, figure, two_spheres(), 0);
        stream.set_length(whole - row.cut);
        EXPECT_EQ(read(stream, true).size(), row.shapes);
    }
}

TEST_F(shape_stream_test, a_broken_stream_releases_every_shape_read)
{
    memory_stream_class stream;
    write_shape_stream(stream, figure, two_spheres(), write_no_file_head);
    // The second sphere ends with the end chunk of a record that is not open.
    stream.seek(stream.length() - 16);
    write_end_record(stream, record_light, 0);
    write_end_of_stream(stream, 0);
    const int32_t live = shape_class::live_count();
    keyframe_list_class keyframes(&reader_figure);
    read_shape_list shapes;
    try {
        // Called directly, not through read, so the test can check that the caller's shapes list
        // is left empty after the throw.
        read_shape_stream(stream, keyframes, shapes, false, nullptr, false);
        ADD_FAILURE() << "read without error";
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, 417);
    }
    EXPECT_TRUE(shapes.empty());
    // The first sphere was complete before the error, yet the live count is back to its earlier
    // value, so it was released as well.
    EXPECT_EQ(shape_class::live_count(), live);
}

TEST_F(shape_stream_test, the_progress_range_counts_the_shapes_under_listed_parts)
{
    part_class* part = add_part(root(), "p");
    add_sphere(part);
    add_sphere(part);
    shape_list list = two_spheres();
    list.append(part);
    memory_stream_class stream;
    progress_monitor_class monitor("", false, 0);
    stream.progress_monitor = &monitor;
    write_shape_stream(stream, figure, list, 0);
    // The two listed spheres, the listed part and the two spheres inside it make range_high 2 + 1
    // + 2 = 5.
    EXPECT_EQ(monitor.range_high, 5);
    // Cleared before monitor goes out of scope, so the stream does not keep a pointer to it.
    stream.progress_monitor = nullptr;
}

namespace {

struct shape_import_test : shape_stream_test {
    // A sphere named so, stored with the figure's cursor at (1, 2, 3).
    memory_stream_class stored(const char* name, int32_t options = 0)
    {
        sphere_class* sphere = add_sphere(root(), name);
        sphere->transformation = translation_matrix(vec3(0, 5, 0));
        figure.cursor.position = vec3(1, 2, 3);
        memory_stream_class stream;
        write_shape_stream(stream, figure, shape_list::from_shape(sphere), options);
        // Rewound so that the importer reads from the first byte.
        stream.seek(0);
        return stream;
    }
    // Import leaves exactly the inserted shape selected. Any other count gives nullptr, which the
    // tests treat as a failed import.
    shape_class* imported() { return reader_figure.selection.count == 1 ? reader_figure.selection[0] : nullptr; }
    // Where a point of the shape's own coordinates lies in the modelling frame.
    static vec3 in_view(const shape_class* shape, const vec3& point)
    {
        // Applies shape_view_matrix first and then the shape's own transformation, both to the
        // same point.
        return transform_point(point, shape->transformation * shape_view_matrix(shape));
    }
};

}  // namespace

TEST_F(shape_import_test, the_stored_hot_spot_lands_on_the_cursor_unless_the_name_says_stay)
{
    reader_figure.cursor.position = vec3(10, 0, 0);
    const struct {
        const char* name;
        bool moves;
    } cases[] = {{"a_", true}, {"plain", true}, {"_a", false}, {"#_a", false}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        memory_stream_class stream = stored(row.name);
        // Cleared for each row, so undo history from the previous import does not carry into this
        // one.
        reader_figure.undo_manager.clear();
        import_shape_file(&reader_figure, stream, false, false);
        shape_class* shape = imported();
        ASSERT_NE(shape, nullptr);
        EXPECT_STREQ(shape->name.c_str(), row.name);
        EXPECT_EQ(shape->parent(), reader_figure.root_part.get());
        // The point of the sphere that lay under the stored cursor.
        const vec3 hot = in_view(shape, vec3(1, -3, 3));
        if (row.moves) {
            EXPECT_NEAR(hot.x, 10.0f, 1e-4f);
            EXPECT_NEAR(hot.y, 0.0f, 1e-4f);
            EXPECT_NEAR(hot.z, 0.0f, 1e-4f);
        } else {
            // For names that stay, the transformation still takes the origin to the stored
            // (0,5,0).
            EXPECT_EQ(transform_point(vec3(0, 0, 0), shape->transformation), vec3(0, 5, 0));
        }
    }
}

TEST_F(shape_import_test, ignoring_the_hot_spot_puts_the_shapes_origin_on_the_cursor)
{
    reader_figure.cursor.position = vec3(0, 0, 7);
    memory_stream_class stream = stored("ball");
    // With the third argument true the hot spot is ignored. The sphere keeps its (0,5,0) offset,
    // so its origin ends at cursor (0,0,7) plus (0,5,0), which is (0,5,7).
    import_shape_file(&reader_figure, stream, true, false);
    ASSERT_NE(imported(), nullptr);
    // The frame's origin, not the stored cursor, moved onto the cursor.
    EXPECT_EQ(in_view(imported(), vec3(0, 0, 0)), vec3(0, 5, 7));
}

TEST_F(shape_import_test, a_text_shape_file_imports_and_the_undo_history_is_cleared)
{
    // Stored with write_text_mode and imported with the fourth argument true. The test then checks
    // that the undo history is empty.
    memory_stream_class stream = stored("texty", write_text_mode);
    import_shape_file(&reader_figure, stream, false, true);
    ASSERT_NE(imported(), nullptr);
    EXPECT_STREQ(imported()->name.c_str(), "texty");
    EXPECT_FALSE(reader_figure.undo_manager.can_undo());
}

TEST_F(shape_import_test, a_broken_file_inserts_nothing)
{
    memory_stream_class stream = stored("ball");
    stream.seek(16);  // inside the hot spot's record
    const uint8_t junk[8] = {2, 0, 99, 0, 0, 0, 0, 0};  // an end chunk of a record not open
    // Overwrites 8 bytes in place, leaving the stream's length as written, so the read fails in
    // the middle of the stored data.
    stream.write(sizeof junk, junk);
    const int32_t children = static_cast<int32_t>(children_of(reader_figure.root_part.get()).size());
    EXPECT_THROW(import_shape_file(&reader_figure, stream, false, false), zolve_error);
    // The root's child count and the key frame count are unchanged after the throw, so a failed
    // import leaves no shapes and no key frames in reader_figure.
    EXPECT_EQ(static_cast<int32_t>(children_of(reader_figure.root_part.get()).size()), children);
    EXPECT_EQ(reader_figure.keyframes.count(), 0);
}
