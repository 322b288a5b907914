/*
 * Writes and reads the chunk members that every shape record shares: the name, the surface (its
 * own surface record or the index of a master surface), record 64 with its flags, switches, stored
 * values and link joint path, the plug-in attribute list, the skin bindings and the extrude or
 * revolve sweep. Writers put begin and end chunks around each nested record and leave out records
 * that would be empty. Readers give read_record_members a callback that answers true when it
 * consumed the current chunk and false when it did not. read_shared_shape_member lets a shape's
 * own reader offer each chunk to this common part first. Joint references are written as paths
 * counted from the top of the part tree, and on reading they are kept as stored paths, not
 * resolved here.
 */
#include "files/shape_record_common.h"

#include <bit>

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_writer.h"
#include "files/surface_record.h"
#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "foundation/memory_stream_class.h"
#include "foundation/progress_monitor_class.h"
#include "foundation/stream_class.h"
#include "platform/normalize_angle_range.h"
#include "scene/joint_path.h"
#include "scene/part_class.h"
#include "scene/shape_class.h"
#include "scene/shape_modification_class.h"
#include "scene/skin_binding_list.h"
#include "scene/stored_joint_paths.h"
#include "scene/tree_links.h"
#include "scene/world_matrices.h"

namespace {

// Record 64 flags.
constexpr int32_t info_flipped = 1;
// The flags chunk of record 64 is built from these bits. Reading restores flipped, not selectable,
// not listed and hidden, while info_render_flag is written but not read back by this code.
constexpr int32_t info_not_selectable = 4;
constexpr int32_t info_not_listed = 8;
constexpr int32_t info_hidden = 16;
constexpr int32_t info_render_flag = 32;

float base_color_intensity(const shape_class& shape)
{
    // The intensity is kept as the raw bits of a float in base_color_word. read_shape_color_chunk
    // stores it the same way, so the value round-trips bit for bit.
    return std::bit_cast<float>(shape.base_color_word);
}

}  // namespace

// ---- Writing

std::vector<int32_t> stored_path_of_joint(const part_class* joint)
{
    // Joint parts counted from the top of the tree, the form skin bindings
    // store and resolve.
    const shape_class* top = joint;
    // Climbs parent links to the part that has none. The path from that top down to joint is
    // returned as plain integers.
    while (top->parent())
        top = top->parent();
    joint_path path(joint, top);
    return {path.begin(), path.end()};
}

void write_joint_path(stream_class& stream, const std::vector<int32_t>& path, int32_t options)
{
    // The layout is an int chunk 0 first, then one int chunk per step, all with tag 0, and
    // read_joint_path drops the first. Example: path {2, 0, 3} is written as 0, 2, 0, 3 and read
    // back as 2, 0, 3.
    write_begin_record(stream, record_joint_path, options);
    write_int_chunk(stream, 0, 0, options);
    for (int32_t step : path)
        write_int_chunk(stream, 0, step, options);
    write_end_record(stream, record_joint_path, options);
}

void write_attribute(stream_class& stream, const plugin_attribute_entry& entry, int32_t options)
{
    write_begin_record(stream, record_attribute, options);
    write_int_chunk(stream, 1, entry.id, options);
    write_int_chunk(stream, 2, entry.wireframe_id, options);
    write_int_chunk(stream, 3, entry.intersection_id, options);
    // The data block and its name are written only in binary form and only when the entry has a
    // stream. Text form keeps just the three ids, so reading it back creates an entry with an
    // empty stream.
    if (!(options & write_text_mode) && entry.stream) {
        memory_stream_class& data = *entry.stream;
        write_block_chunk(stream, chunk_block, 1, data.length(), data.buffer, options);
        write_string_chunk(stream, 1, data.name, options);
    }
    write_end_record(stream, record_attribute, options);
}

void write_attributes(stream_class& stream, const list_template<plugin_attribute_entry>& list, int16_t tag,
                      int32_t options)
{
    // An empty list writes no record at all, not even an empty one.
    if (list.empty())
        return;
    write_begin_record(stream, tag, options);
    for (const plugin_attribute_entry& entry : list)
        write_attribute(stream, entry, options);
    write_end_record(stream, tag, options);
}

void write_skin_bindings(stream_class& stream, const skin_binding_list& bindings, int32_t options)
{
    // Nothing is written unless the bindings bind outside. Each binding is a joint path followed
    // by its weight, the order read_skin_bindings relies on to give each weight to the binding
    // just added.
    if (!bindings.binds_outside())
        return;
    write_begin_record(stream, record_skin_bindings, options);
    for (int32_t i = 0; i < bindings.count(); ++i) {
        const skin_binding& binding = bindings.entry(i);
        write_joint_path(stream, stored_path_of_joint(binding.joint()), options);
        write_float_chunk(stream, 1, binding.weight, options);
    }
    write_end_record(stream, record_skin_bindings, options);
}

void write_sweep_record(stream_class& stream, const shape_modification_class& sweep, int32_t options)
{
    // Only kind 1 (extrude, a vector in the first three floats) and kind 2 (revolve, a matrix in
    // all sixteen) have a record form. Any other kind throws before anything is written.
    if (sweep.kind != 1 && sweep.kind != 2)
        throw zolve_error(414, chunk_write_location, __LINE__);
    write_begin_record(stream, record_solid, options);
    if (sweep.kind == 1) {
        write_begin_record(stream, record_extrude, options);
        write_vec3_chunk(stream, 1, vec3(sweep.shape_block[0], sweep.shape_block[1], sweep.shape_block[2]),
                         options);
        write_end_record(stream, record_extrude, options);
    } else {
        mat4 axis;
        // Fills the matrix row by row: float i goes to row i / 4, column i % 4, so float 6 goes to
        // row 1, column 2. read_sweep_record unpacks it in the same order.
        for (int i = 0; i < 16; ++i)
            axis.m[i / 4][i % 4] = sweep.shape_block[i];
        float from = sweep.start_angle;
        float to = sweep.end_angle;
        // The angles are normalized on copies, and the sweep keeps its own values.
        normalize_angle_range(from, to);
        write_begin_record(stream, record_revolve, options);
        write_mat4_chunk(stream, 1, axis, options);
        write_float_chunk(stream, 1, from, options);
        write_float_chunk(stream, 2, to, options);
        write_end_record(stream, record_revolve, options);
    }
    write_end_record(stream, record_solid, options);
}

void write_base_color(stream_class& stream, const shape_class& shape, int32_t options)
{
    if (shape.own_base_color)
        write_color_intensity(stream, shape.base_color, 0, base_color_intensity(shape), 0, options);
}

void write_shape_view_matrix(stream_class& stream, const shape_class& shape, int32_t options)
{
    if (options & write_view_matrix)
        write_mat4_chunk(stream, 0, shape_view_matrix(&shape), options);
}

void write_common_shape_head(stream_class& stream, shape_class& shape, int32_t options)
{
    // Advances the progress monitor once per shape head when the stream has a monitor.
    if (stream.progress_monitor)
        stream.progress_monitor->step(1);
    write_string_chunk(stream, 0, shape.name, options);

    int32_t master_index = shape.master_surface_index();
    // A shape with a master surface writes only that index, and in stream form not even that. Only
    // a shape with no master index and a surface writes its own surface record.
    if (master_index >= 0) {
        if (!(options & write_stream_form))
            write_int_chunk(stream, 0, master_index, options);
    } else if (shape.surface) {
        write_surface_record(stream, *shape.surface, shape.own_base_color ? &shape.base_color : nullptr,
                             base_color_intensity(shape), options);
    }

    write_begin_record(stream, record_common_shape_info, options);
    int32_t flags = 0;
    if (shape.flipped)
        flags |= info_flipped;
    if (!shape.editable)
        flags |= info_not_selectable;
    if (!shape.listed)
        flags |= info_not_listed;
    if (shape.hidden)
        flags |= info_hidden;
    if (shape.light_source)
        flags |= info_render_flag;
    write_flags_chunk(stream, 0, flags, options);
    write_int_chunk(stream, 3, shape.switch1, options);
    write_int_chunk(stream, 4, shape.switch2, options);
    write_int_chunk(stream, 5, shape.switch3, options);
    for (int32_t value : shape.stored_values)
        write_int_chunk(stream, 6, value, options);
    if (shape.link_target)
        write_joint_path(stream, stored_path_of_joint(shape.link_target), options);
    write_end_record(stream, record_common_shape_info, options);

    write_attributes(stream, shape.plugin_attributes, record_attributes, options);
}

// ---- Reading

void read_joint_path(chunk_reader& reader, std::vector<int32_t>& path)
{
    bool first = true;
    read_record_members(reader, record_joint_path, [&] {
        // Only tag 0 int chunks belong to a joint path. Any other chunk is left to
        // read_record_members.
        if (reader.kind != chunk_int || reader.tag != 0)
            return false;
        int32_t step = reader.read_int();
        // The leading 0 is no step of the path.
        if (!first)
            path.push_back(step);
        first = false;
        return true;
    });
}

void read_common_shape_info(chunk_reader& reader, shape_class& shape)
{
    read_record_members(reader, record_common_shape_info, [&] {
        if (reader.kind == chunk_flags && reader.tag == 0) {
            int32_t flags = reader.read_int();
            // All four fields are set from the one chunk, so a bit that is clear in the file
            // clears the matching shape field.
            shape.flipped = (flags & info_flipped) != 0;
            shape.editable = !(flags & info_not_selectable);
            shape.listed = !(flags & info_not_listed);
            shape.hidden = (flags & info_hidden) != 0;
            return true;
        }
        if (reader.kind == chunk_int) {
            switch (reader.tag) {
            case 3:
                shape.switch1 = reader.read_int();
                return true;
            case 4:
                shape.switch2 = reader.read_int();
                return true;
            case 5:
                shape.switch3 = reader.read_int();
                return true;
            case 6:
                // Repeated tag 6 chunks append, keeping the order in which write_common_shape_head
                // wrote them.
                shape.stored_values.push_back(reader.read_int());
                return true;
            }
            return false;
        }
        if (reader.kind == chunk_begin && reader.tag == record_joint_path) {
            // Cleared first, so a second path in the same record replaces the first instead of
            // adding to it.
            shape.stored_link_path.clear();
            read_joint_path(reader, shape.stored_link_path);
            return true;
        }
        return false;
    });
}

void read_attribute(chunk_reader& reader, list_template<plugin_attribute_entry>& list)
{
    // ids collects the three id chunks. create copies ids when the entry is made, so ids read
    // after the data block do not reach the entry.
    plugin_attribute_entry ids;
    bool created = false;
    auto create = [&] {
        plugin_attribute_entry entry = ids;
        // The new stream gets one reference, which the list entry holds.
        entry.stream = new memory_stream_class();
        entry.stream->add_reference();
        list.push_back(entry);
        created = true;
        return list.last().stream;
    };
    read_record_members(reader, record_attribute, [&] {
        if (reader.kind == chunk_int) {
            switch (reader.tag) {
            case 1:
                ids.id = reader.read_int();
                return true;
            case 2:
                ids.wireframe_id = reader.read_int();
                return true;
            case 3:
                ids.intersection_id = reader.read_int();
                return true;
            }
            return false;
        }
        // Only the first data block in a record creates an entry. Later blocks fall through and
        // are left to read_record_members.
        if (reader.kind == chunk_block && reader.tag == 1 && !created) {
            memory_stream_class* data = create();
            // The size was checked against the bytes left when the head was read.
            std::vector<char> bytes(static_cast<size_t>(reader.size));
            reader.read_bytes(reader.size, bytes.data());
            data->write(reader.size, bytes.data());
            data->seek(0);
            return true;
        }
        if (reader.kind == chunk_string && reader.tag == 1) {
            // A name must belong to an entry, so with an empty list the record is rejected with an
            // error.
            if (list.empty())
                throw zolve_error(414, chunk_read_location, __LINE__);
            memory_stream_class* last = list.last().stream;
            // The name goes to the last entry's stream only while that stream is unnamed, so a
            // second name chunk is not consumed here.
            if (last && last->name.empty()) {
                reader.read_string(last->name);
                return true;
            }
            return false;
        }
        return false;
    });
    // A record without a data block still gets an entry, with an empty stream. Each attribute
    // record therefore adds exactly one entry.
    if (!created)
        create();
}

void read_attributes(chunk_reader& reader, list_template<plugin_attribute_entry>& list, int16_t expected_tag)
{
    // The caller supplies the tag of the enclosing record, so the same reader serves any list that
    // write_attributes wrote under its own tag.
    read_record_members(reader, expected_tag, [&] {
        if (reader.kind == chunk_begin && reader.tag == record_attribute) {
            read_attribute(reader, list);
            return true;
        }
        return false;
    });
}

void read_skin_bindings(chunk_reader& reader, skin_binding_list& bindings)
{
    // A second record 110 adds to the first: each binding keeps its own path.
    stored_joint_paths* paths = bindings.stored_paths();
    if (!paths) {
        paths = new stored_joint_paths();
        bindings.set_stored_paths(paths);
    }
    // Resizing to the current count gives each existing binding a path slot, so the paths appended
    // below stay at the same index as their bindings. Example: with 2 bindings the list becomes
    // size 2, and the next binding and its path both land at index 2.
    paths->paths.resize(static_cast<size_t>(bindings.count()));
    read_record_members(reader, record_skin_bindings, [&] {
        if (reader.kind == chunk_begin && reader.tag == record_joint_path) {
            // The new binding starts with no joint and weight 1.0. Its joint is known only through
            // the stored path read next.
            bindings.append(nullptr, 1.0f);
            paths->paths.emplace_back();
            read_joint_path(reader, paths->paths.back());
            return true;
        }
        if (reader.kind == chunk_float && reader.tag == 1) {
            float weight = reader.read_float();
            // A weight that comes before any binding is read and dropped.
            if (bindings.count() > 0)
                bindings.entry(bindings.count() - 1).weight = weight;
            return true;
        }
        return false;
    });
}

void read_sweep_record(chunk_reader& reader, shape_modification_class& sweep)
{
    read_record_members(reader, record_solid, [&] {
        if (reader.kind != chunk_begin)
            return false;
        if (reader.tag == record_extrude) {
            sweep.kind = 1;
            // An extrude clears all sixteen floats before taking the vector, so no matrix values
            // from an earlier revolve remain.
            for (float& f : sweep.shape_block)
                f = 0;
            read_record_members(reader, record_extrude, [&] {
                if (reader.kind != chunk_vec3 || reader.tag != 1)
                    return false;
                vec3 v = reader.read_vec3();
                sweep.shape_block[0] = v.x;
                sweep.shape_block[1] = v.y;
                sweep.shape_block[2] = v.z;
                return true;
            });
            return true;
        }
        if (reader.tag == record_revolve) {
            sweep.kind = 2;
            mat4 axis;
            // These angles are kept when the record holds no angle chunks.
            sweep.start_angle = 1.0f;
            sweep.end_angle = 6.2831855f;
            read_record_members(reader, record_revolve, [&] {
                if (reader.kind == chunk_mat4 && reader.tag == 1) {
                    axis = reader.read_mat4();
                    return true;
                }
                if (reader.kind == chunk_float && reader.tag == 1) {
                    sweep.start_angle = reader.read_float();
                    return true;
                }
                if (reader.kind == chunk_float && reader.tag == 2) {
                    sweep.end_angle = reader.read_float();
                    return true;
                }
                return false;
            });
            // The axis is packed back into the block in the writer's row order, and its inverse is
            // stored beside it. Without a matrix chunk, axis is the default-constructed matrix.
            for (int i = 0; i < 16; ++i)
                sweep.shape_block[i] = axis.m[i / 4][i % 4];
            sweep.inverse_block = axis.inverse();
            return true;
        }
        return false;
    });
}

void read_shape_name_chunk(chunk_reader& reader, shape_class& shape)
{
    // Only the first name counts (a light repeats its name at its end).
    if (!shape.name.empty()) {
        reader.skip();
        return;
    }
    string_class text;
    reader.read_string(text);
    shape.name.assign(text.c_str());
    // The boolean code is recomputed from the new name.
    shape.update_boolean_code();
}

void read_shape_color_chunk(chunk_reader& reader, shape_class& shape)
{
    // A float chunk carries the intensity, stored as raw bits. The colour chunk kinds set the
    // colour itself.
    if (reader.kind == chunk_float)
        shape.base_color_word = std::bit_cast<uint32_t>(reader.read_float());
    else
        shape.base_color = reader.read_rgb();
}

void read_shape_view_matrix(chunk_reader& reader, shape_class& shape)
{
    // The matrix is always read, so the reader moves past it even when it is not applied.
    mat4 m = reader.read_mat4();
    // A name with the '_' flag character leaves the shape where it is. Otherwise the shape is
    // transformed by m in the view frame.
    if (!shape.name.has_flag_character('_'))
        transform_shape(&shape, m, frame_view);
}

bool read_shared_shape_member(chunk_reader& reader, shape_class& shape)
{
    // Each member handled here has tag 0 or is one of three nested records. A false answer leaves
    // the chunk to the shape reader that called this.
    switch (reader.kind) {
    case chunk_string:
    case chunk_old_string:
    case chunk_older_string:
        if (reader.tag != 0)
            return false;
        read_shape_name_chunk(reader, shape);
        return true;
    case chunk_rgb:
    case chunk_vec3:
    case chunk_old_color:
    case chunk_float:
        if (reader.tag != 0)
            return false;
        read_shape_color_chunk(reader, shape);
        return true;
    case chunk_mat4:
        if (reader.tag != 0)
            return false;
        read_shape_view_matrix(reader, shape);
        return true;
    case chunk_int:
        if (reader.tag != 0)
            return false;
        // A tag 0 int is the master surface number, the counterpart of the index that
        // write_common_shape_head writes.
        shape.master_surface_number = reader.read_int();
        return true;
    case chunk_begin:
        switch (reader.tag) {
        case record_surface:
            read_surface_record(reader, shape);
            return true;
        case record_common_shape_info:
            read_common_shape_info(reader, shape);
            return true;
        case record_attributes:
            read_attributes(reader, shape.plugin_attributes, record_attributes);
            return true;
        }
        return false;
    }
    return false;
}
