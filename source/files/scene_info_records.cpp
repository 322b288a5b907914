/*
 * Writes and reads the scene-info record, either the current tag or an older one, from the
 * figure's settings. Most fields travel as tagged int, float, point, vec3 and mat4 chunks. The two
 * view units go through write_view_info and read_view_info, and the first unit also sets the scale
 * divisor and the local transformation. The display switches are packed into one flags chunk, with
 * one window switch stored inverted. view_rotation_matrix turns a unit's rotation about its centre
 * into a matrix.
 */
#include "files/scene_info_records.h"

#include <cmath>

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_writer.h"
#include "files/part_records.h"
#include "files/shape_record_common.h"
#include "foundation/mat4.h"
#include "foundation/matrix_builders.h"
#include "scene/figure_class.h"

namespace {

constexpr uint32_t snap_bit = 0x1, ruler_bit = 0x2, grid_bit = 0x4, template_bit = 0x8;
constexpr uint32_t current_frame_is_good_bit = 0x1000, local_part_bit = 0x4000;
// Only these four window bits are stored; any other bits of modelling_window_switches are dropped
// on writing.
constexpr uint32_t window_switch_bits = 0x80000 | 0x100000 | 0x200000 | 0x400000;
constexpr uint32_t inverted_window_switch = 0x200000;

}  // namespace

mat4 view_rotation_matrix(const unit_record& view)
{
    const quaternion& q = view.rotation;
    // The squared norm of the quaternion.
    const float n = q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z;
    // Zero would divide by zero into a matrix of NaNs.
    const quaternion rotation = n > 0.0f && std::isfinite(n) ? q : quaternion_identity;
    return quaternion_rotation_about_matrix(view.precise_center, rotation);
}

void write_scene_info(stream_class& stream, const figure_class& figure, int32_t options)
{
    const figure_settings_record& s = figure.settings;
    write_begin_record(stream, record_scene_info, options);
    // The matrix is written only for a local part, but the reader accepts it whenever it appears.
    if (s.local_part)
        write_mat4_chunk(stream, 1, s.local_transformation, options);
    write_point_chunk(stream, 1, s.divider, options);
    write_vec3_chunk(stream, 1, s.spos, options);
    write_vec3_chunk(stream, 2, s.center, options);
    for (int32_t i = 0; i < 2; ++i)
        write_view_info(stream, s.units[i], s.units[i].rotation, i, options);
    write_float_chunk(stream, 3, s.current_frame, options);
    write_int_chunk(stream, 5, s.frame_scale, options);
    // The older unit: sixtieths of a second.
    write_int_chunk(stream, 6, static_cast<int32_t>(int64_t{s.elapsed_time} * 60 / 1000), options);
    // Both units are stored. The reader takes whichever comes last, and here the exact
    // milliseconds follow the sixtieths.
    write_int_chunk(stream, 7, s.elapsed_time, options);
    write_float_chunk(stream, 2, s.default_bevel_radius, options);
    write_float_chunk(stream, 4, s.default_disk_radius, options);
    write_float_chunk(stream, 5, s.default_sphere_radius, options);
    write_float_chunk(stream, 6, s.default_light_radius, options);
    uint32_t flags = (s.snap ? snap_bit : 0) | (s.ruler ? ruler_bit : 0) | (s.grid ? grid_bit : 0) |
                     (s.show_template ? template_bit : 0) |
                     (s.current_frame_is_good ? current_frame_is_good_bit : 0) | (s.local_part ? local_part_bit : 0);
    // Example: switches 0x80000 are stored as 0x280000, and the reader's XOR turns them back into
    // 0x80000.
    flags |= (s.modelling_window_switches & window_switch_bits) ^ inverted_window_switch;
    write_flags_chunk(stream, 0, static_cast<int32_t>(flags), options);
    write_end_record(stream, record_scene_info, options);
}

void read_scene_info(chunk_reader& reader, figure_class& figure)
{
    figure_settings_record& s = figure.settings;
    // Records under the older tag are read by the same code.
    const int16_t tag = reader.tag == record_older_scene_info ? record_older_scene_info : record_scene_info;
    int32_t views = 0;
    read_record_members(reader, tag, [&] {
        switch (reader.kind) {
        case chunk_begin: {
            // Only the first two view infos are read; any beyond them are left unclaimed.
            if (reader.tag != record_view_info || views >= 2)
                return false;
            quaternion rotation = s.units[views].rotation;
            const int32_t multiplier = read_view_info(reader, s.units[views], rotation);
            s.units[views].rotation = rotation;
            // The first view sets local_transformation from its rotation. Between this and a mat4
            // chunk, whichever comes later in the record sets it.
            if (views == 0) {
                s.scale_divisor = multiplier;
                s.local_transformation = view_rotation_matrix(s.units[0]);
            }
            ++views;
            return true;
        }
        case chunk_mat4:
            if (reader.tag != 1)
                return false;
            s.local_transformation = reader.read_mat4();
            return true;
        case chunk_point:
            if (reader.tag != 1)
                return false;
            s.divider = reader.read_point();
            return true;
        case chunk_vec3:
            if (reader.tag == 1)
                s.spos = reader.read_vec3();
            else if (reader.tag == 2)
                s.center = reader.read_vec3();
            else
                return false;
            return true;
        case chunk_float: {
            // Indexed by tag: tags 0 and 1 are unclaimed, and tag 7 fills further_scene_value,
            // which the writer does not store.
            float* targets[8] = {nullptr,
                                 nullptr,
                                 &s.default_bevel_radius,
                                 &s.current_frame,
                                 &s.default_disk_radius,
                                 &s.default_sphere_radius,
                                 &s.default_light_radius,
                                 &s.further_scene_value};
            if (reader.tag < 0 || reader.tag > 7 || !targets[reader.tag])
                return false;
            *targets[reader.tag] = reader.read_float();
            return true;
        }
        case chunk_int:
            switch (reader.tag) {
            case 5: s.frame_scale = reader.read_int(); return true;
            // Sixtieths of a second, as milliseconds; wraps as the 32-bit product would.
            case 6:
                // Example: 60 sixtieths give 960.
                s.elapsed_time = static_cast<int32_t>(static_cast<uint32_t>(reader.read_int()) * 16u);
                return true;
            case 7: s.elapsed_time = reader.read_int(); return true;
            }
            return false;
        case chunk_flags: {
            if (reader.tag != 0)
                return false;
            // The animation mode and the local part are not the document's to set.
            const uint32_t flags = static_cast<uint32_t>(reader.read_int());
            // current_frame_is_good_bit and local_part_bit are ignored on reading.
            s.snap = (flags & snap_bit) ? 1 : 0;
            s.ruler = (flags & ruler_bit) ? 1 : 0;
            s.grid = (flags & grid_bit) ? 1 : 0;
            s.show_template = (flags & template_bit) ? 1 : 0;
            s.modelling_window_switches = (flags & window_switch_bits) ^ inverted_window_switch;
            return true;
        }
        }
        return false;
    });
}
