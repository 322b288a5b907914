/*
 * Writes and reads the chunk records of lights, spheres, disks and master surfaces, and routes any
 * shape to its kind's writer and any shape begin chunk to its tag's reader. Each writer returns at
 * once under write_skeleton_only; otherwise it writes the begin record, the common head, its own
 * chunks, the base colour and view matrix, skin bindings for all but master surfaces, then the end
 * record. Each reader first places a new shape in a shared pointer, so a throw releases it. It
 * then runs read_record_members with a lambda that takes the chunks it knows and passes the others
 * to read_shared_shape_member. Any chunk still unclaimed is skipped. The tag-0 flags chunk packs
 * booleans, and each reader tests the same bits its writer sets.
 */
#include "files/shape_records.h"

#include "files/camera_record.h"
#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_writer.h"
#include "files/line_records.h"
#include "files/mesh_records.h"
#include "files/part_records.h"
#include "files/shape_record_common.h"
#include "files/surface_record.h"
#include "foundation/errors.h"
#include "platform/normalize_angle_range.h"
#include "scene/disk_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/master_surface_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/shadow_settings.h"
#include "scene/shape_modification_class.h"
#include "scene/shape_record_writer.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"

namespace {

// Light flags.
constexpr int32_t light_has_base_color = 1;
constexpr int32_t light_square = 4;
constexpr int32_t light_spotlight = 8;
constexpr int32_t light_lumen = 16;
constexpr int32_t light_has_bias = 32;
constexpr int32_t light_has_blur = 64;
// For bias, blur and map size, the bit also decides whether the matching chunk is written. The
// reader only stores these bits; it takes the matching chunks whenever they appear.
constexpr int32_t light_has_map_size = 128;

}  // namespace

// ---- Dispatch

void write_shape(stream_class& stream, shape_class& shape, int32_t options)
{
    // The static_cast in each case depends on kind() matching the object's real class; a mismatch
    // would call the wrong writer on a miscast object.
    switch (shape.kind()) {
    case shape_kind_part:
        write_part_record(stream, static_cast<part_class&>(shape), options);
        break;
    case shape_kind_light:
        write_light_record(stream, static_cast<light_class&>(shape), options);
        break;
    case shape_kind_line:
        write_line_record(stream, static_cast<line_class&>(shape), options);
        break;
    case shape_kind_sphere:
        write_sphere_record(stream, static_cast<sphere_class&>(shape), options);
        break;
    case shape_kind_disk:
        write_disk_record(stream, static_cast<disk_class&>(shape), options);
        break;
    case shape_kind_polygon_mesh:
        write_polygon_mesh_record(stream, static_cast<polygon_mesh_class&>(shape), options);
        break;
    case shape_kind_master_surface:
        write_master_surface_record(stream, static_cast<master_surface_class&>(shape), options);
        break;
    default:
        break;  // sentinels and inserts have no record
    }
}

// Registers write_shape with the shape_record_writer hook, so writes that go through that hook
// reach the per-kind writers above.
void install_shape_record_writer()
{
    shape_record_writer.install(&write_shape);
}

// Answers true only for the seven tags read_shape dispatches on. Sub-record tags such as
// record_surface (5) or record_solid (1) answer false.
bool is_shape_record_tag(int16_t tag)
{
    switch (tag) {
    case record_part:
    case record_light:
    case record_line:
    case record_sphere:
    case record_disk:
    case record_master_surface:
    case record_polygon_mesh:
        return true;
    }
    return false;
}

shared_pointer_template<shape_class> read_shape(chunk_reader& reader, figure_class* figure,
                                                bool read_master_surfaces)
{
    // Only a begin chunk can open a record; any other chunk kind falls through to the skip and
    // yields null.
    if (reader.kind == chunk_begin) {
        switch (reader.tag) {
        case record_part:
            return read_part_record(reader, figure, read_master_surfaces);
        case record_light:
            return read_light_record(reader, figure);
        case record_line:
            return read_line_record(reader, figure);
        case record_sphere:
            return read_sphere_record(reader, figure);
        case record_disk:
            return read_disk_record(reader, figure);
        case record_polygon_mesh:
            return read_polygon_mesh_record(reader, figure);
        case record_master_surface:
            // When master surfaces are not wanted, the break reaches the skip below, so the whole
            // record is passed over and null is returned.
            if (read_master_surfaces)
                return read_master_surface_record(reader, figure);
            break;
        }
    }
    reader.skip();
    return {};
}

// ---- Light

void write_light_record(stream_class& stream, light_class& light, int32_t options)
{
    // Under skeleton-only nothing at all is written for a light, not even an empty begin/end pair.
    if (options & write_skeleton_only)
        return;
    write_begin_record(stream, record_light, options);
    write_common_shape_head(stream, light, options);
    const shadow_settings& shadows = light.shadows;
    // Builds the tag-0 flags from the light and its shadow settings. For example, a square
    // spotlight with map size enabled gives 4 | 8 | 128 = 140.
    int32_t flags = 0;
    if (light.own_base_color)
        flags |= light_has_base_color;
    if (light.square)
        flags |= light_square;
    if (light.spotlight)
        flags |= light_spotlight;
    if (light.lumen)
        flags |= light_lumen;
    if (shadows.map_bias_enabled)
        flags |= light_has_bias;
    if (shadows.map_blur_enabled)
        flags |= light_has_blur;
    if (shadows.map_size_enabled)
        flags |= light_has_map_size;
    write_flags_chunk(stream, 0, flags, options);
    write_base_color(stream, light, options);
    write_vec3_chunk(stream, 1, light.position, options);
    write_vec3_chunk(stream, 2, light.direction, options);
    // The reader takes an int of tag 1 as the map size whenever it is present, whether or not the
    // flag is set.
    if (shadows.map_size_enabled)
        write_int_chunk(stream, 1, shadows.map_size, options);
    // Under write_current_state no shadow type is written, so a light read back keeps the value
    // its constructor gave.
    if (!(options & write_current_state))
        write_int_chunk(stream, 2, shadows.shadow_type, options);
    // Float tags 1 to 7 follow this order. The reader's targets array uses the same order and adds
    // bias at tag 8 and blur at tag 9. For example, specular is values[5], written with tag 6 and
    // read into targets[5].
    const float values[7] = {light.intensity, light.angle,    light.softness, light.shadow,
                             light.shadow_softness, light.specular, light.diffuse};
    for (int16_t i = 0; i < 7; ++i)
        write_float_chunk(stream, static_cast<int16_t>(i + 1), values[i], options);
    if (shadows.map_bias_enabled)
        write_float_chunk(stream, 8, shadows.map_bias, options);
    if (shadows.map_blur_enabled)
        write_float_chunk(stream, 9, shadows.map_blur, options);
    // The name and colour again, whatever the flags say.
    write_string_chunk(stream, 0, light.name, options);
    // The intensity passed here is the bits of base_color_word reinterpreted as a float by
    // bit_cast, not a converted number.
    write_color_intensity(stream, light.base_color, 0, std::bit_cast<float>(light.base_color_word), 0, options);
    write_shape_view_matrix(stream, light, options);
    write_skin_bindings(stream, light.skin_bindings, options);
    write_end_record(stream, record_light, options);
}

shared_pointer_template<shape_class> read_light_record(chunk_reader& reader, figure_class* figure)
{
    // The light is owned by the holder before any chunk is read, so an exception thrown mid-record
    // frees it.
    shared_pointer_template<shape_class> holder(new light_class(figure));
    auto& light = static_cast<light_class&>(*holder.get());
    shadow_settings& shadows = light.shadows;
    read_record_members(reader, record_light, [&] {
        // Returning false makes read_record_members skip the surface record, which keeps it away
        // from read_shared_shape_member, which would otherwise take record 5.
        if (reader.kind == chunk_begin && reader.tag == record_surface)
            return false;  // a light keeps no surface of its own
        // No int chunk ever reaches read_shared_shape_member. Tags other than 1 and 2 are skipped.
        if (reader.kind == chunk_int) {
            switch (reader.tag) {
            case 1:
                shadows.map_size = reader.read_int();
                return true;
            case 2:
                shadows.shadow_type = reader.read_int();
                return true;
            }
            return false;  // tag 0 included: no master surface either
        }
        // If no flags chunk arrives, every flag keeps its constructor value.
        if (reader.kind == chunk_flags && reader.tag == 0) {
            int32_t flags = reader.read_int();
            light.own_base_color = (flags & light_has_base_color) != 0;
            light.square = (flags & light_square) != 0;
            light.spotlight = (flags & light_spotlight) != 0;
            light.lumen = (flags & light_lumen) != 0;
            shadows.map_bias_enabled = (flags & light_has_bias) != 0;
            shadows.map_blur_enabled = (flags & light_has_blur) != 0;
            shadows.map_size_enabled = (flags & light_has_map_size) != 0;
            return true;
        }
        // Tag 1 is the position and tag 2 the direction. Each is stored wherever it appears in the
        // record.
        if (reader.kind == chunk_vec3 && (reader.tag == 1 || reader.tag == 2)) {
            (reader.tag == 1 ? light.position : light.direction) = reader.read_vec3();
            return true;
        }
        // The tag is mapped through tag - 1. For example, tag 8 gives targets[7], the shadow map
        // bias. Bias and blur are stored even when their flags are clear.
        if (reader.kind == chunk_float && reader.tag >= 1 && reader.tag <= 9) {
            float* targets[9] = {&light.intensity, &light.angle,    &light.softness,
                                 &light.shadow,    &light.shadow_softness, &light.specular,
                                 &light.diffuse,   &shadows.map_bias, &shadows.map_blur};
            *targets[reader.tag - 1] = reader.read_float();
            return true;
        }
        if (reader.kind == chunk_begin && reader.tag == record_skin_bindings) {
            read_skin_bindings(reader, light.skin_bindings);
            return true;
        }
        // Whatever the shared reader also declines returns false and is skipped.
        return read_shared_shape_member(reader, light);
    });
    return holder;
}

// ---- Sphere

void write_sphere_record(stream_class& stream, sphere_class& sphere, int32_t options)
{
    // As with lights, a skeleton-only write emits nothing for a sphere.
    if (options & write_skeleton_only)
        return;
    write_begin_record(stream, record_sphere, options);
    write_common_shape_head(stream, sphere, options);
    write_mat4_chunk(stream, 1, sphere.transformation, options);
    // Only bit 1, for own base colour, is used by sphere records.
    write_flags_chunk(stream, 0, sphere.own_base_color ? 1 : 0, options);
    write_base_color(stream, sphere, options);
    write_shape_view_matrix(stream, sphere, options);
    write_skin_bindings(stream, sphere.skin_bindings, options);
    write_end_record(stream, record_sphere, options);
}

shared_pointer_template<shape_class> read_sphere_record(chunk_reader& reader, figure_class* figure)
{
    // The holder owns the sphere before reading starts, so a throw releases it.
    shared_pointer_template<shape_class> holder(new sphere_class(figure));
    auto& sphere = static_cast<sphere_class&>(*holder.get());
    read_record_members(reader, record_sphere, [&] {
        if (reader.kind == chunk_mat4 && reader.tag == 1) {
            sphere.transformation = reader.read_mat4();
            return true;
        }
        if (reader.kind == chunk_flags && reader.tag == 0) {
            // Only bit 1 is tested, so any other bits written into this chunk are ignored.
            sphere.own_base_color = (reader.read_int() & 1) != 0;
            return true;
        }
        if (reader.kind == chunk_begin && reader.tag == record_skin_bindings) {
            read_skin_bindings(reader, sphere.skin_bindings);
            return true;
        }
        return read_shared_shape_member(reader, sphere);
    });
    return holder;
}

// ---- Disk

void write_disk_record(stream_class& stream, disk_class& disk, int32_t options)
{
    if (options & write_skeleton_only)
        return;
    write_begin_record(stream, record_disk, options);
    write_common_shape_head(stream, disk, options);
    write_mat4_chunk(stream, 1, disk.transformation, options);
    // The disk's range is copied so that normalize_angle_range, which takes its arguments by
    // reference, changes only what is written, not the disk itself.
    float from = disk.from;
    float to = disk.to;
    normalize_angle_range(from, to);
    write_float_chunk(stream, 1, from, options);
    write_float_chunk(stream, 2, to, options);
    // Bit 1 is own base colour and bit 2 is closed. For example, a closed disk with no own colour
    // writes 2.
    write_flags_chunk(stream, 0, (disk.own_base_color ? 1 : 0) | (disk.closed ? 2 : 0), options);
    write_base_color(stream, disk, options);
    // The sweep is written only when one exists and its kind is non-zero. The reader takes a sweep
    // back from a begin chunk of record_solid.
    if (disk.sweep && disk.sweep->kind != 0)
        write_sweep_record(stream, *disk.sweep, options);
    write_shape_view_matrix(stream, disk, options);
    write_skin_bindings(stream, disk.skin_bindings, options);
    write_end_record(stream, record_disk, options);
}

shared_pointer_template<shape_class> read_disk_record(chunk_reader& reader, figure_class* figure)
{
    shared_pointer_template<shape_class> holder(new disk_class(figure));
    auto& disk = static_cast<disk_class&>(*holder.get());
    read_record_members(reader, record_disk, [&] {
        if (reader.kind == chunk_mat4 && reader.tag == 1) {
            disk.transformation = reader.read_mat4();
            return true;
        }
        if (reader.kind == chunk_float && (reader.tag == 1 || reader.tag == 2)) {
            (reader.tag == 1 ? disk.from : disk.to) = reader.read_float();
            return true;
        }
        if (reader.kind == chunk_flags && reader.tag == 0) {
            int32_t flags = reader.read_int();
            disk.own_base_color = (flags & 1) != 0;
            disk.closed = (flags & 2) != 0;
            return true;
        }
        if (reader.kind == chunk_begin && reader.tag == record_solid) {
            // A fresh modification object is made before read_sweep_record fills it.
            disk.sweep.assign(new shape_modification_class());
            read_sweep_record(reader, *disk.sweep);
            return true;
        }
        if (reader.kind == chunk_begin && reader.tag == record_skin_bindings) {
            read_skin_bindings(reader, disk.skin_bindings);
            return true;
        }
        // An int of another tag than 0 is skipped like any unknown member.
        return read_shared_shape_member(reader, disk);
    });
    return holder;
}

// ---- Master surface

void write_master_surface_record(stream_class& stream, master_surface_class& master, int32_t options)
{
    // Master surfaces also write nothing under skeleton-only.
    if (options & write_skeleton_only)
        return;
    write_begin_record(stream, record_master_surface, options);
    write_common_shape_head(stream, master, options);
    write_flags_chunk(stream, 0, master.own_base_color ? 1 : 0, options);
    write_base_color(stream, master, options);
    // Unlike the other kinds here, no skin bindings are written for a master surface.
    write_shape_view_matrix(stream, master, options);
    write_end_record(stream, record_master_surface, options);
}

shared_pointer_template<shape_class> read_master_surface_record(chunk_reader& reader, figure_class* figure)
{
    shared_pointer_template<shape_class> holder(new master_surface_class(figure));
    auto& master = static_cast<master_surface_class&>(*holder.get());
    // The master is given a new texture as its surface before any chunk is read.
    master.surface.assign(new texture_class());
    read_record_members(reader, record_master_surface, [&] {
        if (reader.kind == chunk_flags && reader.tag == 0) {
            master.own_base_color = (reader.read_int() & 1) != 0;
            return true;
        }
        // Records 64 and 102 come from write_common_shape_head. They are declined here so the
        // shared reader does not take them, and they are skipped instead.
        if (reader.kind == chunk_begin && (reader.tag == record_common_shape_info || reader.tag == record_attributes))
            return false;  // written, not read back
        // Every int chunk is declined, so the shared reader never takes a master-surface index for
        // a master surface.
        if (reader.kind == chunk_int)
            return false;
        return read_shared_shape_member(reader, master);
    });
    return holder;
}
