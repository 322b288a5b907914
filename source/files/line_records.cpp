/*
 * Writes and reads the line-shape record: the common shape head, the control points, a flags
 * chunk, base colour, area-light and shadow-map values, an optional sweep, the view matrix and
 * skin bindings. Each control point has an anchor and two handle pairs. Each pair's mode is none,
 * independent or linked, and only the last two store handle points. Points are written in a
 * per-point record form and, in extended output, also as one packed byte block whose codes say how
 * many vectors each entry holds. Reading prefers the record form and uses the packed points only
 * when a line has no control-point record.
 */
#include "files/line_records.h"

#include <bit>
#include <cstring>
#include <vector>

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_writer.h"
#include "files/shape_record_common.h"
#include "foundation/byte_swap.h"
#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "scene/control_point_class.h"
#include "scene/control_point_list.h"
#include "scene/line_class.h"
#include "scene/repair_control_points.h"
#include "scene/shadow_settings.h"
#include "scene/shape_modification_class.h"
#include "scene/skin_rest_pose_scope.h"

namespace {

// Line flags.
constexpr int32_t line_has_base_color = 1;
// write_line_record sets these from the line and its shadow settings. read_line_record assigns all
// eight from a single flags chunk.
constexpr int32_t line_closed = 2;
constexpr int32_t line_hole = 8;
constexpr int32_t line_lumen = 16;
constexpr int32_t line_area_light_visible = 32;
constexpr int32_t line_has_bias = 64;
constexpr int32_t line_has_blur = 128;
constexpr int32_t line_has_map_size = 256;

// Record 63 flags.
constexpr int32_t point_linked = 1;
// These bits only turn the kind set from the handle vectors into linked. They never clear a pair.
constexpr int32_t point_lateral_linked = 2;
constexpr int32_t point_selected = 4;

bool pair_in_use(int32_t kind)
{
    // Only these two modes carry stored handle points.
    return kind == handle_kind_independent || kind == handle_kind_linked;
}

void check_mode(int32_t kind)
{
    // Any mode other than none, independent or linked throws 414 when written.
    if (kind != handle_kind_none && !pair_in_use(kind))
        throw zolve_error(414, chunk_write_location, __LINE__);
}

// Packed codes: the writer's code of a mode, and the vectors a code stores.
uint8_t packed_code(int32_t kind)
{
    check_mode(kind);
    // The writer only produces codes 1, 5 and 6. Codes 2 to 4 are understood only when reading.
    // For example, independent gives 5.
    return kind == handle_kind_none ? 1 : kind == handle_kind_independent ? 5 : 6;
}

int32_t packed_vectors(uint8_t code)
{
    // Code 1 stores no vector, codes 2 to 4 store one, and 5 or 6 store two. For example, handle
    // code 5 with lateral code 1 needs 1 + 2 + 0 = 3 vectors, making a 40-byte entry.
    return code == 1 ? 0 : code <= 4 ? 1 : 2;
}

void put_vec3(memory_stream_class& out, const vec3& v)
{
    const float f[3] = {v.x, v.y, v.z};
    // Twelve bytes in native order. The reader swaps each word when reader.swap is set.
    out.write(12, f);
}

// The pair a code gives, from the anchor and the stored vectors.
void unpack_pair(uint8_t code, const vec3& anchor, const vec3* given, int32_t& kind, vec3& in, vec3& out)
{
    // Code 2 mirrors the stored out handle through the anchor. With anchor (1,0,0) and stored
    // (2,0,0), in becomes (0,0,0). Codes 3 and 4 store one handle and put the other on the anchor.
    // Codes outside 1 to 6 leave all three outputs unchanged, and the reader rejects those codes
    // before calling.
    switch (code) {
    case 1:
        kind = handle_kind_none;
        break;
    case 2:
        kind = handle_kind_linked;
        in = anchor * 2.0f - given[0];
        out = given[0];
        break;
    case 3:
        kind = handle_kind_independent;
        in = given[0];
        out = anchor;
        break;
    case 4:
        kind = handle_kind_independent;
        in = anchor;
        out = given[0];
        break;
    case 5:
    case 6:
        kind = code == 5 ? handle_kind_independent : handle_kind_linked;
        in = given[0];
        out = given[1];
        break;
    }
}

}  // namespace

// ---- Writing

void write_control_points(stream_class& stream, const control_point_list& list, int16_t tag, int32_t options)
{
    write_begin_record(stream, tag, options);
    // read_control_points does not take this count. It appends one point for each control-point
    // record it finds.
    write_int_chunk(stream, 1, list.count(), options);
    for (const control_point_class& p : list) {
        check_mode(p.handle_kind);
        check_mode(p.lateral_kind);
        write_begin_record(stream, record_control_point, options);
        write_vec3_chunk(stream, 1, p.anchor_point, options);
        // Handle vectors are written only for a pair in use. The reader infers independent from
        // their presence and linked from the flags written after them.
        if (pair_in_use(p.handle_kind)) {
            write_vec3_chunk(stream, 2, p.in_handle_point, options);
            write_vec3_chunk(stream, 3, p.out_handle_point, options);
        }
        if (pair_in_use(p.lateral_kind)) {
            write_vec3_chunk(stream, 4, p.lateral_in_handle_point, options);
            write_vec3_chunk(stream, 5, p.lateral_out_handle_point, options);
        }
        int32_t flags = (p.handle_kind == handle_kind_linked ? point_linked : 0) |
                        (p.lateral_kind == handle_kind_linked ? point_lateral_linked : 0) |
                        (p.selected ? point_selected : 0);
        write_flags_chunk(stream, 0, flags, options);
        // The skin-bindings record appears only for a point that has bindings.
        if (p.skin_bindings.count() > 0)
            write_skin_bindings(stream, p.skin_bindings, options);
        write_end_record(stream, record_control_point, options);
    }
    write_end_record(stream, tag, options);
}

void write_control_points_packed(stream_class& stream, const control_point_list& list, int16_t tag,
                                 int32_t options)
{
    // The packed form exists only in extended output. Otherwise nothing is written.
    if (!(options & write_extended))
        return;
    memory_stream_class block;
    int32_t count = list.count();
    block.write(4, &count);
    for (const control_point_class& p : list) {
        uint8_t handle = packed_code(p.handle_kind);
        uint8_t lateral = packed_code(p.lateral_kind);
        int32_t vectors = 1 + packed_vectors(handle) + packed_vectors(lateral);
        // The head holds the entry length, a zero, the lateral code and the handle code. The
        // longest entry, five vectors, is 64 bytes, so the length fits in a byte.
        const uint8_t head[4] = {static_cast<uint8_t>(4 + 12 * vectors), 0, lateral, handle};
        block.write(4, head);
        put_vec3(block, p.anchor_point);
        if (handle != 1) {
            put_vec3(block, p.in_handle_point);
            put_vec3(block, p.out_handle_point);
        }
        if (lateral != 1) {
            put_vec3(block, p.lateral_in_handle_point);
            put_vec3(block, p.lateral_out_handle_point);
        }
    }
    // Written as one chunk of kind chunk_packed_points with the given tag. The reader takes tag 2
    // in this layout and tag 1 in the older nibble layout.
    write_block_chunk(stream, chunk_packed_points, tag, block.length(), block.buffer, options);
}

void write_line_record(stream_class& stream, line_class& line, int32_t options)
{
    // Skeleton-only output leaves lines out entirely.
    if (options & write_skeleton_only)
        return;
    write_begin_record(stream, record_line, options);
    write_common_shape_head(stream, line, options);
    write_control_points(stream, line.control_points, record_control_points, options);
    if (options & write_extended) {
        // The packed form holds the rest pose.
        skin_rest_pose_scope rest_pose(&line, true, false);
        write_control_points_packed(stream, line.control_points, 2, options);
    }
    const shadow_settings& shadows = line.shadows;
    int32_t flags = 0;
    if (line.own_base_color)
        flags |= line_has_base_color;
    if (line.control_points.closed())
        flags |= line_closed;
    if (line.hole)
        flags |= line_hole;
    if (line.lumen)
        flags |= line_lumen;
    if (line.area_light_visible)
        flags |= line_area_light_visible;
    if (shadows.map_bias_enabled)
        flags |= line_has_bias;
    if (shadows.map_blur_enabled)
        flags |= line_has_blur;
    if (shadows.map_size_enabled)
        flags |= line_has_map_size;
    write_flags_chunk(stream, 0, flags, options);
    write_base_color(stream, line, options);
    // Always 1. The reader does not handle int tag 1 itself and passes it to
    // read_shared_shape_member.
    write_int_chunk(stream, 1, 1, options);
    if (shadows.map_size_enabled)
        write_int_chunk(stream, 3, shadows.map_size, options);
    if (!(options & write_current_state))
        write_int_chunk(stream, 4, shadows.shadow_type, options);
    write_float_chunk(stream, 1, line.area_light_intensity, options);
    write_float_chunk(stream, 2, line.area_light_specular, options);
    if (shadows.map_bias_enabled)
        write_float_chunk(stream, 3, shadows.map_bias, options);
    if (shadows.map_blur_enabled)
        write_float_chunk(stream, 4, shadows.map_blur, options);
    // A sweep is written only when present and with a non-zero kind.
    if (line.sweep && line.sweep->kind != 0)
        write_sweep_record(stream, *line.sweep, options);
    write_shape_view_matrix(stream, line, options);
    write_skin_bindings(stream, line.skin_bindings, options);
    write_end_record(stream, record_line, options);
}

// ---- Reading

void read_control_point(chunk_reader& reader, control_point_class& point)
{
    // Both pairs start as none, so a point without handle vectors reads back with no handles.
    point.handle_kind = handle_kind_none;
    point.lateral_kind = handle_kind_none;
    read_record_members(reader, record_control_point, [&] {
        // Tags 2 and 3 make the pair independent, and the flags chunk may later make it linked. If
        // the flags came first, a following vector would set it back to independent. The writer
        // puts the flags after the vectors.
        if (reader.kind == chunk_vec3 && reader.tag >= 1 && reader.tag <= 5) {
            vec3 v = reader.read_vec3();
            switch (reader.tag) {
            case 1:
                point.anchor_point = v;
                break;
            case 2:
            case 3:
                (reader.tag == 2 ? point.in_handle_point : point.out_handle_point) = v;
                point.handle_kind = handle_kind_independent;
                break;
            default:
                (reader.tag == 4 ? point.lateral_in_handle_point : point.lateral_out_handle_point) = v;
                point.lateral_kind = handle_kind_independent;
                break;
            }
            return true;
        }
        if (reader.kind == chunk_flags && reader.tag == 0) {
            int32_t flags = reader.read_int();
            if (flags & point_linked)
                point.handle_kind = handle_kind_linked;
            if (flags & point_lateral_linked)
                point.lateral_kind = handle_kind_linked;
            point.selected = (flags & point_selected) != 0;
            return true;
        }
        if (reader.kind == chunk_begin && reader.tag == record_skin_bindings) {
            read_skin_bindings(reader, point.skin_bindings);
            return true;
        }
        return false;
    });
}

void read_control_points(chunk_reader& reader, control_point_list& list)
{
    // The tag of the record being read, kept because reader.tag changes with every member.
    int16_t tag = reader.tag;
    read_record_members(reader, tag, [&] {
        if (reader.kind != chunk_begin || reader.tag != record_control_point)
            return false;
        control_point_class point;
        read_control_point(reader, point);
        list.append(point);
        return true;
    });
}

void read_control_points_packed(chunk_reader& reader, control_point_list& list)
{
    // Tag 1 is the older layout. There the handle code is the high nibble of byte 3, the lateral
    // code is the low nibble of byte 2, and the length byte is not checked.
    const bool older = reader.tag == 1;
    const int32_t size = reader.size;  // within the bytes left (checked with the head)
    std::vector<uint8_t> block(static_cast<size_t>(size));
    reader.read_bytes(size, block.data());
    auto word = [&](size_t at) {
        uint32_t w;
        std::memcpy(&w, block.data() + at, 4);
        return reader.swap ? byte_swap32(w) : w;
    };
    // A block shorter than four bytes cannot hold the count.
    if (size < 4)
        throw zolve_error(417, chunk_read_location, __LINE__);
    const int32_t count = static_cast<int32_t>(word(0));
    if (count < 0)
        throw zolve_error(417, chunk_read_location, __LINE__);
    // Exactly count entries, each inside the block and as long as its codes
    // say: a length byte that lied would step outside or never move on.
    size_t at = 4;
    for (int32_t i = 0; i < count; ++i) {
        if (at + 4 > block.size())
            throw zolve_error(417, chunk_read_location, __LINE__);
        uint8_t handle = older ? block[at + 3] >> 4 : block[at + 3];
        uint8_t lateral = older ? block[at + 2] & 0x0f : block[at + 2];
        // A code outside 1 to 6 has no layout, so it throws 414 rather than 417.
        if (handle < 1 || handle > 6 || lateral < 1 || lateral > 6)
            throw zolve_error(414, chunk_read_location, __LINE__);
        const int32_t vectors = 1 + packed_vectors(handle) + packed_vectors(lateral);
        const size_t length = 4 + 12 * static_cast<size_t>(vectors);
        // For example, codes 6 and 2 need 1 + 2 + 1 = 4 vectors, making 52 bytes. In the newer
        // layout the length byte must say 52, and the entry must fit in what is left.
        if ((!older && block[at] != length) || at + length > block.size())
            throw zolve_error(417, chunk_read_location, __LINE__);
        // At most five vectors: the anchor plus two for each pair.
        vec3 v[5];
        for (int32_t k = 0; k < vectors; ++k) {
            size_t base = at + 4 + 12 * static_cast<size_t>(k);
            // Each float comes from a word that is byte-swapped when reader.swap is set, then
            // reinterpreted as a float.
            v[k] = vec3(std::bit_cast<float>(word(base)), std::bit_cast<float>(word(base + 4)),
                        std::bit_cast<float>(word(base + 8)));
        }
        control_point_class point;
        point.anchor_point = v[0];
        unpack_pair(handle, v[0], v + 1, point.handle_kind, point.in_handle_point, point.out_handle_point);
        // The lateral vectors follow the handle vectors, at 1 plus however many the handle code
        // stores.
        unpack_pair(lateral, v[0], v + 1 + packed_vectors(handle), point.lateral_kind,
                    point.lateral_in_handle_point, point.lateral_out_handle_point);
        list.append(point);
        at += length;
    }
    // Runs once all points are appended, on the list that was passed in.
    repair_control_points(list);
}

shared_pointer_template<shape_class> read_line_record(chunk_reader& reader, figure_class* figure)
{
    shared_pointer_template<shape_class> holder(new line_class(figure));
    auto& line = static_cast<line_class&>(*holder.get());
    shadow_settings& shadows = line.shadows;
    bool points_read = false;
    bool packed_read = false;
    // Packed points wait here until the record ends, so a control-point record anywhere in the
    // line can still replace them.
    control_point_list packed;
    read_record_members(reader, record_line, [&] {
        switch (reader.kind) {
        case chunk_begin:
            switch (reader.tag) {
            case record_solid:
                line.sweep.assign(new shape_modification_class());
                read_sweep_record(reader, *line.sweep);
                return true;
            case record_control_points:
                // Only the first control-point record is taken, and a second one is refused.
                if (points_read)
                    return false;
                read_control_points(reader, line.control_points);
                points_read = true;
                return true;
            case record_skin_bindings:
                read_skin_bindings(reader, line.skin_bindings);
                return true;
            }
            return read_shared_shape_member(reader, line);
        case chunk_packed_points:
            // A packed chunk is refused after the record form, after another packed chunk, and for
            // tags other than 1 and 2.
            if (points_read || packed_read || (reader.tag != 1 && reader.tag != 2))
                return false;
            read_control_points_packed(reader, packed);
            packed_read = true;
            return true;
        case chunk_int:
            switch (reader.tag) {
            case 2:
                line.skip_joint = reader.read_int();
                return true;
            case 3:
                shadows.map_size = reader.read_int();
                return true;
            case 4:
                shadows.shadow_type = reader.read_int();
                return true;
            }
            return read_shared_shape_member(reader, line);
        case chunk_float:
            switch (reader.tag) {
            case 1:
                line.area_light_intensity = reader.read_float();
                return true;
            case 2:
                line.area_light_specular = reader.read_float();
                return true;
            case 3:
                shadows.map_bias = reader.read_float();
                return true;
            case 4:
                shadows.map_blur = reader.read_float();
                return true;
            }
            return read_shared_shape_member(reader, line);
        case chunk_flags:
            if (reader.tag != 0)
                return false;
            {
                int32_t flags = reader.read_int();
                line.own_base_color = (flags & line_has_base_color) != 0;
                // Closedness belongs to the control-point list, and writing reads it from there.
                line.control_points.set_closed((flags & line_closed) != 0);
                line.hole = (flags & line_hole) != 0;
                line.lumen = (flags & line_lumen) != 0;
                line.area_light_visible = (flags & line_area_light_visible) != 0;
                shadows.map_bias_enabled = (flags & line_has_bias) != 0;
                shadows.map_blur_enabled = (flags & line_has_blur) != 0;
                shadows.map_size_enabled = (flags & line_has_map_size) != 0;
            }
            return true;
        }
        return read_shared_shape_member(reader, line);
    });
    // Record 62 wins wherever it stands; the packed form serves files without it.
    if (!points_read)
        for (const control_point_class& p : packed)
            line.control_points.append(p);
    // Returned as the shape holder. The line reference above pointed into it.
    return holder;
}
