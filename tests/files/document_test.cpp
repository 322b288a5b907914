// Whole documents: written and read back in both forms, the records each
// writer option puts in, the root rules, reference resolution, and documents
// that break off or fail to save.

#include "chunk_test_support.h"
#include "files/chunk_kind.h"
#include "files/chunk_text_form.h"
#include "files/chunk_writer.h"
#include "files/document_reader.h"
#include "files/document_references.h"
#include "files/document_writer.h"
#include "files/lighting_records.h"
#include "files/scene_info_records.h"
#include "files/shape_record_common.h"
#include "files/xmlstream_class.h"
#include "foundation/errors.h"
#include "foundation/ktfile_class.h"
#include "foundation/memory_stream_class.h"
#include "foundation/progress_monitor_class.h"
#include "platform/offscreen_class.h"
#include "record_walk.h"
#include "geometry/polygon_mesh_face.h"
#include "scene/control_point_class.h"
#include "scene/disk_class.h"
#include "scene/figure_class.h"
#include "scene/keyframe_class.h"
#include "scene/light_class.h"
#include "scene/master_surface_class.h"
#include "scene/motion_point_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/next_joint_part.h"
#include "scene/shape_list.h"
#include "scene/shape_modification_class.h"
#include "scene/stored_joint_paths.h"
#include "scene/texture_class.h"
#include "foundation/catch_ladder.h"
#include "foundation/scratch_folder.h"
#include "support/box_capture.h"
#include "support/file_size_limit.h"
#include "render/image_toolbar_window_class.h"
#include "render/image_view_window_class.h"
#include "platform/ktwindow_class.h"
#include "support/figure_windows.h"
#include "support/model_seams_environment.h"
#include "support/part_tree.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace {

// Writes the figure into a fresh memory stream and returns its bytes. write_no_progress is always
// added, which is why a save made with only that option matches these bytes exactly. Installing
// nullptr into chunk_text_writer after each write means no installed text writer carries over into
// the next call.
std::vector<uint8_t> document_bytes(figure_class& figure, int32_t options)
{
    memory_stream_class stream;
    write_document(stream, figure, options | write_no_progress);
    chunk_text_writer.install(nullptr);
    return bytes_of(stream);
}

// Wraps the bytes in a byte_source and reads them into the figure; text picks the XML reader
// instead of the binary one, so the flag must match the form the bytes were written in.
void load_bytes(figure_class& figure, const std::vector<uint8_t>& bytes, bool text)
{
    byte_source source(bytes);
    load_document(figure, source.stream, text);
}

// The tags of the records at the top level, in order.
std::vector<int16_t> top_level_records(const std::vector<uint8_t>& bytes)
{
    std::vector<int16_t> tags;
    // Only for the binary form: the first 12 bytes are the file head, so chunk walking starts
    // after them. A begin chunk at depth 0 is a record directly under the document, so nested
    // records never show up in the result.
    std::vector<uint8_t> chunks(bytes.begin() + 12, bytes.end());
    walk_heads(chunks, [&](int16_t kind, int16_t tag, int depth, size_t, int32_t) {
        if (kind == chunk_begin && depth == 0)
            tags.push_back(tag);
    });
    return tags;
}

// All three points of the control point sit at the same spot on the x axis, so a line built from
// these has no curvature and only x tells its points apart.
control_point_class point_at(float x)
{
    control_point_class p;
    p.anchor_point = p.in_handle_point = p.out_handle_point = vec3(x, 0, 0);
    return p;
}

// A figure with a joint owning a key frame, a bound line, a sphere with a
// master surface, a light, a camera joint and settings away from the defaults.
struct document_test : box_capture, part_tree_builder {
    // Read-back tests find shapes by position. The root's children are, in order, arm (0), the
    // light (1), eye (2) and masters (3). The arm's children are ball (0) and line (1).
    figure_class figure;
    part_class* arm = nullptr;
    sphere_class* ball = nullptr;
    line_class* line = nullptr;

    void SetUp() override
    {
        // owner tells part_tree_builder which figure new parts and spheres belong to; it must be
        // set before the first add_part call.
        box_capture::SetUp();
        owner = &figure;
        part_class* root = figure.root_part.get();
        arm = add_part(root, "|arm");  // a skeleton joint
        arm->joint.set_type(false, joint_rotator);
        // The key frame is owned by arm, and the motion point only points at it, so both links
        // have to be turned back into pointers when the document is read.
        auto* keyframe = new keyframe_class(10.0, arm, false);
        figure.keyframes.append(keyframe);
        motion_point_class point;
        point.keyframe = keyframe;
        arm->joint.motion.insert_sorted(point);

        ball = add_sphere(arm, "ball");
        line = new line_class(&figure);
        line->control_points.append(point_at(1));
        line->control_points.append(point_at(2));
        // Only the second control point gets a skin binding: the arm at weight 1.
        line->control_points[1].skin_bindings.append(arm, 1.0f);
        arm->insert_child(line, -1);
        auto* lamp = new light_class(&figure);
        lamp->own_base_color = 1;
        lamp->base_color = rgb(0.5f, 0.25f, 1);
        root->insert_child(lamp, -1);
        part_class* eye = add_part(root, "eye");
        eye->make_camera_joint();

        part_class* masters = add_part(root, "masters");
        masters->master_surface = 1;
        auto* steel = new master_surface_class(&figure);
        steel->surface.assign(new texture_class());
        masters->insert_child(steel, -1);
        // The sphere shares the master surface's texture instead of owning one. After a read, the
        // test expects the two shapes to hold the very same pointer again.
        ball->surface.assign(steel->surface.get());

        figure.fog = 0.5f;
        figure.fog_color = rgb(0.25f, 0.5f, 0.75f);
        figure.animation_settings.total_frames = 120;
        // Copies setting 0 to make a second rendering setting, then changes its width so the two
        // settings can be told apart. Making it current lets the test check that the current index
        // survives.
        figure.rendering_settings.push_back(figure.rendering_settings[0]);
        figure.rendering_settings[1].width = 320;
        figure.current_rendering_setting = 1;
        figure.correction.good = true;
        // The cursor is moved off the origin so the round-trip test can show that a document does
        // not carry it.
        figure.cursor.position = vec3(1, 2, 3);
    }
    void TearDown() override { box_capture::TearDown(); }
};

}  // namespace

TEST_F(document_test, a_figure_reads_back_equal_in_both_forms)
{
    // Every kind, a picture, two stored cameras.
    auto* disk = new disk_class(&figure);
    disk->from = 0.5f;
    arm->insert_child(disk, -1);
    polygon_mesh_data data;
    for (int i = 0; i < 3; ++i)
        data.add_vertex(mesh_vertex(vec3(float(i), float(i * i), 0), 1.0f));
    polygon_mesh_face face;
    for (int v : {0, 1, 2})
        face.vertex_number.push_back(v);
    data.add_face(face);
    arm->insert_child(new polygon_mesh_class(&figure, data), -1);
    // A 4 by 2 offscreen picture, and one camera appended to the existing list, so the read must
    // give back 2 cameras.
    figure.rendered_image.assign(new offscreen_class(4, 2));
    *figure.cameras.append_new().position = vec3(5, 6, 7);

    // The binary bytes are the reference for both forms: each read figure is written again in
    // binary and must match them byte for byte, so neither reader may lose or change anything the
    // binary writer stores.
    const std::vector<uint8_t> binary = document_bytes(figure, 0);
    for (bool text : {false, true}) {
        SCOPED_TRACE(text ? "text form" : "binary form");
        figure_class read;
        load_bytes(read, text ? document_bytes(figure, write_text_mode) : binary, text);
        EXPECT_EQ(read.cursor.position, vec3(0, 0, 0));  // a document's hot spot is not the cursor
        // The original cursor is copied back before rewriting, because the reader leaves the
        // cursor at the origin and the comparison would otherwise fail on the cursor alone.
        read.cursor.position = figure.cursor.position;
        EXPECT_EQ(document_bytes(read, 0), binary);

        EXPECT_EQ(read.fog, 0.5f);
        EXPECT_EQ(read.animation_settings.total_frames, 120);
        ASSERT_EQ(read.rendering_settings.count, 2);
        EXPECT_EQ(read.current_rendering_setting, 1);

        // References are pointers again: key frame owner, motion point, binding, master surface.
        part_class* read_arm = as_part(children_of(read.root_part.get())[0]);
        ASSERT_NE(read_arm, nullptr);
        ASSERT_EQ(read.keyframes.count(), 1);
        EXPECT_EQ(read.keyframes.keyframes[0]->owner, read_arm);
        ASSERT_EQ(read_arm->joint.motion.count(), 1);
        EXPECT_EQ(read_arm->joint.motion.points[0].keyframe, read.keyframes.keyframes[0]);
        // The line was inserted after the ball, so it is the arm's second child.
        auto* read_line = static_cast<line_class*>(children_of(read_arm)[1]);
        EXPECT_EQ(read_line->control_points[1].skin_bindings.entry(0).joint(), read_arm);
        shape_class* read_ball = children_of(read_arm)[0];
        shape_class* read_steel = children_of(children_of(read.root_part.get())[3])[0];
        EXPECT_EQ(read_ball->surface.get(), read_steel->surface.get());
        // Once the reference is resolved the number goes back to -1, so a stale number cannot be
        // applied a second time.
        EXPECT_EQ(read_ball->master_surface_number, -1);
        EXPECT_EQ(read.selection.count, 1);
        EXPECT_EQ(read.first_selected(), read.root_part.get());
        EXPECT_EQ(read.cameras.count(), 2);
        ASSERT_NE(read.rendered_image.get(), nullptr);
        // ball, line, the disk and the polygon mesh.
        EXPECT_EQ(children_of(read_arm).size(), 4u);
    }
}

TEST_F(document_test, the_text_form_is_well_formed_xml)
{
    // An image and open figure and image windows make the writer also emit the records for the
    // working state, so their text is checked too.
    figure.rendered_image.assign(new offscreen_class(3, 2));
    figure.figure_window.owned_pointer_reset(new figure_window_class(&figure));
    figure.open_image_window();
    const std::vector<uint8_t> text = document_bytes(figure, write_text_mode);
    const std::string path = ::testing::TempDir() + "document_test.xml";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(text.data()), long(text.size()));
    // Needs xmllint on the PATH. A zero exit status means the parser found no well-formedness
    // error.
    EXPECT_EQ(std::system(("xmllint --noout " + path).c_str()), 0);
    std::remove(path.c_str());
}

// Indentation stops deepening after a while: a deep chain's text grows with
// its contents, not with the square of its depth, and reads back whole.
TEST_F(document_test, a_deep_chain_in_text_form_stays_linear_and_reads_back)
{
    // With 20000 levels, indentation that kept growing would give about 20000 squared over 2 tab
    // characters, far more than the 50 MiB bound checked below.
    constexpr int depth = 20000;
    part_class* at = figure.root_part.get();
    for (int i = 0; i < depth; ++i)
        at = add_part(at, "");
    at->rename("deepest");
    const std::vector<uint8_t> text = document_bytes(figure, write_text_mode);
    EXPECT_LT(text.size(), 50u << 20);
    const std::string head(text.begin(), text.begin() + std::min<size_t>(text.size(), 4000000));
    // Within the first 4 MB there is a part tag indented 32 tabs but no run of 33 tabs anywhere,
    // so the indentation stops at 32 levels.
    EXPECT_NE(head.find(std::string(32, '\t') + "<part>"), std::string::npos);
    EXPECT_EQ(head.find(std::string(33, '\t')), std::string::npos);

    figure_class read;
    load_bytes(read, text, true);
    int levels = 0;
    shape_class* s = read.root_part.get();
    // Follows the last child as long as it is a part. The chain was appended after the fixture's
    // own children, so each step goes one level down the chain.
    while (!children_of(s).empty() && as_part(children_of(s).back())) {
        s = children_of(s).back();
        ++levels;
    }
    EXPECT_GE(levels, depth);
    EXPECT_STREQ(s->name.c_str(), "deepest");
}

// Checks which records each writer option puts at the top level, using the record tags in their
// order.
TEST_F(document_test, writer_options_choose_the_records)
{
    // The working state: a stopped rendering's tiles and image, and the two windows.
    figure.tiles.append(0);
    // A tile and a resume pass stand for a stopped rendering, so the records of the resume table
    // are written.
    figure.resume.pass = 0;
    figure.rendering_settings[1].width = 8;
    figure.rendering_settings[1].height = 8;
    figure.rendered_image.assign(new offscreen_class(8, 8));
    figure.figure_window.owned_pointer_reset(new figure_window_class(&figure));
    figure.open_image_window();

    // Both corrections are in use; the backdrop is always written.
    const std::vector<int16_t> working{75, 27, 29, 80, 81};
    // Repeated tags are kept as they stand: the comparison is of ordered lists, so count and order
    // both matter.
    const std::vector<int16_t> settings{43, 49, 125, 48, 16, 20, 67, 67, 89, 76, 120, 61, 24, 7};
    auto joined = [](std::vector<int16_t> a, const std::vector<int16_t>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    std::vector<int16_t> extended = settings;
    // write_extended adds two records right after the first two settings records.
    extended.insert(extended.begin() + 2, {42, 19});
    const struct {
        int32_t options;
        std::vector<int16_t> tags;
    } cases[] = {
        {0, joined(working, settings)},
        {write_current_state, settings},
        {write_extended, joined(working, extended)},
        {write_skeleton_only, {61, 24, 7}},
    };
    // Rows: plain writing gives the working records then the settings; write_current_state drops
    // the working records; write_extended keeps them and uses the longer settings list;
    // write_skeleton_only keeps only the last three settings tags.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.options);
        EXPECT_EQ(top_level_records(document_bytes(figure, row.options)), row.tags);
    }

    // Opening fits the image window's view to the image of the current setting.
    {
        figure_class read;
        read.open_image_window();
        load_bytes(read, document_bytes(figure, 0), false);
        image_window_class* window = image_window_of(read);
        const rectangle view = window->view->client_rect();
        // A picture narrower than the buttons gets the buttons' width.
        EXPECT_EQ(view.width(), std::max(8, window->toolbar->buttons_right() - scroll_bar_size(true)));
        EXPECT_EQ(view.height(), 8);
    }

    // The text form never holds the resume table, nor does a document without tiles.
    figure_class read;
    load_bytes(read, document_bytes(figure, write_text_mode), true);
    // The text read leaves tiles empty but still restores the image, so only the resume table is
    // missing from the text form.
    EXPECT_EQ(read.tiles.count, 0);
    EXPECT_NE(read.rendered_image.get(), nullptr);
    figure.tiles.clear();
    // With no tiles, the first working record disappears and the other four stay.
    EXPECT_EQ(top_level_records(document_bytes(figure, 0)), joined({27, 29, 80, 81}, settings));
}

TEST_F(document_test, the_progress_range_counts_every_shape_and_the_hook_comes_back)
{
    // A stream that notes the monitor's range while the document is written.
    struct watching_stream : memory_stream_class {
        // The monitor's range_high is captured on every write, so after the write it holds the
        // value seen on the last write.
        int32_t high = -1;
        bool fail = false;
        void write(int32_t n, const void* bytes) override
        {
            if (progress_monitor)
                high = progress_monitor->range_high;
            // Once the stream holds more than 100 bytes, every further write throws, so the second
            // write_document fails partway through.
            if (fail && length() > 100)
                throw zolve_error(414);
            memory_stream_class::write(n, bytes);
        }
    } stream;
    progress_monitor_class own("own", false, 0);
    stream.progress_monitor = &own;
    write_document(stream, figure, 0);
    // The range equals the number of shapes in the tree below and including the root, as
    // subtree_size counts them.
    EXPECT_EQ(stream.high, subtree_size(figure.root_part.get()));
    // The writer may swap in its own monitor while it runs, but the stream's monitor must be the
    // caller's again afterwards.
    EXPECT_EQ(stream.progress_monitor, &own);

    stream.fail = true;
    EXPECT_THROW(write_document(stream, figure, 0), zolve_error);
    // The caller's monitor is also restored when the write ends in an exception.
    EXPECT_EQ(stream.progress_monitor, &own);
}

TEST_F(document_test, write_shapes_wraps_under_option_2)
{
    auto top_records = [&](const shape_list& list, int32_t options) {
        memory_stream_class stream;
        // The file head is written only so that top_level_records can skip its 12 bytes.
        write_file_head(stream);
        write_shapes(stream, list, options);
        return top_level_records(bytes_of(stream));
    };
    part_class* root = figure.root_part.get();
    const struct {
        std::vector<shape_class*> shapes;
        int32_t options;
        std::vector<int16_t> tags;
    } cases[] = {
        {{root}, 0, {7}},
        {{root}, 0x2, {7}},  // one plain part writes itself
        {{ball}, 0x2, {7}},
        {{ball}, 0, {13}},
        {{ball, line}, 0, {13, 12}},
        {{ball, line}, 0x2, {7}},
        {{}, 0x2, {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.options);
        shape_list list;
        for (shape_class* s : row.shapes)
            list.append(s);
        EXPECT_EQ(top_records(list, row.options), row.tags);
    }
    // With 0x4 even a single plain part is wrapped: its own record has one level more.
    shape_list list;
    list.append(root);
    memory_stream_class stream;
    // No file head here, so the walk starts at byte 0. Depth 1 for the root's part record means it
    // sits inside a wrapping record.
    write_shapes(stream, list, 0x2 | write_skeleton_only);
    std::vector<uint8_t> bytes = bytes_of(stream);
    int parts_open = 0;
    walk_heads(bytes, [&](int16_t kind, int16_t tag, int depth, size_t, int32_t) {
        if (kind == chunk_begin && tag == record_part && depth == 1)
            ++parts_open;
    });
    EXPECT_EQ(parts_open, 1);
}

TEST_F(document_test, key_frames_are_renumbered_before_shapes_are_written)
{
    // Any stale index is overwritten: after write_shapes the only key frame has index 0, its
    // position in the list, so stored key frame numbers match the list the reader builds.
    figure.keyframes.keyframes[0]->index = 7;
    shape_list list;
    list.append(arm);
    memory_stream_class stream;
    write_shapes(stream, list, 0);
    EXPECT_EQ(figure.keyframes.keyframes[0]->index, 0);
}

// ---- Root rules

namespace {

// A document of the given shape as its root record.
std::vector<uint8_t> document_of(shape_class& root_shape)
{
    // A minimal document with only a root record: no settings records before it.
    memory_stream_class stream;
    write_file_head(stream);
    root_shape.write(stream, 0);
    write_end_of_stream(stream, 0);
    return bytes_of(stream);
}

}  // namespace

TEST_F(document_test, a_stored_root_that_is_no_plain_part_opens_inside_a_new_one)
{
    const struct {
        const char* name;
        void (*make)(part_class& part);
        bool used_as_root;
    } cases[] = {
        {"plain", [](part_class&) {}, true},
        {"camera joint", [](part_class& p) { p.make_camera_joint(); }, true},
        {"rotator", [](part_class& p) { p.joint.set_type(false, joint_rotator); }, false},
        {"curved surface", [](part_class& p) { p.part_type = 1; }, false},
        {"master-surface part", [](part_class& p) { p.master_surface = 1; }, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // The stored part has a red base colour and a nested part holding a sphere, so the test
        // can check that the colour reaches a shape two levels down.
        shared_pointer_template<part_class> stored(new part_class(nullptr));
        stored->rename("stored");
        stored->own_base_color = 1;
        stored->base_color = rgb(1, 0, 0);
        auto* inner = new part_class(nullptr);
        stored->insert_child(inner, -1);
        inner->insert_child(new sphere_class(nullptr), -1);
        row.make(*stored);

        figure_class read;
        load_bytes(read, document_of(*stored), false);
        part_class* root = read.root_part.get();
        // Whichever way the part was placed, its name, its red colour down the tree, and a
        // selection holding just the new root must come out the same.
        shape_class* stored_read = row.used_as_root ? root : children_of(root)[0];
        EXPECT_STREQ(stored_read->name.c_str(), "stored");
        if (!row.used_as_root) {
            EXPECT_EQ(children_of(root).size(), 1u);
        }
        EXPECT_EQ(root->base_color, row.used_as_root ? rgb(1, 0, 0) : rgb(1, 1, 1));
        // Base colours run down the whole tree.
        shape_class* sphere = children_of(children_of(stored_read)[0])[0];
        EXPECT_EQ(sphere->base_color, rgb(1, 0, 0));
        EXPECT_EQ(read.first_selected(), root);
        EXPECT_EQ(read.selection.count, 1);
    }
}

TEST_F(document_test, the_unit_multiplier_of_the_scene_information_scales_camera_joints)
{
    part_class* eye = as_part(children_of(figure.root_part.get())[2]);
    *eye->camera.offset = vec3(10, 20, 30);
    *eye->camera.distance = 50;
    // Both the current and the older scene-information record are tested. Each holds a view-info
    // record whose int chunk 3 carries the multiplier.
    for (int16_t tag : {record_scene_info, record_older_scene_info}) {
        SCOPED_TRACE(tag);
        memory_stream_class stream;
        write_file_head(stream);
        write_begin_record(stream, tag, 0);
        write_begin_record(stream, record_view_info, 0);
        write_int_chunk(stream, 3, 1, 0);  // the older "mult": 1 makes 10
        write_end_record(stream, record_view_info, 0);
        write_end_record(stream, tag, 0);
        figure.root_part->write(stream, 0);
        write_end_of_stream(stream, 0);

        figure_class read;
        load_bytes(read, bytes_of(stream), false);
        part_class* read_eye = as_part(children_of(read.root_part.get())[2]);
        // Per the existing note, a stored 1 stands for 10: offset 10, 20, 30 becomes 1, 2, 3 and
        // distance 50 becomes 5. The record comes before the root, so the camera joints are scaled
        // after they are read.
        EXPECT_EQ(*read_eye->camera.offset, vec3(1, 2, 3));
        EXPECT_EQ(*read_eye->camera.distance, 5.0f);
    }
}

TEST_F(document_test, in_animation_mode_the_joints_take_their_motion_at_the_current_frame)
{
    const std::vector<uint8_t> bytes = document_bytes(figure, 0);
    for (bool animating : {false, true}) {
        SCOPED_TRACE(animating);
        figure_class read;
        // The reading figure's own setting, set before the load, decides the outcome, not anything
        // in the bytes.
        read.settings.current_frame_is_good = animating ? 1 : 0;
        load_bytes(read, bytes, false);
        part_class* read_arm = as_part(children_of(read.root_part.get())[0]);
        // With current_frame_is_good set, the joint's saved_switch comes out 1; otherwise 0.
        EXPECT_EQ(read_arm->joint.saved_switch, animating ? 1 : 0);
    }
}

TEST(root_rules, a_swept_part_is_no_plain_root)
{
    // Documents do not store a part's sweep, so this rule is seen only here.
    shared_pointer_template<part_class> part(new part_class(nullptr));
    // A new part with nothing set counts as plain. Giving it a sweep, or using a non-part shape
    // such as a sphere, makes it not plain.
    EXPECT_TRUE(is_plain_root_part(part.get()));
    part->sweep.assign(new shape_modification_class());
    EXPECT_FALSE(is_plain_root_part(part.get()));
    shared_pointer_template<shape_class> sphere(new sphere_class(nullptr));
    EXPECT_FALSE(is_plain_root_part(sphere.get()));
}

// ---- Broken documents

namespace {

std::vector<uint8_t> cut(std::vector<uint8_t> bytes, size_t keep)
{
    // Only ever called here with keep no larger than the size, so this always shortens; a larger
    // keep would pad with zero bytes.
    bytes.resize(keep);
    return bytes;
}

// Where the root record begins in a binary document.
size_t root_offset(const std::vector<uint8_t>& bytes)
{
    size_t at = 0;
    std::vector<uint8_t> chunks(bytes.begin() + 12, bytes.end());
    // Only the first part record at depth 0 is taken; at stays 0 when there is none. The offset is
    // taken as just past the 8-byte begin head: subtracting 8 and adding the 12-byte file head
    // gives the root's start in the whole document.
    walk_heads(chunks, [&](int16_t kind, int16_t tag, int depth, size_t offset, int32_t) {
        if (kind == chunk_begin && tag == record_part && depth == 0 && at == 0)
            at = offset - 8 + 12;
    });
    return at;
}

}  // namespace

TEST_F(document_test, a_document_cut_after_its_root_opens_with_what_was_read)
{
    figure.fog = 0.75f;
    std::vector<uint8_t> bytes = document_bytes(figure, 0);
    // A record after the root that breaks off: its end chunk and the stream's end are missing.
    bytes.resize(bytes.size() - 8);
    head(bytes, chunk_begin, record_fog, 0);
    head(bytes, chunk_float, 1, 4);

    // Stands in for the document object and records the last value passed to SetModifiedFlag.
    struct : document_modified_notice {
        bool modified = false;
        void SetModifiedFlag(bool m) override { modified = m; }
        bool IsModified() const override { return modified; }
    } document;
    figure_class read;
    read.document = &document;
    load_bytes(read, bytes, false);
    // The fog of 0.75 comes from the complete fog record before the root, not the broken one after
    // it. All four children of the root are kept.
    EXPECT_EQ(read.fog, 0.75f);
    EXPECT_EQ(children_of(read.root_part.get()).size(), 4u);
    // A document opened from a broken file is marked modified, and exactly one message box reports
    // the break.
    EXPECT_TRUE(document.modified);
    EXPECT_EQ(sink().shown().size(), 1u);  // reported, not silent
    EXPECT_EQ(read.document, &document);
}

TEST_F(document_test, a_document_that_fails_before_its_root_does_not_open)
{
    figure.fog = 0.75f;
    const std::vector<uint8_t> whole = document_bytes(figure, 0);
    const size_t root = root_offset(whole);
    ASSERT_GT(root, 12u);
    // Two prefixes are built: one ends just before the root's begin chunk, and the other is that
    // prefix with an end-of-stream chunk added, so it ends cleanly but holds no root.
    std::vector<uint8_t> without_root = cut(whole, root);
    head(without_root, chunk_end_of_stream, 0, 0);
    std::vector<uint8_t> bad_mark = whole;
    // Flipping every bit of the first byte spoils the byte-order mark at the start of the head.
    bad_mark[0] ^= 0xff;

    auto text = [](const char* body) {
        // Each text case gets a valid XML declaration and the opening tag, so only the body
        // decides how it fails.
        const std::string xml = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zolve>\n") + body;
        return std::vector<uint8_t>(xml.begin(), xml.end());
    };
    std::vector<uint8_t> text_whole = document_bytes(figure, write_text_mode);

    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        // Rows with code 0 must throw eof_error, and every such row is binary. The other rows must
        // throw zolve_error with that code, and the location is printed on failure.
        int32_t code;  // 0: eof_error
        bool text = false;
    } cases[] = {
        {"cut before the root", cut(whole, root), 0},
        {"cut inside the root's head", cut(whole, root + 4), 0},
        {"clean end without root", without_root, 417},
        {"empty", {}, 0},
        {"bad byte-order mark", bad_mark, 417},
        {"text without root", text("<fog fog=\"0.5\"/>\n<end_of_file />\n</zolve>\n"), 417, true},
        {"text without end", text("<fog fog=\"0.5\"/>\n</zolve>\n"), 414, true},
        {"text nested wrongly", text("<part>\n</sphere>\n</zolve>\n"), 417, true},
        {"text cut before the root", cut(text_whole, text_whole.size() / 3), 417, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        figure_class read;
        if (row.code) {
            try {
                load_bytes(read, row.bytes, row.text);
                ADD_FAILURE() << "opened";
            } catch (const zolve_error& error) {
                EXPECT_EQ(error.code, row.code) << error.location;
            }
        } else {
            // The binary reader is used here because every row with code 0 is binary.
            EXPECT_THROW(load_bytes(read, row.bytes, false), eof_error);
        }
        // No half-made figure: what came before the failure is gone again.
        EXPECT_EQ(read.fog, 0.0f);
        EXPECT_EQ(read.keyframes.count(), 0);
        ASSERT_NE(read.root_part.get(), nullptr);
        EXPECT_EQ(children_of(read.root_part.get()).size(), 0u);
        EXPECT_EQ(read.camera_joint, nullptr);
    }
}

TEST_F(document_test, cancelling_after_the_root_cancels_the_opening)
{
    // Cancel in the progress box arrives as abort_error from a read.
    struct cancelling_stream : memory_stream_class {
        int32_t cancel_at = 0;
        void read(int32_t n, void* bytes) override
        {
            if (tell() >= cancel_at)
                throw abort_error();
            memory_stream_class::read(n, bytes);
        }
    } stream;
    // The stream holds the whole document except its end chunk, then a fog record and a new end,
    // so the root is read completely before the fog.
    std::vector<uint8_t> bytes = document_bytes(figure, 0);
    bytes.resize(bytes.size() - 8);
    stream.write(int32_t(bytes.size()), bytes.data());
    write_fog(stream, figure, 0);
    write_end_of_stream(stream, 0);
    // Every read from where the appended fog record begins throws, so the cancel comes after the
    // root has been read.
    stream.cancel_at = int32_t(bytes.size());

    figure_class read;
    EXPECT_THROW(load_document(read, stream, false), abort_error);
    // Unlike a break after the root, cancelling discards everything that was read and shows no
    // message box.
    EXPECT_EQ(children_of(read.root_part.get()).size(), 0u);
    EXPECT_EQ(read.keyframes.count(), 0);
    EXPECT_TRUE(sink().shown().empty());
}

TEST_F(document_test, a_root_record_that_breaks_off_leaves_no_camera_part_behind)
{
    // A second root record names its part the camera part, then breaks off:
    // the part goes with the record, and so must the figure's pointer to it.
    part_class* eye = as_part(children_of(figure.root_part.get())[2]);
    figure.camera_joint = eye;
    std::vector<uint8_t> bytes = document_bytes(figure, 0);
    // The end chunk is dropped, and the camera part's own record is appended without its last 16
    // bytes, so this second root record breaks off.
    bytes.resize(bytes.size() - 8);
    memory_stream_class second;
    eye->write(second, 0);
    std::vector<uint8_t> eye_bytes = bytes_of(second);
    bytes.insert(bytes.end(), eye_bytes.begin(), eye_bytes.end() - 16);

    figure_class read;
    load_bytes(read, bytes, false);
    // The camera pointer must end up at the eye in the tree that was kept, not at the discarded
    // part, and the break is reported once.
    EXPECT_EQ(read.camera_joint, as_part(children_of(read.root_part.get())[2]));
    EXPECT_EQ(sink().shown().size(), 1u);
}

TEST_F(document_test, a_second_root_record_is_skipped)
{
    // Taking it would release the tree that the key frames and the camera part point into.
    part_class* eye = as_part(children_of(figure.root_part.get())[2]);
    figure.camera_joint = eye;
    std::vector<uint8_t> bytes = document_bytes(figure, 0);
    shared_pointer_template<part_class> other(new part_class(nullptr));
    other->insert_child(new sphere_class(nullptr), -1);
    memory_stream_class second;
    other->write(second, 0);
    std::vector<uint8_t> other_bytes = bytes_of(second);
    // The second root record goes just before the 8-byte end chunk, so the stream still ends
    // properly.
    bytes.insert(bytes.end() - 8, other_bytes.begin(), other_bytes.end());

    figure_class read;
    load_bytes(read, bytes, false);
    ASSERT_EQ(children_of(read.root_part.get()).size(), 4u);
    // Key frame owner and camera part still point into the first tree.
    EXPECT_EQ(read.keyframes.keyframes[0]->owner, children_of(read.root_part.get())[0]);
    EXPECT_EQ(read.camera_joint, children_of(read.root_part.get())[2]);
    // Rewriting gives a document of the original size, so nothing of the second record was added.
    EXPECT_EQ(document_bytes(read, 0).size(), document_bytes(figure, 0).size());
}

TEST_F(document_test, the_first_two_corrections_are_read_and_further_ones_skipped)
{
    std::vector<uint8_t> bytes;
    memory_stream_class stream;
    write_file_head(stream);
    // Three correction records in a row: the first read goes to correction, the second to
    // applied_correction, and the third is skipped without stopping the read.
    for (float gamma : {1.5f, 2.0f, 2.5f}) {
        color_correction correction;
        correction.good = true;
        correction.gamma = gamma;
        write_correction(stream, correction, 0);
    }
    write_fog(stream, figure, 0);
    figure.root_part->write(stream, 0);
    write_end_of_stream(stream, 0);

    figure_class read;
    load_bytes(read, bytes_of(stream), false);
    EXPECT_EQ(read.correction.gamma, 1.5f);
    EXPECT_EQ(read.applied_correction.gamma, 2.0f);
    // The fog of 0.5 set by the fixture is still read after the skipped record, so skipping leaves
    // the stream in step.
    EXPECT_EQ(read.fog, 0.5f);
}

// ---- Saving to a named file

TEST_F(document_test, a_save_that_fails_keeps_the_previous_file)
{
    // The first save makes the file whose contents must survive the failed save below.
    const std::string path = ::testing::TempDir() + "document_test.zlv";
    save_document_file(figure, path.c_str(), 0);
    auto contents = [&] {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = contents();
    ASSERT_FALSE(before.empty());

    // A sweep the writer cannot store fails the save halfway.
    line->sweep.assign(new shape_modification_class());
    // A sweep of kind 7 makes the writer throw zolve_error partway through the tree.
    line->sweep->kind = 7;
    EXPECT_THROW(save_document_file(figure, path.c_str(), 0), zolve_error);
    EXPECT_EQ(contents(), before);

    figure_class read;
    // The surviving file must still open as a document, giving back the fixture's fog.
    ktfile_class file(path.c_str());
    file.open(1);
    load_document(read, file, false);
    EXPECT_EQ(read.fog, 0.5f);
    std::remove(path.c_str());
}

// A folder that takes no file, or a disk that fills up on the way, is told
// with the document's own path and the cause; nothing of the save is left.
TEST_F(document_test, a_failed_save_names_the_document_and_leaves_nothing_behind)
{
    // More than the file stream's buffer, so that writes fail on the way too.
    for (int i = 0; i < 200; ++i)
        add_sphere(figure.root_part.get(), "ball");
    scratch_folder folder;
    const std::string saved = folder.file("doc.zlv");
    save_document_file(figure, saved.c_str(), 0);
    const std::string before = folder.read("doc.zlv");
    ASSERT_GT(before.size(), 40000u);
    const struct {
        const char* name;
        std::string path;
        const char* cause;
        rlim_t size_limit;
        bool read_only;
    } cases[] = {
        {"missing folder", folder.file("missing/doc.zlv"), "No such file or directory", RLIM_INFINITY, false},
        {"parent is a file", folder.file("doc.zlv/doc.zlv"), "Not a directory", RLIM_INFINITY, false},
        {"disk full", saved, "File too large", 500, false},
        {"read-only folder", saved, "Permission denied", RLIM_INFINITY, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // A read-only folder does not stop root; the other rows fail for anyone.
        if (row.read_only && ::geteuid() == 0)
            continue;
        sink().clear();
        if (row.read_only)
            std::filesystem::permissions(folder.path, std::filesystem::perms(0555));
        // run_final returns whether the save ran to completion.
        const bool saved_anyway = run_final([&] {
            file_size_limit limit(row.size_limit);
            save_document_file(figure, row.path.c_str(), 0);
        });
        // Write permission is restored before the assertions, so a failing ASSERT that leaves the
        // test early cannot leave the folder read-only for clean-up.
        std::filesystem::permissions(folder.path, std::filesystem::perms(0700));
        EXPECT_FALSE(saved_anyway);
        ASSERT_EQ(sink().shown().size(), 1u);
        const std::string box = sink().last_text();
        EXPECT_NE(box.find(row.path), std::string::npos) << box;
        EXPECT_NE(box.find(row.cause), std::string::npos) << box;
        // The message must name the document's path and the cause, not a temporary file's name.
        EXPECT_EQ(box.find("doc.zlv."), std::string::npos) << box;  // no temporary file's name
        EXPECT_EQ(folder.read("doc.zlv"), before);
        // Exactly one directory entry, the untouched original: no temporary file is left behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 1);
    }
    // Nothing else reaches the caller as a raw platform exception.
    file_size_limit limit(500);
    // Outside the message-box path, the same disk-full failure reaches the caller as file_error.
    EXPECT_THROW(save_document_file(figure, saved.c_str(), 0), file_error);
}

TEST_F(document_test, save_document_needs_a_stream_and_replaces_its_contents)
{
    // A null stream is rejected with error 414 at the location "source/fileio_w".
    expect_file_error(414, "source/fileio_w", [&] { save_document(figure, nullptr, 0); });
    memory_stream_class stream;
    const std::vector<uint8_t> junk(100000, 0xab);
    stream.write(int32_t(junk.size()), junk.data());
    // 100000 junk bytes are already in the stream. Matching document_bytes exactly shows the save
    // replaces them and leaves no junk tail.
    save_document(figure, &stream, write_no_progress);
    EXPECT_EQ(bytes_of(stream), document_bytes(figure, 0));
}

// ---- Reference resolution

TEST(reference_resolution, master_surface_numbers_give_the_surfaces_of_the_master_surfaces)
{
    figure_class figure;
    part_tree_builder build{&figure};
    part_class* masters = build.add_part(figure.root_part.get());
    masters->master_surface = 1;
    std::vector<texture_class*> surfaces;
    for (int i = 0; i < 3; ++i) {
        // Three master surfaces under a master-surface part, so numbers 0 to 2 are valid.
        auto* master = new master_surface_class(&figure);
        master->surface.assign(new texture_class());
        surfaces.push_back(master->surface.get());
        masters->insert_child(master, -1);
    }
    const struct {
        int32_t number;
        bool keeps_own;
    } cases[] = {{2, false}, {0, false}, {-1, true}, {3, true}, {1000, true}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.number);
        sphere_class* sphere = build.add_sphere(figure.root_part.get());
        sphere->surface.assign(new texture_class());
        texture_class* own = sphere->surface.get();
        sphere->master_surface_number = row.number;
        // Each row adds a new sphere and resolves the whole figure again. Spheres from earlier
        // rows already hold -1, so they are not resolved a second time.
        resolve_references(&figure, nullptr);
        EXPECT_EQ(sphere->surface.get(), row.keeps_own ? own : surfaces[size_t(row.number)]);
        EXPECT_EQ(sphere->master_surface_number, -1);
    }
}

TEST(reference_resolution, next_joint_part_walks_flat_joint_siblings_backwards)
{
    figure_class figure;
    part_tree_builder build{&figure};
    part_class* root = figure.root_part.get();
    part_class* parent = build.add_part(root);
    part_class* flat = build.add_part(parent);
    flat->joint.set_type(false, joint_rotator);
    flat->joint.flat_joint = 1;
    part_class* not_flat = build.add_part(parent);
    not_flat->joint.set_type(false, joint_rotator);
    sphere_class* sphere = build.add_sphere(parent);
    // From the sphere, the search goes back over not_flat, a joint without the flat flag, to flat.
    // From flat it goes to the parent, then to the root, and from the root to nullptr.
    EXPECT_EQ(next_joint_part(sphere), flat);
    EXPECT_EQ(next_joint_part(flat), parent);
    EXPECT_EQ(next_joint_part(parent), root);
    EXPECT_EQ(next_joint_part(root), nullptr);
}

TEST(reference_resolution, joint_distances_bind_points_up_the_joint_chain)
{
    figure_class figure;
    part_tree_builder build{&figure};
    part_class* root = figure.root_part.get();
    part_class* outer = build.add_part(root, "outer");
    outer->joint.set_type(false, joint_slider);
    part_class* inner = build.add_part(outer, "inner");
    inner->joint.set_type(false, joint_rotator);
    part_class* surface = build.add_part(inner, "surface");
    // A part of type 1 holds its joint distances in skip_joint, one for each control point of its
    // line, in order.
    surface->part_type = 1;
    auto* line = new line_class(&figure);
    for (float x : {1.0f, 2.0f, 3.0f, 4.0f})
        line->control_points.append(point_at(x));
    surface->insert_child(line, -1);
    // Point 3 has no distance and stays unbound.
    for (int32_t distance : {0, 1, 5})
        surface->skip_joint.append(distance);

    // Distance 0 binds to inner, the nearest joint above. Distance 1 binds to outer. Distance 5
    // goes past the top of the chain and ends at the root. Each binding has weight 1.
    resolve_shape_tree(root, root);
    const part_class* expected[] = {inner, outer, root};
    for (int32_t j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        ASSERT_EQ(line->control_points[j].skin_bindings.count(), 1);
        EXPECT_EQ(line->control_points[j].skin_bindings.entry(0).joint(), expected[j]);
        EXPECT_EQ(line->control_points[j].skin_bindings.entry(0).weight, 1.0f);
    }
    EXPECT_EQ(line->control_points[3].skin_bindings.count(), 0);
    // The distance list is emptied once used, so a second resolve cannot bind the points again.
    EXPECT_EQ(surface->skip_joint.count, 0);
}

TEST(reference_resolution, a_line_distance_binds_every_point_when_no_path_did)
{
    figure_class figure;
    part_tree_builder build{&figure};
    part_class* root = figure.root_part.get();
    part_class* outer = build.add_part(root);
    outer->joint.set_type(false, joint_rotator);
    part_class* inner = build.add_part(outer);
    inner->joint.set_type(false, joint_rotator);
    auto* line = new line_class(&figure);
    line->control_points.append(point_at(1));
    line->control_points.append(point_at(2));
    inner->insert_child(line, -1);

    // Without stored paths, the line's distance of 1 binds every point one joint above inner,
    // which is outer, and then resets skip_joint to 0.
    line->skip_joint = 1;
    line->resolve_references(root);
    for (const control_point_class& point : line->control_points) {
        ASSERT_EQ(point.skin_bindings.count(), 1);
        EXPECT_EQ(point.skin_bindings.entry(0).joint(), outer);
    }
    EXPECT_EQ(line->skip_joint, 0);

    // A stored path that resolves wins over the distance; one naming no joint is dropped.
    auto* paths = new stored_joint_paths;
    // The path {0} names the root's first child, outer. The path {9, 9} names nothing, so that
    // point's binding is dropped.
    paths->paths = {{0}};
    line->control_points[0].skin_bindings.clear();
    line->control_points[0].skin_bindings.append(nullptr, 1.0f);
    line->control_points[0].skin_bindings.set_stored_paths(paths);
    auto* lost = new stored_joint_paths;
    lost->paths = {{9, 9}};
    line->control_points[1].skin_bindings.clear();
    line->control_points[1].skin_bindings.append(nullptr, 1.0f);
    line->control_points[1].skin_bindings.set_stored_paths(lost);
    line->skip_joint = 2;
    line->resolve_references(root);
    ASSERT_EQ(line->control_points[0].skin_bindings.count(), 1);
    EXPECT_EQ(line->control_points[0].skin_bindings.entry(0).joint(), outer);
    EXPECT_EQ(line->control_points[1].skin_bindings.count(), 0);
    // Because a stored path resolved, the distance of 2 is not applied and skip_joint keeps its
    // value.
    EXPECT_EQ(line->skip_joint, 2);
}

TEST(reference_resolution, camera_joints_are_scaled_by_the_unit_multiplier)
{
    figure_class figure;
    part_tree_builder build{&figure};
    part_class* eye = build.add_part(figure.root_part.get());
    eye->make_camera_joint();
    *eye->camera.offset = vec3(10, 20, 30);
    *eye->camera.distance = 50;
    *eye->camera.position = vec3(7, 8, 9);
    // A multiplier of 1 leaves every value unchanged.
    scale_camera_joints(&figure, 1);
    EXPECT_EQ(*eye->camera.distance, 50.0f);
    // A multiplier of 10 divides the offset and the distance by 10 but leaves the camera position
    // as it was.
    scale_camera_joints(&figure, 10);
    EXPECT_EQ(*eye->camera.offset, vec3(1, 2, 3));
    EXPECT_EQ(*eye->camera.distance, 5.0f);
    EXPECT_EQ(*eye->camera.position, vec3(7, 8, 9));
}
