#pragma once
// What every shape record shares: the common head (name, surface, record 64,
// attributes), the base colour, the stored view matrix, skin bindings with
// their joint paths and the sweep records; and the readers of the same.

#include <cstdint>
#include <vector>

#include "foundation/list_template.h"
#include "scene/plugin_attribute_entry.h"

class chunk_reader;
class shape_class;
class shape_modification_class;
class skin_binding_list;
class stream_class;
class figure_class;
class part_class;

// Record tags of shapes and of their shared sub-records.
enum shape_record_tag : int16_t {
    record_solid = 1,
    record_extrude = 2,
    record_revolve = 3,
    record_surface = 5,
    record_part = 7,
    record_joint = 8,
    record_motion = 9,
    record_motion_point = 10,
    record_light = 11,
    record_line = 12,
    record_sphere = 13,
    record_disk = 14,
    record_view_info = 46,
    record_master_surface = 53,
    record_polygon_mesh = 58,
    record_legacy_vertices = 59,
    record_legacy_edges = 60,
    record_control_points = 62,
    record_control_point = 63,
    record_common_shape_info = 64,
    record_legacy_faces = 68,
    record_polygon_mesh_aux = 71,
    record_motion_key = 94,
    record_attributes = 102,
    record_attribute = 103,
    record_joint_points = 108,
    record_skin_bindings = 110,
    record_vertices = 113,
    record_edges = 114,
    record_faces = 115,
    record_vertex = 116,
    record_edge = 117,
    record_face = 118,
    record_joint_path = 119,
    record_camera = 122,
};

// Writing.
void write_common_shape_head(stream_class& stream, shape_class& shape, int32_t options);
void write_base_color(stream_class& stream, const shape_class& shape, int32_t options);
// Under option 8: the shape's world matrix times the figure's view matrix.
void write_shape_view_matrix(stream_class& stream, const shape_class& shape, int32_t options);
void write_attributes(stream_class& stream, const list_template<plugin_attribute_entry>& list, int16_t tag,
                      int32_t options);
void write_attribute(stream_class& stream, const plugin_attribute_entry& entry, int32_t options);
// Record 110, only when a binding has a joint.
void write_skin_bindings(stream_class& stream, const skin_binding_list& bindings, int32_t options);
void write_joint_path(stream_class& stream, const std::vector<int32_t>& path, int32_t options);
void write_sweep_record(stream_class& stream, const shape_modification_class& sweep, int32_t options);
// The stored path of a joint below the root of the tree that holds it.
std::vector<int32_t> stored_path_of_joint(const part_class* joint);

// Reading, each entered right after the begin chunk of its record.
void read_common_shape_info(chunk_reader& reader, shape_class& shape);
void read_attributes(chunk_reader& reader, list_template<plugin_attribute_entry>& list, int16_t expected_tag);
void read_attribute(chunk_reader& reader, list_template<plugin_attribute_entry>& list);
void read_skin_bindings(chunk_reader& reader, skin_binding_list& bindings);
void read_joint_path(chunk_reader& reader, std::vector<int32_t>& path);
void read_sweep_record(chunk_reader& reader, shape_modification_class& sweep);
// The current chunk, when it is one of the members every kind shares (name,
// base colour and intensity with tag 0, view matrix, records 5, 64 and 102,
// the master-surface index): read it and answer true.
bool read_shared_shape_member(chunk_reader& reader, shape_class& shape);
void read_shape_name_chunk(chunk_reader& reader, shape_class& shape);
void read_shape_color_chunk(chunk_reader& reader, shape_class& shape);
void read_shape_view_matrix(chunk_reader& reader, shape_class& shape);
// Reads the rest of the current record, skipping every chunk the member
// reader does not take (it answers false for them).
template <typename Member> void read_record_members(chunk_reader& reader, int16_t tag, Member member);

#include "files/chunk_reader.h"

template <typename Member> void read_record_members(chunk_reader& reader, int16_t tag, Member member)
{
    while (!reader.next_in_record(tag)) {
        if (!member())
            reader.skip();
    }
}
