/*
 * Writes and reads the rendering-setting records: one setting (19), the figure's list of settings
 * with its current index (125), and the image-size record (42). Writers pack the setting's bool
 * members into one flags chunk through the switch_bits table, then write each number as a tagged
 * int or float chunk. Readers go through read_record_members and keep a stored number only when it
 * passes its range check. They rebuild the bools and the method only after the whole record has
 * been read, so the order of chunks does not matter for them. The list reader grows
 * figure.rendering_settings as settings arrive and hands each one, with its data, to the
 * single-setting reader.
 */
#include "files/rendering_setting_records.h"

#include <algorithm>

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_writer.h"
#include "files/shape_record_common.h"
#include "foundation/errors.h"
#include "foundation/string_class.h"
#include "scene/figure_class.h"
#include "scene/rendering_setting_data.h"
#include "scene/rendering_settings_record.h"

namespace {

// One bool member of the setting and its bit in the flags chunk. An inverted member sets its bit
// when it is false, so a flags word of 0 reads it back as true.
struct switch_bit {
    uint32_t bit;
    // A pointer to member, applied as s.*member by both the writer and the reader.
    bool rendering_settings_record::*member;
    bool inverted;
};

// This table drives both the packing loop and the unpacking loop, so a row added here is written
// and read alike. Two rows sharing one bit would read back equal. Example: show_shadow true,
// premultiplied_pixel false and every other switch off packs to 0x2 | 0x40000 = 0x40002.
const switch_bit switch_bits[] = {
    {0x1, &rendering_settings_record::show_background, false},
    {0x2, &rendering_settings_record::show_shadow, false},
    {0x4, &rendering_settings_record::antialiasing, false},
    {0x40, &rendering_settings_record::show_texture, false},
    {0x80, &rendering_settings_record::reflect_background, false},
    {0x800, &rendering_settings_record::panorama, false},
    {0x1000, &rendering_settings_record::sideways, false},
    {0x2000, &rendering_settings_record::alpha_channel, false},
    {0x4000, &rendering_settings_record::single_sided_face, false},
    {0x10000, &rendering_settings_record::radiosity, false},
    {0x20000, &rendering_settings_record::total_energy, false},
    {0x40000, &rendering_settings_record::premultiplied_pixel, true},
    {0x80000, &rendering_settings_record::transparency_affects_alpha, true},
    {0x100000, &rendering_settings_record::render_transparency, false},
    {0x200000, &rendering_settings_record::z, false},
    {0x400000, &rendering_settings_record::real_color, false},
    {0x1000000, &rendering_settings_record::illuminance, false},
    {0x2000000, &rendering_settings_record::use_rendering_servers, true},
    {0x4000000, &rendering_settings_record::solve, false},
    {0x8000000, &rendering_settings_record::rendering_servers_only, false},
};

// Indexed by the setting's method 0, 1 or 2 to give the stored codes 1, 3 and 4; the reader maps
// the codes back.
const int32_t method_codes[3] = {1, 3, 4};

// Both bounds are inclusive.
bool in_range(int32_t value, int32_t low, int32_t high)
{
    return value >= low && value <= high;
}

// One screen pixel in sixteenths: 1, 2, 4 ... 256.
bool is_scale_code(int32_t code)
{
    // code & (code - 1) clears the lowest set bit, so it is 0 only for powers of two. Example: 16
    // & 15 = 0 is kept, but 12 & 11 = 8 is refused. The bounds exclude 0 and negative values.
    return code >= 1 && code <= 256 && (code & (code - 1)) == 0;
}

// A value the renderer cannot take would reach it as it was stored.
void keep_if(int32_t& member, int32_t value, bool acceptable)
{
    // Otherwise the member keeps the value it had before the read.
    if (acceptable)
        member = value;
}

}  // namespace

// The method is checked before any chunk is written, so a bad method throws without leaving a
// half-written record.
void write_rendering_setting(stream_class& stream, const rendering_settings_record& s, int32_t options,
                             const rendering_setting_data* data)
{
    // This check guards the method_codes lookup below, which has only three entries.
    if (!in_range(s.method, 0, 2))
        throw zolve_error(414, chunk_write_location, __LINE__);
    uint32_t flags = 0;
    // Example: a setting with every switch false still stores the inverted bits 0x40000, 0x80000
    // and 0x2000000.
    for (const switch_bit& bit : switch_bits)
        if (s.*bit.member != bit.inverted)
            flags |= bit.bit;
    write_begin_record(stream, record_rendering_setting, options);
    // Only a setting passed with its data stores a name; write_suppress_in_text keeps the name out
    // of the text form.
    if (data)
        write_string_chunk(stream, 1, data->name, options | write_suppress_in_text);
    write_flags_chunk(stream, 0, static_cast<int32_t>(flags), options);
    // With write_current_state set, shadow_kind is left out, and the reader then keeps the value
    // it already has.
    if (!(options & write_current_state))
        write_int_chunk(stream, 18, s.shadow_kind, options);
    write_int_chunk(stream, 1, method_codes[s.method], options);
    // Stored as the level less 1: level 3 is stored as 2, and the reader adds the 1 back.
    write_int_chunk(stream, 2, s.surface_division_level - 1, options);
    write_int_chunk(stream, 3, s.ray_cast_level, options);
    write_int_chunk(stream, 4, s.ray_tracing_quality, options);
    write_int_chunk(stream, 8, s.number_of_threads, options);
    write_int_chunk(stream, 10, s.use_environment_mapping, options);
    write_int_chunk(stream, 11, s.use_spherical_panorama, options);
    write_int_chunk(stream, 12, s.over_sampling, options);
    write_int_chunk(stream, 13, s.renderer_id, options);
    write_int_chunk(stream, 14, s.shadow_map_size, options);
    write_int_chunk(stream, 15, s.width, options);
    write_int_chunk(stream, 16, s.height, options);
    // Here image_scale is stored as it is, while the image-size record stores 256 divided by it.
    write_int_chunk(stream, 17, s.image_scale, options);
    write_float_chunk(stream, 3, s.pixel_ratio, options);
    write_float_chunk(stream, 5, s.fisheye_distortion, options);
    write_float_chunk(stream, 6, s.ray_tracing_delta, options);
    write_float_chunk(stream, 7, s.shadow_map_blur, options);
    write_float_chunk(stream, 8, s.shadow_map_bias, options);
    // The renderer and effector lists travel only with data, as nested records that the reader
    // claims by their tags.
    if (data) {
        write_attributes(stream, data->renderers, record_renderers, options);
        write_attributes(stream, data->effectors, record_effectors, options);
    }
    write_end_record(stream, record_rendering_setting, options);
}

// Writes the figure's current setting together with the data at the current index.
void write_current_rendering_setting(stream_class& stream, const figure_class& figure, int32_t options)
{
    write_rendering_setting(stream, figure.current_rendering_settings(), options,
                            figure.rendering_setting_data_at(figure.current_rendering_setting));
}

// The flags and the method are gathered into locals and applied once the record is read. The
// method changes only if a method chunk was seen.
void read_rendering_setting(chunk_reader& reader, rendering_settings_record& s, rendering_setting_data* data)
{
    uint32_t flags = 0;
    int32_t method = 0;
    bool has_method = false;
    string_class kept_name;
    // With data, both entry lists are emptied and the name is moved to kept_name, so that the
    // first-name check below starts from an empty name.
    if (data) {
        data->renderers.free_entries();
        data->effectors.free_entries();
        kept_name = data->name;
        data->name.assign(nullptr);
    }
    read_record_members(reader, record_rendering_setting, [&] {
        // A nested record goes into the list that matches its tag.
        if (data && reader.kind == chunk_begin && (reader.tag == record_renderers || reader.tag == record_effectors)) {
            read_attributes(reader, reader.tag == record_renderers ? data->renderers : data->effectors, reader.tag);
            return true;
        }
        if (data && (reader.kind == chunk_string || reader.kind == chunk_old_string ||
                     reader.kind == chunk_older_string) && reader.tag == 1) {
            // The first name stored counts.
            if (!data->name.empty())
                return false;
            reader.read_string(data->name);
            return true;
        }
        // If the record holds more than one flags chunk, the last one wins.
        if (reader.kind == chunk_flags && reader.tag == 0) {
            flags = static_cast<uint32_t>(reader.read_int());
            return true;
        }
        // Float values are stored without any range check.
        if (reader.kind == chunk_float) {
            switch (reader.tag) {
            case 3: s.pixel_ratio = reader.read_float(); return true;
            case 5: s.fisheye_distortion = reader.read_float(); return true;
            case 6: s.ray_tracing_delta = reader.read_float(); return true;
            case 7: s.shadow_map_blur = reader.read_float(); return true;
            case 8: s.shadow_map_bias = reader.read_float(); return true;
            default: return false;
            }
        }
        // Chunks of other kinds are left unclaimed.
        if (reader.kind != chunk_int)
            return false;
        // The value is read before the switch, so every int chunk is consumed, including those
        // with unknown tags.
        int32_t value = reader.read_int();
        switch (reader.tag) {
        // Only the shadow kinds 1 and 2 are kept.
        case 18: keep_if(s.shadow_kind, value, value == 1 || value == 2); return true;
        case 1:
            method = value;
            has_method = true;
            return true;
        // Example: stored -1 gives level 0, stored 2 gives 3, and stored 4 from an earlier
        // document gives min(5, 4) = 4. A stored 5 is ignored.
        case 2:
            // Stored as the level less 1; levels run from 0 to 4 (and value + 1
            // must not overflow). This program's earlier documents stored the
            // level itself: their 4 (very fine) stays the finest level.
            if (in_range(value, -1, 4))
                s.surface_division_level = std::min(value + 1, 4);
            return true;
        case 3: keep_if(s.ray_cast_level, value, in_range(value, 0, 100)); return true;
        case 4: keep_if(s.ray_tracing_quality, value, in_range(value, 0, 100)); return true;
        case 8: keep_if(s.number_of_threads, value, in_range(value, 1, 8)); return true;
        // Any nonzero value is normalised to 1.
        case 10: s.use_environment_mapping = value ? 1 : 0; return true;
        case 11: s.use_spherical_panorama = value ? 1 : 0; return true;
        case 12: keep_if(s.over_sampling, value, in_range(value, 1, 4)); return true;
        // renderer_id is kept without any check.
        case 13: s.renderer_id = value; return true;
        case 14: keep_if(s.shadow_map_size, value, value >= 1); return true;
        case 15: keep_if(s.width, value, value >= 1); return true;
        case 16: keep_if(s.height, value, value >= 1); return true;
        // Example: 16 is kept, but 24 and 0 are refused.
        case 17: keep_if(s.image_scale, value, is_scale_code(value)); return true;
        // Unknown int tags are claimed and dropped rather than handed back.
        default: return true;
        }
    });
    // Without a flags chunk the inverted switches read on and the rest off.
    for (const switch_bit& bit : switch_bits)
        s.*bit.member = ((flags & bit.bit) != 0) != bit.inverted;
    // Code 1 gives method 0 and code 3 gives method 1; any other code, 4 included, gives method 2.
    if (has_method)
        s.method = method == 1 ? 0 : method == 3 ? 1 : 2;
    // When no name was stored, the name saved before the read is put back.
    if (data && data->name.empty())
        data->name = kept_name;
}

// Reads into the figure's current setting and the data at the current index.
void read_current_rendering_setting(chunk_reader& reader, figure_class& figure)
{
    read_rendering_setting(reader, figure.current_rendering_settings(),
                           &figure.rendering_setting_data_at(figure.current_rendering_setting));
}

// Each setting is written with its own data, in list order, followed by the current index as int
// chunk 1.
void write_rendering_settings(stream_class& stream, const figure_class& figure, int32_t options)
{
    write_begin_record(stream, record_rendering_settings, options);
    for (int32_t i = 0; i < figure.rendering_settings.count; ++i)
        write_rendering_setting(stream, figure.rendering_settings[i], options, figure.rendering_setting_data_at(i));
    write_int_chunk(stream, 1, figure.current_rendering_setting, options);
    write_end_record(stream, record_rendering_settings, options);
}

void read_rendering_settings(chunk_reader& reader, figure_class& figure)
{
    // Settings are matched to list positions by the order in which they are stored; stored counts
    // the settings read so far.
    int32_t stored = 0;
    // Taken only at the end: a reading that fails half-way must not leave an
    // index beyond the list.
    int32_t current = figure.current_rendering_setting;
    read_record_members(reader, record_rendering_settings, [&] {
        if (reader.kind == chunk_begin && reader.tag == record_rendering_setting) {
            // The list grows with default records until position stored exists. It never shrinks,
            // so entries beyond the stored count stay. Example: a list of 1 receiving three
            // settings pushes two defaults.
            while (figure.rendering_settings.count <= stored)
                figure.rendering_settings.push_back(rendering_settings_record());
            read_rendering_setting(reader, figure.rendering_settings[stored], &figure.rendering_setting_data_at(stored));
            ++stored;
            return true;
        }
        if (reader.kind == chunk_int && reader.tag == 1) {
            current = reader.read_int();
            return true;
        }
        return false;
    });
    // Example: a stored index of 5 with 3 settings gives 0, a negative index gives 0, and 2 is
    // kept.
    figure.current_rendering_setting = current < 0 || current >= figure.rendering_settings.count ? 0 : current;
}

void write_image_size(stream_class& stream, const rendering_settings_record& s, int32_t options)
{
    write_begin_record(stream, record_image_size, options);
    write_int_chunk(stream, 1, s.width, options);
    write_int_chunk(stream, 2, s.height, options);
    // Example: scale 4 is stored as 64, scale 256 as 1, and 0 or a negative scale as 0.
    write_int_chunk(stream, 3, s.image_scale > 0 ? 256 / s.image_scale : 0, options);
    write_end_record(stream, record_image_size, options);
}

void read_image_size(chunk_reader& reader, rendering_settings_record& s)
{
    read_record_members(reader, record_image_size, [&] {
        // Only int chunks are claimed.
        if (reader.kind != chunk_int)
            return false;
        int32_t value = reader.read_int();
        switch (reader.tag) {
        // Only a positive width or height is kept.
        case 1: keep_if(s.width, value, value > 0); return true;
        case 2: keep_if(s.height, value, value > 0); return true;
        // Example: stored 64 gives 256 / 64 = 4, which is kept. Stored 3 gives 85 and stored 512
        // gives 0; both are refused, and so is any negative result.
        case 3:
            // A scale of 0 would divide by zero.
            if (value != 0)
                keep_if(s.image_scale, 256 / value, is_scale_code(256 / value));
            return true;
        default: return false;
        }
    });
}
