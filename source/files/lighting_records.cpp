/*
 * Writes and reads the figure's lighting records: the distant lights together with the sky light,
 * the fog, a colour correction and the radiosity settings. Each writer emits a begin record, then
 * a flags chunk whose bits mirror booleans, then value chunks, then the end record. Each reader
 * gives read_record_members a lambda that picks members by chunk kind and tag, returning false for
 * chunks it does not take. Tags are separate for each kind, so float tag 1 and int tag 1 name
 * different members. Colours are read from either of two chunk kinds.
 */
#include "files/lighting_records.h"

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_writer.h"
#include "files/shape_record_common.h"
#include "scene/color_correction.h"
#include "scene/distant_light_record.h"
#include "scene/figure_class.h"
#include "scene/radiosity_settings.h"

namespace {

// Either colour kind is accepted and read through read_rgb, so files using the older colour chunk
// still load.
bool is_color(const chunk_reader& reader)
{
    return reader.kind == chunk_rgb || reader.kind == chunk_old_color;
}

// The bits of a distant light's flags chunk. Each set bit both marks an override and decides
// whether that override's value chunk is written.
constexpr int32_t own_bias = 0x1, own_blur = 0x2, own_size = 0x4;

// Applied before each stored light is read, so any member its record omits takes these values
// rather than an earlier light's. An intensity of 0 means a light whose record lacks tag-1 floats
// stays dark.
distant_light_record stored_light_defaults()
{
    distant_light_record light;
    light.direction = vec3{0.0f, 1.0f, 0.0f};
    light.intensity = 0.0f;
    light.softness = 0.0f;
    light.shadow = 1.0f;
    light.ambient = 0.8f;
    light.color = rgb{1.0f, 1.0f, 1.0f};
    light.glare = 0.0f;
    light.size = 0.5f;
    light.specular = 1.0f;
    light.diffuse = 1.0f;
    light.shadow_map_bias_override = 0;
    light.shadow_map_blur_override = 0;
    light.shadow_map_size_override = 0;
    light.shadow_type = 0;
    return light;
}

// Frees each entry, last to first, then empties the list. This is done before a slot is refilled,
// so entries from an earlier load do not stay behind the new ones.
void free_entries(list_template<plugin_attribute_entry>& entries)
{
    for (int32_t i = entries.count - 1; i >= 0; --i)
        entries[i].free();
    entries.clear();
}

}  // namespace

// ---- Distant lights

void write_distant_lights(stream_class& stream, const figure_class& figure, int32_t options)
{
    write_begin_record(stream, record_distant_lights, options);
    for (int32_t i = 0; i < figure.distant_lights.count; ++i) {
        // Only the first distant_light_count lights have attribute slots. Any light beyond them is
        // written without an attributes record.
        const auto* attributes = i < figure_class::distant_light_count ? &figure.distant_light_attributes[i] : nullptr;
        write_distant_light(stream, figure.distant_lights[i], i, attributes, options);
    }
    // The sky light follows the nested light records, using flags tag 0 (bit 0), float tag 1 and
    // colour tag 1 of record 16 itself. The chunks of each record 17 are consumed inside
    // read_distant_light and never reach this level.
    write_flags_chunk(stream, 0, figure.sky_light.lx ? 1 : 0, options);
    write_float_chunk(stream, 1, figure.sky_light.intensity, options);
    write_rgb_chunk(stream, 1, figure.sky_light.color,
                    options);
    write_end_record(stream, record_distant_lights, options);
}

void write_distant_light(stream_class& stream, const distant_light_record& light, int32_t index,
                         const list_template<plugin_attribute_entry>* attributes, int32_t options)
{
    // For example, with bias and size overridden the flags are 0x1 | 0x4 = 5. That writes float
    // tag 9 and int tag 2 but no blur value.
    int32_t flags = (light.shadow_map_bias_override ? own_bias : 0) | (light.shadow_map_blur_override ? own_blur : 0) |
                    (light.shadow_map_size_override ? own_size : 0);
    write_begin_record(stream, record_distant_light, options);
    write_flags_chunk(stream, 0, flags, options);
    // The index is written, but lights are placed by the order of their records when read.
    write_int_chunk(stream, 1, index, options);
    write_rgb_chunk(stream, 0, light.color, options);
    write_vec3_chunk(stream, 1, light.direction, options);
    write_float_chunk(stream, 1, light.intensity, options);
    write_float_chunk(stream, 3, light.ambient, options);
    write_float_chunk(stream, 2, light.softness, options);
    write_float_chunk(stream, 6, light.shadow, options);
    write_float_chunk(stream, 4, light.glare, options);
    write_float_chunk(stream, 5, light.size, options);
    write_float_chunk(stream, 7, light.specular, options);
    write_float_chunk(stream, 8, light.diffuse, options);
    if (flags & own_bias)
        write_float_chunk(stream, 9, light.shadow_map_bias, options);
    if (flags & own_blur)
        write_float_chunk(stream, 10, light.shadow_map_blur, options);
    if (flags & own_size)
        write_int_chunk(stream, 2, light.shadow_map_size, options);
    // With write_current_state set, the shadow type is left out and the reader keeps the default
    // of 0.
    if (!(options & write_current_state))
        write_int_chunk(stream, 3, light.shadow_type, options);
    if (attributes)
        write_attributes(stream, *attributes, record_attributes, options);
    write_end_record(stream, record_distant_light, options);
}

void read_distant_lights(chunk_reader& reader, figure_class& figure)
{
    // Lights beyond those stored keep their settings but go dark.
    for (distant_light_record& light : figure.distant_lights)
        light.intensity = 0.0f;
    // The number of light records taken so far, which is also the list position the next one
    // fills.
    int32_t stored = 0;
    read_record_members(reader, record_distant_lights, [&] {
        if (reader.kind == chunk_begin && reader.tag == record_distant_light) {
            // More lights than the figure can keep would grow its list without end.
            if (stored >= stored_distant_light_limit)
                return false;
            distant_light_record light;
            list_template<plugin_attribute_entry>* attributes =
                stored < figure_class::distant_light_count ? &figure.distant_light_attributes[stored] : nullptr;
            if (attributes)
                free_entries(*attributes);
            read_distant_light(reader, light, attributes);
            // Existing entries are overwritten in order and extra ones appended. For example, a
            // figure with 3 lights reading 5 replaces slots 0 to 2 and appends 2. Reading only 2
            // leaves slot 2 with its settings but an intensity of 0.
            if (stored < figure.distant_lights.count)
                figure.distant_lights[stored] = light;
            else
                figure.distant_lights.append(light);
            ++stored;
            return true;
        }
        if (reader.kind == chunk_flags && reader.tag == 0) {
            figure.sky_light.lx = (reader.read_int() & 1) != 0;
            return true;
        }
        if (reader.kind == chunk_float && reader.tag == 1) {
            figure.sky_light.intensity = reader.read_float();
            return true;
        }
        if (is_color(reader) && reader.tag == 1) {
            figure.sky_light.color = reader.read_rgb();
            return true;
        }
        return false;
    });
}

void read_distant_light(chunk_reader& reader, distant_light_record& light,
                        list_template<plugin_attribute_entry>* attributes)
{
    // Resets every member, so the result depends only on the record.
    light = stored_light_defaults();
    read_record_members(reader, record_distant_light, [&] {
        if (reader.kind == chunk_flags && reader.tag == 0) {
            // Only the override switches come from the flags. Their values arrive in float tags 9
            // and 10 and int tag 2.
            int32_t flags = reader.read_int();
            light.shadow_map_bias_override = (flags & own_bias) ? 1 : 0;
            light.shadow_map_blur_override = (flags & own_blur) ? 1 : 0;
            light.shadow_map_size_override = (flags & own_size) ? 1 : 0;
            return true;
        }
        if (is_color(reader) && reader.tag == 0) {
            light.color = reader.read_rgb();
            return true;
        }
        if (reader.kind == chunk_vec3 && reader.tag == 1) {
            light.direction = reader.read_vec3();
            return true;
        }
        if (reader.kind == chunk_int) {
            switch (reader.tag) {
            case 2: light.shadow_map_size = reader.read_int(); return true;
            case 3: light.shadow_type = reader.read_int(); return true;
            default: return false;  // 1, the index, is not read
            }
        }
        if (reader.kind == chunk_float) {
            float* member = nullptr;
            switch (reader.tag) {
            case 1: member = &light.intensity; break;
            case 2: member = &light.softness; break;
            case 3: member = &light.ambient; break;
            case 4: member = &light.glare; break;
            case 5: member = &light.size; break;
            case 6: member = &light.shadow; break;
            case 7: member = &light.specular; break;
            case 8: member = &light.diffuse; break;
            case 9: member = &light.shadow_map_bias; break;
            case 10: member = &light.shadow_map_blur; break;
            default: return false;
            }
            *member = reader.read_float();
            return true;
        }
        // The attributes record is taken only when the light has a slot. Otherwise it is refused
        // like any unknown chunk.
        if (reader.kind == chunk_begin && reader.tag == record_attributes && attributes) {
            read_attributes(reader, *attributes, record_attributes);
            return true;
        }
        return false;
    });
}

// ---- Fog

void write_fog(stream_class& stream, const figure_class& figure, int32_t options)
{
    write_begin_record(stream, record_fog, options);
    write_rgb_chunk(stream, 1, figure.fog_color, options);
    write_float_chunk(stream, 1, figure.fog, options);
    write_end_record(stream, record_fog, options);
}

void read_fog(chunk_reader& reader, figure_class& figure)
{
    // Any colour is the colour and any float the density, whatever the tag.
    read_record_members(reader, record_fog, [&] {
        if (is_color(reader)) {
            // Later chunks overwrite earlier ones, so the last colour and the last float in the
            // record are what remain.
            figure.fog_color = reader.read_rgb();
            return true;
        }
        if (reader.kind == chunk_float) {
            figure.fog = reader.read_float();
            return true;
        }
        return false;
    });
}

// ---- Colour correction

void write_correction(stream_class& stream, const color_correction& correction, int32_t options)
{
    // Nothing is written for an unused correction. A reader that meets no record 67 leaves the
    // correction as it was.
    if (!correction.good)
        return;
    write_begin_record(stream, record_correction, options);
    // Bit 0x1 is always set, since only a correction in use is written, and the reader takes good
    // from it. For example, linked with keep_saturation gives 0x7.
    write_flags_chunk(stream, 0, 0x1 | (correction.linked ? 0x2 : 0) | (correction.keep_saturation ? 0x4 : 0),
                      options);
    write_float_chunk(stream, 1, correction.gain, options);
    write_float_chunk(stream, 2, correction.gamma, options);
    write_float_chunk(stream, 3, correction.contrast, options);
    // Tags, not the order of chunks, select members, so bias can carry tag 11 and still follow
    // contrast.
    write_float_chunk(stream, 11, correction.bias, options);
    write_float_chunk(stream, 4, correction.shadow_color_shift_x, options);
    write_float_chunk(stream, 5, correction.shadow_color_shift_y, options);
    write_float_chunk(stream, 6, correction.mid_color_shift_x, options);
    write_float_chunk(stream, 7, correction.mid_color_shift_y, options);
    write_float_chunk(stream, 8, correction.highlight_color_shift_x, options);
    write_float_chunk(stream, 9, correction.highlight_color_shift_y, options);
    write_float_chunk(stream, 10, correction.color_shift, options);
    write_end_record(stream, record_correction, options);
}

void read_correction(chunk_reader& reader, color_correction& correction)
{
    read_record_members(reader, record_correction, [&] {
        if (reader.kind == chunk_flags && reader.tag == 0) {
            int32_t flags = reader.read_int();
            // Only flags present in the file change these. A record without a flags chunk keeps
            // whatever the three booleans held before.
            correction.good = (flags & 0x1) != 0;
            correction.linked = (flags & 0x2) != 0;
            correction.keep_saturation = (flags & 0x4) != 0;
            return true;
        }
        if (reader.kind != chunk_float)
            return false;
        float* member = nullptr;
        switch (reader.tag) {
        case 1: member = &correction.gain; break;
        case 2: member = &correction.gamma; break;
        case 3: member = &correction.contrast; break;
        case 4: member = &correction.shadow_color_shift_x; break;
        case 5: member = &correction.shadow_color_shift_y; break;
        case 6: member = &correction.mid_color_shift_x; break;
        case 7: member = &correction.mid_color_shift_y; break;
        case 8: member = &correction.highlight_color_shift_x; break;
        case 9: member = &correction.highlight_color_shift_y; break;
        case 10: member = &correction.color_shift; break;
        case 11: member = &correction.bias; break;
        default: return false;
        }
        *member = reader.read_float();
        return true;
    });
}

// ---- Radiosity

void write_radiosity(stream_class& stream, const radiosity_settings& s, int32_t options)
{
    // The further switch is inverted, with 0x40 set when it is off. For example, mesh and texture
    // shown with the switch on gives 0x11.
    int32_t flags = (s.display_mesh ? 0x1 : 0) | (s.display_solid ? 0x2 : 0) | (s.display_cull_face ? 0x4 : 0) |
                    (s.display_blend ? 0x8 : 0) | (s.display_texture ? 0x10 : 0) | (s.display_radiator ? 0x20 : 0) |
                    (s.further_switch ? 0 : 0x40);
    write_begin_record(stream, record_radiosity, options);
    write_flags_chunk(stream, 0, flags, options);
    write_int_chunk(stream, 1, s.display_updates, options);
    write_int_chunk(stream, 2, s.sky_light_accuracy, options);
    write_int_chunk(stream, 3, s.source_subdivision_sensitivity, options);
    write_float_chunk(stream, 1, s.convergence, options);
    write_float_chunk(stream, 2, s.initial_mesh_spacing, options);
    write_float_chunk(stream, 3, s.minimum_mesh_spacing, options);
    write_float_chunk(stream, 9, s.direct_radiation_sensitivity, options);
    write_float_chunk(stream, 10, s.indirect_radiation_sensitivity, options);
    write_float_chunk(stream, 6, s.diffuse, options);
    // v is written twice: tag 11 holds v + 1 and tag 14 holds v as it stands. With v = 0.25 the
    // chunks carry 1.25 and then 0.25.
    write_float_chunk(stream, 11, s.value_v + 1.0f, options);
    write_float_chunk(stream, 14, s.value_v, options);
    write_float_chunk(stream, 12, s.further_value, options);
    write_float_chunk(stream, 13, s.scale_value, options);
    write_end_record(stream, record_radiosity, options);
}

void read_radiosity(chunk_reader& reader, radiosity_settings& s)
{
    read_record_members(reader, record_radiosity, [&] {
        if (reader.kind == chunk_flags && reader.tag == 0) {
            int32_t flags = reader.read_int();
            s.display_mesh = (flags & 0x1) != 0;
            s.display_solid = (flags & 0x2) != 0;
            s.display_cull_face = (flags & 0x4) != 0;
            s.display_blend = (flags & 0x8) != 0;
            s.display_texture = (flags & 0x10) != 0;
            s.display_radiator = (flags & 0x20) != 0;
            // The inverse of the writer: a clear 0x40 means the switch is on.
            s.further_switch = (flags & 0x40) == 0;
            return true;
        }
        if (reader.kind == chunk_int) {
            switch (reader.tag) {
            case 1: s.display_updates = reader.read_int(); return true;
            case 2: s.sky_light_accuracy = reader.read_int(); return true;
            case 3: s.source_subdivision_sensitivity = reader.read_int(); return true;
            default: return false;
            }
        }
        if (reader.kind != chunk_float)
            return false;
        // Both forms of v are read as they come; the later one holds.
        switch (reader.tag) {
        case 1: s.convergence = reader.read_float(); return true;
        case 2: s.initial_mesh_spacing = reader.read_float(); return true;
        case 3: s.minimum_mesh_spacing = reader.read_float(); return true;
        case 6: s.diffuse = reader.read_float(); return true;
        case 9: s.direct_radiation_sensitivity = reader.read_float(); return true;
        case 10: s.indirect_radiation_sensitivity = reader.read_float(); return true;
        // Undoes the writer's offset, so 1.25 gives back 0.25. A later tag-14 chunk then replaces
        // the value.
        case 11: s.value_v = reader.read_float() - 1.0f; return true;
        case 12: s.further_value = reader.read_float(); return true;
        case 13: s.scale_value = reader.read_float(); return true;
        case 14: s.value_v = reader.read_float(); return true;
        default: return false;
        }
    });
}
