// Shape records written and read back, and records built by hand the way
// older files or other machines hold them.

#include "chunk_test_support.h"
#include "files/camera_record.h"
#include "files/chunk_kind.h"
#include "files/chunk_writer.h"
#include "files/line_records.h"
#include "files/mesh_records.h"
#include "files/part_records.h"
#include "files/shape_record_common.h"
#include "files/shape_records.h"
#include "foundation/matrix_builders.h"
#include "foundation/memory_stream_class.h"
#include "geometry/polygon_mesh_face.h"
#include "scene/camera_class.h"
#include "scene/control_point_class.h"
#include "scene/disk_class.h"
#include "scene/figure_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/master_surface_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/shape_modification_class.h"
#include "scene/skin_rest_pose_scope.h"
#include "scene/sphere_class.h"
#include "scene/stored_joint_paths.h"
#include "scene/texture_class.h"
#include "support/expect_zolve_error.h"
#include "support/model_seams_environment.h"
#include "support/part_tree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

namespace {

// Reads the one shape record the stream holds from its start.
shared_pointer_template<shape_class> read_back(memory_stream_class& stream, bool master_surfaces = true)
{
    // Rewinding lets a stream that was just written be read from its first chunk head.
    stream.seek(0);
    chunk_reader reader(&stream);
    reader.read_header();
    // read_shape takes the header already read. nullptr goes where a figure could be passed, and
    // master_surfaces decides whether master-surface parts are kept.
    return read_shape(reader, nullptr, master_surfaces);
}

// Writes the shape with the given options into a fresh stream and reads it back as a new shape.
shared_pointer_template<shape_class> round_trip(shape_class& shape, int32_t options = 0)
{
    memory_stream_class stream;
    shape.write(stream, options);
    return read_back(stream);
}

// A record built with the writer primitives; the body writes its members.
memory_stream_class& record(memory_stream_class& stream, int16_t tag, const std::function<void()>& body)
{
    // The begin and end chunks carry the same tag, so nested calls build nested records.
    write_begin_record(stream, tag, 0);
    body();
    write_end_record(stream, tag, 0);
    return stream;
}

template <typename T> T& as(shared_pointer_template<shape_class>& holder)
{
    // The caller must know which kind was read; the cast is not checked.
    return static_cast<T&>(*holder.get());
}

TEST(shape_records, children_are_written_backwards_and_read_in_order)
{
    shared_pointer_template<part_class> root(new part_class(nullptr));
    part_tree_builder tree;
    tree.add_sphere(root.get(), "A");
    tree.add_part(root.get(), "B");
    tree.add_sphere(root.get(), "C");

    // After the write, the chunks are walked flat to see the order in which the children's names
    // were written.
    memory_stream_class stream;
    root->write(stream, 0);
    // The names in stream order.
    std::vector<std::string> written;
    {
        stream.seek(0);
        chunk_reader reader(&stream);
        try {
            // The loop ends only through the eof_error thrown at the end of the stream. Begin and
            // end chunks have no payload to skip.
            for (;;) {
                reader.read_header();
                if (reader.kind == chunk_string) {
                    string_class s;
                    reader.read_string(s);
                    written.push_back(s.c_str());
                } else if (reader.kind != chunk_begin && reader.kind != chunk_end) {
                    reader.skip();
                }
            }
        } catch (const eof_error&) {
        }
    }
    // Children added as A, B, C are written as C, B, A.
    EXPECT_EQ(written, (std::vector<std::string>{"C", "B", "A"}));

    shared_pointer_template<shape_class> read = read_back(stream);
    std::vector<std::string> names;
    for (shape_class* child : children_of(read.get()))
        names.push_back(child->name.c_str());
    // Reading restores the order in which the children were added.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));
}

TEST(shape_records, common_settings_and_attributes_come_back)
{
    shared_pointer_template<sphere_class> sphere(new sphere_class(nullptr));
    sphere->rename("ball");
    sphere->flipped = 1;
    sphere->editable = 0;
    sphere->hidden = 1;
    sphere->switch2 = 1;
    sphere->stored_values.push_back(7);
    sphere->stored_values.push_back(9);
    sphere->transformation = translation_matrix(vec3(1, 2, 3));
    sphere->own_base_color = 1;
    sphere->base_color = rgb(0.25f, 0.5f, 0.75f);
    plugin_attribute_entry entry;
    entry.id = 5;
    entry.wireframe_id = 6;
    entry.intersection_id = 8;
    entry.stream = new memory_stream_class();
    entry.stream->add_reference();
    entry.stream->write_int(1234);
    entry.stream->name = "label";
    sphere->plugin_attributes.push_back(entry);

    shared_pointer_template<shape_class> read = round_trip(*sphere);
    auto& s = as<sphere_class>(read);
    EXPECT_STREQ(s.name.c_str(), "ball");
    EXPECT_EQ(s.flipped, 1);
    EXPECT_EQ(s.editable, 0);
    // listed and switch1 were not set above; these checks show the values the read shape has for
    // them.
    EXPECT_EQ(s.listed, 1);
    EXPECT_EQ(s.hidden, 1);
    EXPECT_EQ(s.switch1, -1);
    EXPECT_EQ(s.switch2, 1);
    ASSERT_EQ(s.stored_values.count, 2);
    EXPECT_EQ(s.stored_values[1], 9);
    // translation_matrix puts the offset in the fourth row, so row 3, column 1 holds the y of 2.
    EXPECT_EQ(s.transformation.m[3][1], 2.0f);
    EXPECT_EQ(s.own_base_color, 1);
    EXPECT_EQ(s.base_color.z, 0.75f);
    ASSERT_EQ(s.plugin_attributes.count, 1);
    const plugin_attribute_entry& back = s.plugin_attributes[0];
    EXPECT_EQ(back.id, 5);
    EXPECT_EQ(back.wireframe_id, 6);
    EXPECT_EQ(back.intersection_id, 8);
    // The single write_int left four bytes in the attribute's stream, so the stream read back must
    // have length 4.
    ASSERT_EQ(back.stream->length(), 4);
    EXPECT_EQ(back.stream->read_int_value(), 1234);
    EXPECT_STREQ(back.stream->name.c_str(), "label");
}

TEST(shape_records, skin_bindings_keep_their_paths_and_weights_in_order)
{
    shared_pointer_template<part_class> root(new part_class(nullptr));
    part_tree_builder tree;
    part_class* first = tree.add_part(root.get(), "first");
    // Plain parts do not count in joint paths.
    part_class* second = tree.add_part(tree.add_part(root.get(), "plain"), "second");
    // Both parts are made rotator joints so that they count in the joint paths, while "plain" does
    // not.
    first->joint.set_type(false, joint_rotator);
    second->joint.set_type(false, joint_rotator);
    sphere_class* sphere = tree.add_sphere(second, "skin");
    sphere->skin_bindings.append(first, 0.25f);
    sphere->skin_bindings.append(second, 0.75f);

    shared_pointer_template<shape_class> read = round_trip(*root);
    // The root's second child is "plain", and its only child is "second".
    auto* part = as_part(children_of(children_of(read.get())[1])[0]);
    ASSERT_NE(part, nullptr);
    auto& skin = static_cast<sphere_class&>(*children_of(part)[0]);
    ASSERT_EQ(skin.skin_bindings.count(), 2);
    EXPECT_EQ(skin.skin_bindings.entry(0).weight, 0.25f);
    EXPECT_EQ(skin.skin_bindings.entry(1).weight, 0.75f);
    ASSERT_NE(skin.skin_bindings.stored_paths(), nullptr);
    // With "plain" not counted, first is joint 0 and second is joint 1 in the stored paths.
    EXPECT_EQ(skin.skin_bindings.stored_paths()->paths, (std::vector<std::vector<int32_t>>{{0}, {1}}));
    // Resolved against the tree read, the paths name the joints read.
    ASSERT_TRUE(skin.skin_bindings.resolve_paths(nullptr, read.get()));
    EXPECT_EQ(skin.skin_bindings.entry(0).joint(), children_of(read.get())[0]);
    EXPECT_EQ(skin.skin_bindings.entry(1).joint(), part);

    // Bindings without a joint write no record.
    shared_pointer_template<sphere_class> loose(new sphere_class(nullptr));
    loose->skin_bindings.append(nullptr, 1.0f);
    // The loose binding writes no record, yet the sphere still reads back, with no bindings.
    EXPECT_EQ(round_trip(*loose).get() != nullptr, true);
    EXPECT_EQ(static_cast<sphere_class&>(*round_trip(*loose)).skin_bindings.count(), 0);
}

// Two binding records in one shape: every binding keeps the path it came with.
TEST(shape_records, a_second_binding_record_adds_to_the_first)
{
    memory_stream_class stream;
    // A sphere record holding two binding records, each with one joint path and a weight of 0.5.
    record(stream, record_sphere, [&] {
        for (int32_t step : {4, 7})
            record(stream, record_skin_bindings, [&] {
                write_joint_path(stream, {step}, 0);
                write_float_chunk(stream, 1, 0.5f, 0);
            });
    });
    shared_pointer_template<shape_class> read = read_back(stream);
    const skin_binding_list& bindings = as<sphere_class>(read).skin_bindings;
    ASSERT_EQ(bindings.count(), 2);
    ASSERT_NE(bindings.stored_paths(), nullptr);
    // The paths 4 and 7 are kept in order. They are only stored here and are never resolved
    // against a tree.
    EXPECT_EQ(bindings.stored_paths()->paths, (std::vector<std::vector<int32_t>>{{4}, {7}}));
}

TEST(shape_records, attribute_entries_without_a_block_and_labels_without_an_entry)
{
    memory_stream_class stream;
    record(stream, record_sphere, [&] {
        // An attribute record with ids but no block chunk.
        record(stream, record_attributes, [&] {
            record(stream, record_attribute, [&] {
                write_int_chunk(stream, 1, 3, 0);
                write_int_chunk(stream, 2, 4, 0);
            });
        });
    });
    shared_pointer_template<shape_class> read = read_back(stream);
    ASSERT_EQ(read->plugin_attributes.count, 1);
    EXPECT_EQ(read->plugin_attributes[0].id, 3);
    // The entry read without a block gets an empty stream, not a null one.
    EXPECT_EQ(read->plugin_attributes[0].stream->length(), 0);

    memory_stream_class label_first;
    record(label_first, record_sphere, [&] {
        record(label_first, record_attributes, [&] {
            // This attribute holds only a string chunk, with no ids before it.
            record(label_first, record_attribute, [&] { write_string_chunk(label_first, 1, "x", 0); });
        });
    });
    // Such a record is refused with read error 414.
    expect_read_error(414, [&] { read_back(label_first); });
}

TEST(shape_records, light_optional_members_follow_their_bits)
{
    shared_pointer_template<light_class> light(new light_class(nullptr));
    light->rename("lamp");
    light->spotlight = 1;
    light->angle = 45.0f;
    // Each optional shadow member is written only if its enabled flag is set; map_bias_enabled
    // stays clear.
    light->shadows.map_size_enabled = 1;
    light->shadows.map_size = 512;
    light->shadows.map_blur_enabled = 1;
    light->shadows.map_blur = 0.25f;
    light->shadows.map_bias = 9.0f;  // its bit is clear: not written
    light->shadows.shadow_type = 2;
    light->direction = vec3(0, 0, -1);

    shared_pointer_template<shape_class> read = round_trip(*light);
    auto& l = as<light_class>(read);
    EXPECT_STREQ(l.name.c_str(), "lamp");
    EXPECT_EQ(l.spotlight, 1);
    EXPECT_EQ(l.angle, 45.0f);
    EXPECT_EQ(l.direction.z, -1.0f);
    EXPECT_EQ(l.shadows.map_size_enabled, 1);
    EXPECT_EQ(l.shadows.map_size, 512);
    EXPECT_EQ(l.shadows.map_blur, 0.25f);
    EXPECT_EQ(l.shadows.map_bias_enabled, 0);
    // The bias of 9 is not written because its flag was clear, so it reads as 0.
    EXPECT_EQ(l.shadows.map_bias, 0.0f);
    EXPECT_EQ(l.shadows.shadow_type, 2);

    // With write_current_state the shadow type reads back as 0 instead of 2.
    shared_pointer_template<shape_class> current = round_trip(*light, write_current_state);
    EXPECT_EQ(as<light_class>(current).shadows.shadow_type, 0);
}

TEST(shape_records, disk_angles_are_written_in_order_and_read_as_stored)
{
    shared_pointer_template<disk_class> disk(new disk_class(nullptr));
    // from is larger than to here.
    disk->from = 5.0f;
    disk->to = 1.0f;
    disk->closed = 0;
    shared_pointer_template<shape_class> read = round_trip(*disk);
    // The disk reads back with from 1 and to 5, the two angles in increasing order.
    EXPECT_EQ(as<disk_class>(read).from, 1.0f);
    EXPECT_EQ(as<disk_class>(read).to, 5.0f);
    EXPECT_EQ(as<disk_class>(read).closed, 0);

    // An int of a tag the disk does not know is skipped.
    memory_stream_class stream;
    record(stream, record_disk, [&] {
        // The int under tag 4 is unknown to the disk and skipped. The float under tag 2 sets to,
        // giving 3.
        write_int_chunk(stream, 4, 1, 0);
        write_float_chunk(stream, 2, 3.0f, 0);
    });
    shared_pointer_template<shape_class> other = read_back(stream);
    EXPECT_EQ(as<disk_class>(other).to, 3.0f);
}

TEST(shape_records, sweeps_round_trip_and_revolve_defaults)
{
    shared_pointer_template<disk_class> disk(new disk_class(nullptr));
    disk->sweep.assign(new shape_modification_class());
    disk->sweep->kind = 1;
    disk->sweep->shape_block[1] = 4.0f;
    shared_pointer_template<shape_class> read = round_trip(*disk);
    ASSERT_TRUE(read->sweep);
    EXPECT_EQ(read->sweep->kind, 1);
    EXPECT_EQ(read->sweep->shape_block[1], 4.0f);

    memory_stream_class stream;
    record(stream, record_disk, [&] {
        record(stream, record_solid, [&] {
            // A revolve record holding only a matrix. The checks show that kind 2 and the start
            // and end angles are filled in.
            record(stream, record_revolve,
                   [&] { write_mat4_chunk(stream, 1, scaling_matrix(vec3(2, 2, 2)), 0); });
        });
    });
    shared_pointer_template<shape_class> revolve = read_back(stream);
    ASSERT_TRUE(revolve->sweep);
    EXPECT_EQ(revolve->sweep->kind, 2);
    EXPECT_EQ(revolve->sweep->start_angle, 1.0f);
    EXPECT_EQ(revolve->sweep->end_angle, 6.2831855f);
    // The matrix scales by 2, so the first diagonal entry of its inverse is 0.5.
    EXPECT_FLOAT_EQ(revolve->sweep->inverse_block.m[0][0], 0.5f);

    // Kind 3 is refused on write. expect_file_error checks code 414 and the given source name.
    disk->sweep->kind = 3;
    memory_stream_class refused;
    expect_file_error(414, "source/fileio_w", [&] { disk->write(refused, 0); });
}

TEST(shape_records, a_view_matrix_moves_the_shape_unless_its_name_says_not)
{
    // A name starting with an underscore keeps the matrix from moving the shape: "x" ends at x 10,
    // while "_x" stays at 0.
    for (const char* name : {"x", "_x"}) {
        SCOPED_TRACE(name);
        memory_stream_class stream;
        record(stream, record_sphere, [&] {
            write_string_chunk(stream, 0, name, 0);
            write_mat4_chunk(stream, 0, translation_matrix(vec3(10, 0, 0)), 0);
        });
        shared_pointer_template<shape_class> read = read_back(stream);
        EXPECT_EQ(read->transformation.m[3][0], name[0] == '_' ? 0.0f : 10.0f);
    }
}

TEST(shape_records, the_first_name_stays)
{
    memory_stream_class stream;
    record(stream, record_sphere, [&] {
        // Two name chunks. The checks show that the second is ignored.
        write_string_chunk(stream, 0, "first", 0);
        write_string_chunk(stream, 0, "second", 0);
    });
    EXPECT_STREQ(read_back(stream)->name.c_str(), "first");
}

// ---- Lines

control_point_class point_at(float x, int32_t kind)
{
    // The handles sit one unit before and after the anchor on x: for x 5, the in handle is at 4
    // and the out handle at 6.
    control_point_class p(vec3(x, 0, 0));
    p.handle_kind = kind;
    p.in_handle_point = vec3(x - 1, 0, 0);
    p.out_handle_point = vec3(x + 1, 0, 0);
    return p;
}

TEST(line_records, control_points_and_line_members_round_trip)
{
    shared_pointer_template<line_class> line(new line_class(nullptr));
    line->control_points.append(point_at(0, handle_kind_none));
    line->control_points.append(point_at(5, handle_kind_linked));
    line->control_points[1].selected = 1;
    line->control_points.set_closed(true);
    line->area_light_intensity = 2.0f;
    line->shadows.shadow_type = 1;

    // The checks run for both the plain and the extended write.
    for (int32_t options : {0, write_extended}) {
        SCOPED_TRACE(options);
        shared_pointer_template<shape_class> read = round_trip(*line, options);
        auto& l = as<line_class>(read);
        ASSERT_EQ(l.control_points.count(), 2);
        EXPECT_TRUE(l.control_points.closed());
        EXPECT_EQ(l.control_points[0].handle_kind, handle_kind_none);
        EXPECT_EQ(l.control_points[1].handle_kind, handle_kind_linked);
        EXPECT_EQ(l.control_points[1].in_handle_point.x, 4.0f);
        EXPECT_EQ(l.control_points[1].selected, 1);  // record 62 read, not the packed form
        EXPECT_EQ(l.area_light_intensity, 2.0f);
        EXPECT_EQ(l.shadows.shadow_type, 1);
    }
}

TEST(line_records, packed_form_alone_is_read)
{
    shared_pointer_template<line_class> line(new line_class(nullptr));
    line->control_points.append(point_at(0, handle_kind_none));
    line->control_points.append(point_at(5, handle_kind_independent));
    memory_stream_class stream;
    // A line record holding only the packed form, with no separate point records.
    record(stream, record_line,
           [&] { write_control_points_packed(stream, line->control_points, 2, write_extended); });
    shared_pointer_template<shape_class> read = read_back(stream);
    auto& l = as<line_class>(read);
    ASSERT_EQ(l.control_points.count(), 2);
    EXPECT_EQ(l.control_points[1].handle_kind, handle_kind_independent);
    // 6 is the out handle of the point at 5, from point_at.
    EXPECT_EQ(l.control_points[1].out_handle_point.x, 6.0f);
}

// The packed form holds the rest pose, record 62 the line as it stands.
TEST(line_records, packed_form_is_written_in_the_rest_pose)
{
    shared_pointer_template<part_class> root(new part_class(nullptr));
    part_tree_builder tree;
    part_class* joint = tree.add_part(root.get(), "joint");
    joint->joint.set_type(false, joint_rotator);
    joint->joint.points[0] = {1, 0, 0};
    joint->joint.points[1] = {1, 0, 1};
    // Turning the joint by 0.5 moves the bound point away from its rest position.
    joint->joint.set_scalar(0.5f);
    auto* line = new line_class(nullptr);
    root->insert_child(line, -1);
    line->control_points.append(point_at(2, handle_kind_none));
    line->control_points[0].skin_bindings.append(joint, 1.0f);
    vec3 rest;
    {
        // The scope puts the line in its rest pose while it lives. The anchor is read inside, and
        // the scope ends before the write.
        skin_rest_pose_scope scope(line, true, false);
        rest = line->control_points[0].anchor_point;
    }
    const vec3 standing = line->control_points[0].anchor_point;
    // The rest and standing anchors must differ by more than 0.5, so the check on the packed form
    // can tell them apart.
    ASSERT_GT(std::fabs(rest.x - standing.x) + std::fabs(rest.y - standing.y), 0.5f);

    memory_stream_class stream;
    write_line_record(stream, *line, write_extended);
    // The write does not leave the line in its rest pose.
    EXPECT_EQ(line->control_points[0].anchor_point.x, standing.x);
    stream.seek(0);
    chunk_reader reader(&stream);
    reader.read_header();
    control_point_list packed;
    // Walks the line record's chunks up to its end, reading only the packed block.
    while (!reader.next_in_record(record_line)) {
        if (reader.kind == chunk_packed_points)
            read_control_points_packed(reader, packed);
        else
            reader.skip();
    }
    ASSERT_EQ(packed.count(), 1);
    EXPECT_NEAR(packed[0].anchor_point.x, rest.x, 1e-5f);
    EXPECT_NEAR(packed[0].anchor_point.y, rest.y, 1e-5f);
}

// A packed block of one entry per row: length byte, byte 1, byte 2, byte 3, vectors.
std::vector<uint8_t> packed_chunk(int16_t tag, const std::vector<std::vector<uint8_t>>& entries,
                                  int32_t count = INT32_MIN)
{
    // The block starts with a 32-bit count: the number of entries, unless a count is given.
    // INT32_MIN marks that none was given.
    std::vector<uint8_t> block;
    put32(block, static_cast<uint32_t>(count == INT32_MIN ? entries.size() : count));
    for (const auto& e : entries)
        block.insert(block.end(), e.begin(), e.end());
    std::vector<uint8_t> out;
    // The block goes inside a line record, so the bytes read as a whole line shape.
    head(out, chunk_begin, record_line, 0);
    head(out, chunk_packed_points, tag, static_cast<int32_t>(block.size()));
    out.insert(out.end(), block.begin(), block.end());
    head(out, chunk_end, record_line, 0);
    return out;
}

std::vector<uint8_t> entry(uint8_t length, uint8_t byte2, uint8_t byte3, const std::vector<float>& floats)
{
    // The second byte is always 0. The length byte counts these four head bytes plus four per
    // float: three floats give 16, six give 28 and nine give 40.
    std::vector<uint8_t> e = {length, 0, byte2, byte3};
    for (float f : floats)
        put32(e, std::bit_cast<uint32_t>(f));
    return e;
}

shared_pointer_template<shape_class> read_bytes_as_shape(const std::vector<uint8_t>& bytes)
{
    // byte_source wraps the bytes for reading, with its reader at their start.
    byte_source source(bytes);
    source.reader.read_header();
    return read_shape(source.reader, nullptr, true);
}

TEST(line_records, packed_codes)
{
    {
        // Code 2 with (1, 0, 0) about the origin.
        auto read = read_bytes_as_shape(packed_chunk(2, {entry(28, 1, 2, {0, 0, 0, 1, 0, 0})}));
        const control_point_class& p = as<line_class>(read).control_points[0];
        EXPECT_EQ(p.handle_kind, handle_kind_linked);
        EXPECT_EQ(p.in_handle_point.x, -1.0f);
        EXPECT_EQ(p.out_handle_point.x, 1.0f);
    }
    {
        // Codes 3 and 4 put the given vector on one side and the anchor on the other.
        auto read = read_bytes_as_shape(
            packed_chunk(2, {entry(28, 1, 3, {1, 0, 0, 2, 0, 0}), entry(28, 1, 4, {1, 0, 0, 2, 0, 0})}));
        const control_point_list& points = as<line_class>(read).control_points;
        EXPECT_EQ(points[0].handle_kind, handle_kind_independent);
        // With anchor 1 and vector 2, code 3 gives in 2 and out 1, and code 4 gives the reverse.
        EXPECT_EQ(points[0].in_handle_point.x, 2.0f);
        EXPECT_EQ(points[0].out_handle_point.x, 1.0f);
        EXPECT_EQ(points[1].in_handle_point.x, 1.0f);
        EXPECT_EQ(points[1].out_handle_point.x, 2.0f);
    }
    {
        // The older form: codes in the nibbles, the length byte not trusted.
        auto read = read_bytes_as_shape(packed_chunk(1, {entry(0, 0x01, 0x50, {1, 1, 1, 2, 2, 2, 3, 3, 3})}));
        const control_point_class& p = as<line_class>(read).control_points[0];
        EXPECT_EQ(p.handle_kind, handle_kind_independent);
        EXPECT_EQ(p.lateral_kind, handle_kind_none);
        EXPECT_EQ(p.out_handle_point.y, 3.0f);
    }
    {
        // Undefined coordinates are repaired.
        const float undefined = std::bit_cast<float>(0x7fa00000u);
        auto read = read_bytes_as_shape(
            packed_chunk(2, {entry(40, 1, 5, {undefined, 0, 0, 1, 1, 1, 2, undefined, 2})}));
        const control_point_class& p = as<line_class>(read).control_points[0];
        // The undefined anchor x reads as 0. The out handle, whose y was undefined, takes the
        // repaired anchor.
        EXPECT_EQ(p.anchor_point.x, 0.0f);
        EXPECT_EQ(p.out_handle_point.x, 0.0f);  // the anchor
    }
}

TEST(line_records, packed_blocks_that_do_not_add_up_are_refused)
{
    struct row {
        const char* name;
        std::vector<uint8_t> bytes;
        int32_t code;
    };
    const std::vector<float> one = {0, 0, 0};
    // Each row breaks the block one way. The unknown code 7 gives 414; every other row gives 417.
    for (const row& r :
         {row{"length byte 0", packed_chunk(2, {entry(0, 1, 1, one)}), 417},
          row{"length beyond the block", packed_chunk(2, {entry(40, 1, 1, one)}), 417},
          row{"count beyond the entries", packed_chunk(2, {entry(16, 1, 1, one)}, 2), 417},
          row{"negative count", packed_chunk(2, {entry(16, 1, 1, one)}, -5), 417},
          row{"code 7", packed_chunk(2, {entry(16, 1, 7, one)}), 414},
          row{"older form, vectors beyond", packed_chunk(1, {entry(16, 0x05, 0x50, one)}), 417}}) {
        SCOPED_TRACE(r.name);
        expect_read_error(r.code, [&] { read_bytes_as_shape(r.bytes); });
    }
}

// ---- Meshes

polygon_mesh_data sample_mesh()
{
    polygon_mesh_data data;
    for (int i = 0; i < 5; ++i)
        data.add_vertex(mesh_vertex(vec3(static_cast<float>(i), 0, 0), i == 1 ? 0.5f : 1.0f));
    data.add_edge(mesh_edge(0, 1));
    polygon_mesh_face tri;
    for (int v : {0, 1, 2})
        tri.vertex_number.push_back(v);
    data.add_face(tri);
    polygon_mesh_face five;
    for (int v : {0, 1, 2, 3, 4})
        five.vertex_number.push_back(v);
    // Only the five-sided face gets a uv, and just one entry.
    five.uv.push_back(vec2(0.5f, 0.25f));
    data.add_face(five);
    return data;
}

TEST(mesh_records, current_and_legacy_forms_round_trip)
{
    shared_pointer_template<polygon_mesh_class> mesh(new polygon_mesh_class(nullptr, sample_mesh()));
    // The threshold is given in degrees and reads back as the cosine of 30 degrees.
    mesh->mesh.set_threshold(30.0f);
    for (int32_t options : {0, write_extended}) {
        SCOPED_TRACE(options);
        shared_pointer_template<shape_class> read = round_trip(*mesh, options);
        const polygon_mesh_data& data = as<polygon_mesh_class>(read).mesh;
        ASSERT_EQ(data.vertices.count, 5);
        EXPECT_EQ(data.vertices[1].weight, 0.5f);
        EXPECT_EQ(data.vertices[0].weight, 1.0f);
        ASSERT_EQ(data.edges.count, 1);
        ASSERT_EQ(data.faces.count, 2);
        EXPECT_EQ(data.faces[1].corner_count(), 5);
        ASSERT_EQ(data.faces[1].uv.count, 1);
        EXPECT_EQ(data.faces[1].uv.data()[0].y, 0.25f);
        EXPECT_FLOAT_EQ(data.threshold_cosine, std::cos(30.0f * 3.14159265f / 180.0f));
    }
}

TEST(mesh_records, legacy_lists)
{
    memory_stream_class stream;
    record(stream, record_polygon_mesh, [&] {
        record(stream, record_legacy_vertices, [&] {
            // Ten vertices, at x 0 to 9.
            for (int i = 0; i < 10; ++i)
                write_vec3_chunk(stream, 1, vec3(static_cast<float>(i), 0, 0), 0);
        });
        record(stream, record_legacy_edges, [&] {
            // The five values give the two edges (0, 1) and (1, 2); the fifth value makes no edge.
            for (int v : {0, 1, 1, 2, 5})
                write_int_chunk(stream, 1, v, 0);
        });
        record(stream, record_legacy_faces, [&] {
            for (int v : {4, 2, 7, 2, 9, 0, -3, 1, -2, 3})
                write_int_chunk(stream, 0, v, 0);
        });
        // A second list of a kind already read is skipped.
        record(stream, record_vertices, [&] { record(stream, record_vertex, [] {}); });
    });
    shared_pointer_template<shape_class> read = read_back(stream);
    const polygon_mesh_data& data = as<polygon_mesh_class>(read).mesh;
    EXPECT_EQ(data.vertices.count, 10);
    ASSERT_EQ(data.edges.count, 2);
    EXPECT_EQ(data.edges[1].vertex0, 1);
    EXPECT_EQ(data.edges[1].vertex1, 2);
    ASSERT_EQ(data.faces.count, 2);
    EXPECT_EQ(data.faces[0].corner_count(), 3);
    EXPECT_EQ(data.faces[0].corner(1), 7);
    EXPECT_EQ(data.faces[1].corner(2), 3);
}

TEST(mesh_records, edges_and_faces_naming_missing_vertices_are_dropped)
{
    memory_stream_class stream;
    record(stream, record_polygon_mesh, [&] {
        write_int_chunk(stream, 1, 0x7fffffff, 0);  // a reservation: nothing is allocated from it
        record(stream, record_vertices, [&] {
            for (int i = 0; i < 3; ++i)
                record(stream, record_vertex, [&] { write_vec3_chunk(stream, 1, vec3(1, 2, 3), 0); });
        });
        record(stream, record_edges, [&] {
            record(stream, record_edge, [&] {
                write_int_chunk(stream, 1, 0, 0);
                // This edge names vertex 3, which does not exist, so it is dropped; the edge (2,
                // 1) is kept.
                write_int_chunk(stream, 2, 3, 0);
            });
            record(stream, record_edge, [&] {
                write_int_chunk(stream, 1, 2, 0);
                write_int_chunk(stream, 2, 1, 0);
            });
        });
        record(stream, record_faces, [&] {
            record(stream, record_face, [&] {
                // -1 names no vertex, so this face is dropped and only the face 0, 1, 2 remains.
                for (int v : {0, 1, -1})
                    write_int_chunk(stream, 1, v, 0);
            });
            record(stream, record_face, [&] {
                for (int v : {0, 1, 2})
                    write_int_chunk(stream, 1, v, 0);
            });
        });
    });
    shared_pointer_template<shape_class> read = read_back(stream);
    const polygon_mesh_data& data = as<polygon_mesh_class>(read).mesh;
    ASSERT_EQ(data.edges.count, 1);
    EXPECT_EQ(data.edges[0].vertex0, 2);
    ASSERT_EQ(data.faces.count, 1);
    EXPECT_EQ(data.faces[0].corner(2), 2);
}

TEST(mesh_records, bare_lists_refuse_other_records)
{
    struct row {
        int16_t tag;
        int skip;  // lists before the wrong one
        int32_t line;
    };
    // Each row writes r.skip lists in the right order, then the given tag. The wrong list is edges
    // where vertices are due, a second vertices list where edges are due, or a second edges list
    // where faces are due.
    for (row r : {row{record_edges, 0, 2875}, row{record_vertices, 1, 2958}, row{record_edges, 2, 3058}}) {
        SCOPED_TRACE(r.line);
        memory_stream_class stream;
        const int16_t right[3] = {record_vertices, record_edges, record_faces};
        for (int i = 0; i < r.skip; ++i)
            record(stream, right[i], [] {});
        record(stream, r.tag, [] {});
        stream.seek(0);
        chunk_reader reader(&stream);
        polygon_mesh_data data;
        // expect_zolve_error checks code 414 and the location the row gives.
        expect_zolve_error(414, "source/Fileio_r", r.line, [&] { read_mesh_lists(reader, data); });
    }
}

// ---- Parts, joints, motion

TEST(part_records, joint_and_motion_round_trip)
{
    shared_pointer_template<part_class> part(new part_class(nullptr));
    part->joint.set_type(false, joint_rotator);
    part->joint.points[1] = vec3(0, 1, 0);
    part->joint.set_scalar(0.75f);
    part->joint.flat_joint = 1;
    part->joint.display_switches[0] = 0;
    motion_point_class point;
    // The motion point starts from the joint's current value.
    point.init_from_joint_value(part->joint.value, nullptr, true);
    point.slow_in = 0.5f;
    part->joint.motion.append_point(point);
    part->joint.motion.shift = 1;
    part->joint.motion.from_first_key = 1;
    part->joint.motion.repeat_count = 3;
    part->part_type = 1;
    part->switch4 = 2;

    shared_pointer_template<shape_class> read = round_trip(*part);
    auto& p = as<part_class>(read);
    EXPECT_EQ(p.joint.type, joint_rotator);
    EXPECT_EQ(p.joint.points[1].y, 1.0f);
    EXPECT_EQ(p.joint.scalar(), 0.75f);
    EXPECT_EQ(p.joint.flat_joint, 1);
    EXPECT_EQ(p.joint.display_switches[0], 0);
    ASSERT_EQ(p.joint.motion.count(), 1);
    EXPECT_EQ(p.joint.motion.points[0].slow_in, 0.5f);
    EXPECT_EQ(p.joint.motion.points[0].corner, 1);
    EXPECT_EQ(p.joint.motion.shift, 1);
    EXPECT_EQ(p.joint.motion.from_first_key, 1);
    EXPECT_EQ(p.joint.motion.repeat_count, 3);
    EXPECT_EQ(p.part_type, 1);
    EXPECT_EQ(p.switch4, 2);
}

TEST(part_records, older_members_and_unknown_joint_types)
{
    memory_stream_class stream;
    record(stream, record_part, [&] {
        // 7 is no known joint type and reads as joint_none.
        record(stream, record_joint, [&] { write_int_chunk(stream, 1, 7, 0); });
        record(stream, record_motion,
               [&] { record(stream, record_motion_point, [&] { write_float_chunk(stream, 2, 0.5f, 0); }); });
    });
    stream.seek(0);
    chunk_reader reader(&stream);
    reader.read_header();
    figure_class figure;
    // The figure, with its frame count, is passed to read_part_record.
    figure.animation_settings.total_frames = 301;
    shared_pointer_template<shape_class> read = read_part_record(reader, &figure, true);
    auto& p = as<part_class>(read);
    EXPECT_EQ(p.joint.type, joint_none);
    // A part without joint has no motion points.
    EXPECT_EQ(p.joint.motion.count(), 0);

    memory_stream_class point_stream;
    record(point_stream, record_motion_point, [&] { write_float_chunk(point_stream, 2, 0.5f, 0); });
    point_stream.seek(0);
    chunk_reader point_reader(&point_stream);
    point_reader.read_header();
    motion_point_class point;
    // A value of 0.5 with 301 frames gives a stored time of 150, which is 0.5 times 300.
    read_motion_point_record(point_reader, point, 301);
    EXPECT_EQ(point.stored_time, 150.0f);
}

TEST(part_records, joint_points_in_text_form_must_match_their_count)
{
    memory_stream_class stream;
    record(stream, record_part, [&] {
        record(stream, record_joint, [&] {
            write_int_chunk(stream, 1, joint_slider, 0);
            record(stream, record_joint_points, [&] {
                // The count says three points, but only two vectors follow.
                write_int_chunk(stream, 1, 3, 0);
                write_vec3_chunk(stream, 1, vec3(1, 1, 1), 0);
                write_vec3_chunk(stream, 1, vec3(2, 2, 2), 0);
            });
        });
    });
    expect_read_error(414, [&] { read_back(stream); });
}

TEST(part_records, the_rest_state_is_written_and_the_current_one_kept)
{
    shared_pointer_template<part_class> part(new part_class(nullptr));
    part->joint.set_type(true, joint_rotator);  // keeps a rest state
    part->joint.saved_value.value.values[0] = 0.25f;
    part->joint.set_scalar(0.75f);
    shared_pointer_template<shape_class> read = round_trip(*part);
    // By default the saved value is written, so the copy reads 0.25 while the part itself keeps
    // 0.75.
    EXPECT_EQ(as<part_class>(read).joint.scalar(), 0.25f);
    EXPECT_EQ(part->joint.scalar(), 0.75f);
    shared_pointer_template<shape_class> current = round_trip(*part, write_current_state);
    // With write_current_state, the current 0.75 is written instead.
    EXPECT_EQ(as<part_class>(current).joint.scalar(), 0.75f);
}

TEST(part_records, camera_joints_take_the_record_or_the_defaults)
{
    shared_pointer_template<part_class> part(new part_class(nullptr));
    part->make_camera_joint();
    part->camera.focus = 12.0f;
    shared_pointer_template<shape_class> read = round_trip(*part);
    EXPECT_EQ(as<part_class>(read).joint.type, joint_camera);
    EXPECT_EQ(as<part_class>(read).camera.focus, 12.0f);

    memory_stream_class stream;
    record(stream, record_part,
           [&] { record(stream, record_joint, [&] { write_int_chunk(stream, 1, joint_camera, 0); }); });
    shared_pointer_template<shape_class> bare = read_back(stream);
    camera_class defaults;
    defaults.set_defaults();
    // The bare camera joint takes the camera defaults, checked here through the zoom.
    EXPECT_EQ(*as<part_class>(bare).camera.zoom, *defaults.zoom);
}

TEST(part_records, master_surface_parts)
{
    shared_pointer_template<part_class> root(new part_class(nullptr));
    part_tree_builder tree;
    part_class* masters = tree.add_part(root.get(), "masters");
    masters->master_surface = 1;
    tree.add_sphere(masters, "inside");
    tree.add_sphere(root.get(), "kept");

    memory_stream_class document;
    root->write(document, 0);
    // In the document form, both children read back when master surfaces are kept.
    EXPECT_EQ(children_of(read_back(document, true).get()).size(), 2u);
    // Read without master surfaces, the nested master-surface part is dropped.
    EXPECT_EQ(children_of(read_back(document, false).get()).size(), 1u);

    memory_stream_class shape_stream;
    // In the stream form, the master-surface part is not written, so only one child reads back.
    root->write(shape_stream, write_stream_form);
    EXPECT_EQ(children_of(read_back(shape_stream, true).get()).size(), 1u);
}

TEST(part_records, skeleton_mode_writes_joints_only)
{
    // P (joint) > Q (plain part, moved) > R (joint), and a sphere beside R.
    shared_pointer_template<part_class> p(new part_class(nullptr));
    p->rename("|P");
    p->joint.set_type(false, joint_rotator);
    part_tree_builder tree;
    part_class* q = tree.add_part(p.get(), "Q");
    q->transformation = translation_matrix(vec3(0, 3, 0));
    part_class* r = tree.add_part(q, "|R");
    r->joint.set_type(false, joint_rotator);
    // The sphere is not a joint, so skeleton mode leaves it out.
    tree.add_sphere(q, "ball");

    memory_stream_class stream;
    p->write(stream, write_skeleton_only);
    shared_pointer_template<shape_class> read = read_back(stream);
    std::vector<shape_class*> below_p = children_of(read.get());
    ASSERT_EQ(below_p.size(), 1u);  // the wrapper only
    auto* wrapper = as_part(below_p[0]);
    ASSERT_NE(wrapper, nullptr);
    // Q comes back as an unnamed part that carries its translation of 3 in y.
    EXPECT_TRUE(wrapper->name.empty());
    EXPECT_EQ(wrapper->transformation.m[3][1], 3.0f);
    std::vector<shape_class*> inside = children_of(wrapper);
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_STREQ(inside[0]->name.c_str(), "|R");
    EXPECT_EQ(as_part(inside[0])->joint.type, joint_rotator);
}

// A chain of parts far deeper than any call stack could take.
TEST(part_records, deeply_nested_parts_write_and_read_without_recursion)
{
    constexpr int depth = 100000;
    shared_pointer_template<part_class> root(new part_class(nullptr));
    part_class* at = root.get();
    for (int i = 0; i < depth; ++i) {
        auto* child = new part_class(nullptr);
        at->insert_child(child, -1);
        at = child;
    }
    at->rename("deepest");
    memory_stream_class stream;
    root->write(stream, 0);
    shared_pointer_template<shape_class> read = read_back(stream);
    int levels = 0;
    shape_class* s = read.get();
    // Walks down by first children until a child equals the ring head. The count must reach the
    // full depth and end at the deepest name.
    while (shape_class* child = s->first_child()) {
        if (child == s->child_ring_head())
            break;
        s = child;
        ++levels;
    }
    EXPECT_EQ(levels, depth);
    EXPECT_STREQ(s->name.c_str(), "deepest");
}

// ---- Cameras

TEST(camera_record, members_round_trip_and_older_stereo_joins_the_shift)
{
    camera_class camera;
    camera.set_defaults();
    camera.camera_mode = 2;
    camera.anchor_mode = 1;
    camera.shift = vec2(1, 2);
    camera.film_tilt = vec2(3, 4);
    *camera.zoom = 0.5f;
    camera.show_path = 1;
    memory_stream_class stream;
    write_camera_record(stream, camera, 0);
    stream.seek(0);
    chunk_reader reader(&stream);
    reader.read_header();
    camera_class back;
    read_camera_record(reader, back);
    EXPECT_EQ(back.camera_mode, 2);
    EXPECT_EQ(back.anchor_mode, 1);
    EXPECT_EQ(back.film_tilt.y, 4.0f);
    EXPECT_EQ(*back.zoom, 0.5f);
    EXPECT_EQ(back.show_path, 1);

    memory_stream_class older;
    record(older, record_camera, [&] {
        write_int_chunk(older, 2, 5, 0);  // no such mode
        write_int_chunk(older, 4, 7, 0);  // nor anchor
        write_float_chunk(older, 3, 0.5f, 0);
        // The float 0.5 under tag 3 joins the shift point (1, 2): x becomes 1.5 and y stays 2.
        write_point2_chunk(older, 4, vec2(1, 2), 0);
    });
    older.seek(0);
    chunk_reader older_reader(&older);
    older_reader.read_header();
    camera_class stereo;
    read_camera_record(older_reader, stereo);
    EXPECT_EQ(stereo.camera_mode, 0);
    EXPECT_EQ(stereo.anchor_mode, 0);
    EXPECT_EQ(stereo.shift.x, 1.5f);
    EXPECT_EQ(stereo.shift.y, 2.0f);
}

TEST(camera_record, reading_into_a_camera_replaces_its_plugin_data)
{
    camera_class camera;
    camera.set_defaults();
    plugin_attribute_entry entry;
    entry.id = 5;
    entry.stream = new memory_stream_class();
    entry.stream->add_reference();
    entry.stream->write_int(1234);
    camera.plugin_data.push_back(entry);
    memory_stream_class stream;
    write_camera_record(stream, camera, 0);
    // Reading the same record twice into one camera leaves one plugin entry, not two, because the
    // read replaces the list.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        stream.seek(0);
        chunk_reader reader(&stream);
        reader.read_header();
        read_camera_record(reader, camera);
        ASSERT_EQ(camera.plugin_data.count, 1);
        EXPECT_EQ(camera.plugin_data[0].id, 5);
    }
}

}  // namespace

namespace {

// The same chunk stream as a big-endian machine writes it: heads and numbers
// swapped by the payload layout of each kind; strings and blocks as they are.
std::vector<uint8_t> big_endian_copy(const std::vector<uint8_t>& in)
{
    std::vector<uint8_t> out;
    // Reverses the bytes of each width-byte word in the n bytes: width 2 swaps pairs, width 8
    // reverses whole doubles.
    auto swapped_words = [&](const uint8_t* p, size_t n, size_t width) {
        for (size_t i = 0; i < n; i += width)
            for (size_t k = width; k-- > 0;)
                out.push_back(p[i + k]);
    };
    size_t at = 0;
    while (at + 8 <= in.size()) {
        int16_t kind;
        int32_t size;
        // Kind and size are taken in this machine's byte order before the head is swapped.
        std::memcpy(&kind, in.data() + at, 2);
        std::memcpy(&size, in.data() + at + 4, 4);
        // The head's first four bytes are swapped as two 16-bit words, and the size as one 32-bit
        // word.
        swapped_words(in.data() + at, 4, 2);
        swapped_words(in.data() + at + 4, 4, 4);
        at += 8;
        // These kinds carry no payload, so the walk goes on at the next head.
        if (kind == chunk_end_of_stream || kind == chunk_begin || kind == chunk_end)
            continue;
        const uint8_t* p = in.data() + at;
        const auto n = static_cast<size_t>(size);
        switch (kind) {
        case chunk_old_color:
        case chunk_rectangle:
        case chunk_point: swapped_words(p, n, 2); break;
        case chunk_double: swapped_words(p, n, 8); break;
        case chunk_block:
        case chunk_string:
        case chunk_old_string:
        case chunk_older_string:
        // Strings, blocks and pictures have no word order and are copied as they are.
        case chunk_picture: out.insert(out.end(), p, p + n); break;
        case chunk_packed_points:
            // The count, then per entry its four head bytes and its floats.
            swapped_words(p, 4, 4);
            // Each entry's first byte is its length, head included. e moves on by that length, and
            // the floats after the four head bytes are swapped as 32-bit words.
            for (size_t e = 4; e < n; e += p[e]) {
                out.insert(out.end(), p + e, p + e + 4);
                swapped_words(p + e + 4, p[e] - 4u, 4);
            }
            break;
        // Every other kind is treated as 32-bit words.
        default: swapped_words(p, n, 4); break;
        }
        // Moves past the payload to the next head.
        at += n;
    }
    return out;
}

// A tree holding every kind: a camera joint with motion over a light, a line
// with handles, a sphere, a swept disk, a mesh and a master-surface part.
shared_pointer_template<part_class> every_kind_tree()
{
    shared_pointer_template<part_class> root(new part_class(nullptr));
    root->name.assign("root");
    root->joint.set_type(false, joint_camera);
    root->joint.points[1] = vec3(0, 0, 2);
    root->camera.set_defaults();
    root->camera.shift = vec2(0.25f, -0.5f);
    *root->camera.zoom = 1.5f;
    motion_point_class point;
    point.init_from_joint_value(root->joint.value, nullptr, true);
    point.slow_out = 0.25f;
    root->joint.motion.append_point(point);

    auto* light = new light_class(nullptr);
    light->name.assign("lamp");
    light->position = vec3(1, 2, 3);
    light->shadows.map_size_enabled = 1;
    light->shadows.map_size = 512;
    light->own_base_color = 1;
    light->base_color = vec3(0.5f, 0.25f, 1);
    root->insert_child(light, 0);

    auto* line = new line_class(nullptr);
    line->control_points.append(point_at(0, handle_kind_none));
    line->control_points.append(point_at(5, handle_kind_linked));
    line->control_points.append(point_at(9, handle_kind_independent));
    line->control_points[2].lateral_kind = handle_kind_linked;
    line->control_points[2].lateral_in_handle_point = vec3(9, 1, 0);
    line->control_points[2].lateral_out_handle_point = vec3(9, -1, 0);
    root->insert_child(line, 0);

    auto* sphere = new sphere_class(nullptr);
    sphere->transformation = mat4(2.0f);
    sphere->surface.assign(new texture_class());
    root->insert_child(sphere, 0);

    auto* disk = new disk_class(nullptr);
    disk->from = 0.5f;
    disk->to = 2.0f;
    disk->sweep.assign(new shape_modification_class());
    disk->sweep->kind = 1;
    disk->sweep->shape_block[2] = 3.0f;
    root->insert_child(disk, 0);

    auto* mesh = new polygon_mesh_class(nullptr, sample_mesh());
    mesh->mesh.round = 0.125f;
    root->insert_child(mesh, 0);

    auto* masters = new part_class(nullptr);
    masters->master_surface = 1;
    auto* master = new master_surface_class(nullptr);
    master->name.assign("steel");
    master->surface.assign(new texture_class());  // a master surface always has its own
    masters->insert_child(master, 0);
    root->insert_child(masters, 0);
    return root;
}

std::vector<uint8_t> written_bytes(shape_class& shape, int32_t options)
{
    memory_stream_class stream;
    shape.write(stream, options);
    // The bytes are returned for comparison with a second write.
    return bytes_of(stream);
}

}  // namespace

// Every kind written on this machine reads back the same from its own bytes
// and from the bytes another machine's byte order gives.
TEST(shape_records, every_kind_reads_back_the_same_in_both_byte_orders)
{
    shared_pointer_template<part_class> tree = every_kind_tree();
    for (int32_t options : {0, write_extended}) {
        const std::vector<uint8_t> written = written_bytes(*tree, options);
        for (bool big : {false, true}) {
            SCOPED_TRACE(std::string(options ? "extended, " : "plain, ") +
                         (big ? "big-endian" : "little-endian"));
            byte_source source(big ? big_endian_copy(written) : written);
            source.reader.read_first_header();
            // The reader learns the byte order from the first header, so swap is set only for the
            // big-endian copy.
            ASSERT_EQ(source.reader.swap, big);
            shared_pointer_template<shape_class> read = read_shape(source.reader, nullptr, true);
            ASSERT_TRUE(read);
            // The whole stream must be consumed, with no chunk left unread.
            EXPECT_EQ(source.stream.tell(), source.stream.length());
            // Writing the shape that was read must give the same bytes as the first write, in
            // either byte order.
            EXPECT_EQ(written_bytes(*read, options), written);
        }
    }
}
