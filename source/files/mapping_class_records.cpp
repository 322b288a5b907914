// Mapping layers as records 124 (and 6 for a surface's first five layers).
#include <memory>

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_writer.h"
#include "files/images/pict_file.h"
#include "files/picture_record.h"
#include "foundation/stream_class.h"
#include "platform/offscreen_class.h"
#include "scene/mapping_class.h"

namespace {

// Int chunk tags in a layer record. Tags 3 and 9 both carry the projection, and tag 3 is written
// only with the extended option, clamped to at most 3.
enum : int16_t {
    int_index = 1,
    int_texture = 2,
    int_old_projection = 3,
    int_repetition_x = 4,
    int_repetition_y = 5,
    int_pattern_kind = 7,
    int_channel = 8,
    int_projection = 9,
};

// Float chunk tags; write emits them in an order different from their numbers, and read accepts
// them in any order.
enum : int16_t {
    float_weight = 1,
    float_size = 2,
    float_scale = 3,
    float_x_interval = 4,
    float_y_interval = 5,
    float_turbulence = 6,
    float_phase = 7,
};

// Bits of the tag-2 flags chunk, which is kept apart from the layer's tag-1 flags.
constexpr int32_t aux_blur = 0x1;
constexpr int32_t aux_flip = 0x2;

// What a layer record holds, applied only at its end.
struct layer_values {
    int32_t flags = 0;
    int32_t aux_flags = 0;
    int32_t repetition_x = 1;
    int32_t repetition_y = 1;
    float weight = 1.0f;
    float turbulence = 0.5f;
    float size = 0.5f;
    float scale = 1.0f;
    float x_interval = 1.0f;
    float y_interval = 1.0f;
    // There is no default here because read first sets it from the layer's current phase, so a
    // record without a phase chunk keeps that phase.
    float phase;
    rgb color{1.0f, 1.0f, 1.0f};
    // If no rectangle chunk arrives and this default counts as empty, read replaces it with the
    // picture's size.
    rectangle area{0, 0, -1, -1};
    int32_t projection = 0;
    shared_pointer_template<offscreen_class> picture;
};

}  // namespace

// Indices 0 to 4 use tag 6 and all others use tag 124; for example, index 4 gives tag 6 and index
// 5 gives tag 124. The extended option adds the menu index, the clamped old projection and the
// origin.
void mapping_class::write(stream_class& stream, int32_t index, int32_t options) const
{
    const int16_t tag = index < 5 ? 6 : 124;
    write_begin_record(stream, tag, options);
    write_int_chunk(stream, int_index, index, options);
    if (options & write_extended)
        write_int_chunk(stream, int_texture, menu_index(), options);
    write_int_chunk(stream, int_channel, attribute_kind, options);
    write_int_chunk(stream, int_pattern_kind, pattern_kind, options);
    if (options & write_extended)
        write_int_chunk(stream, int_old_projection, std::min(projection(), 3), options);
    write_int_chunk(stream, int_projection, projection(), options);
    write_float_chunk(stream, float_weight, weight, options);
    write_float_chunk(stream, float_turbulence, turbulence, options);
    write_float_chunk(stream, float_size, mapping_size, options);
    write_float_chunk(stream, float_scale, mapping_scale, options);
    write_float_chunk(stream, float_x_interval, x_interval, options);
    write_float_chunk(stream, float_y_interval, y_interval, options);
    write_float_chunk(stream, float_phase, phase, options);
    write_rgb_chunk(stream, 1, mapping_color, options);
    // The PICT copy of option 0x20 (kind 11, tag 1) comes with the PICT writer.
    if (mapping_image)
        write_picture_record(stream, *mapping_image, 1, options);
    write_rect_chunk(stream, 1, area, options);
    write_flags_chunk(stream, 1, flags, options);
    if (options & write_extended)
        write_vec3_chunk(stream, 1, origin(), options);
    write_mat4_chunk(stream, 1, matrix, options);
    // Blur and flip share one tag-2 flags chunk, so adding a bit needs a new aux constant here and
    // in read.
    write_flags_chunk(stream, 2, (blur ? aux_blur : 0) | (flip ? aux_flip : 0), options);
    write_int_chunk(stream, int_repetition_x, repetition_x, options);
    write_int_chunk(stream, int_repetition_y, repetition_y, options);
    write_end_record(stream, tag, options);
}

// The tag comes from the begin chunk, so records 6 and 124 are read alike. Most values collect in
// layer_values and are applied after the loop. The menu kind, pattern kind, channel, origin and
// matrix are applied as their chunks arrive.
void mapping_class::read(chunk_reader& reader)
{
    const int16_t tag = reader.tag;
    layer_values values;
    values.phase = phase;
    while (!reader.next_in_record(tag)) {
        switch (reader.kind) {
        case chunk_begin:
            // Only the first picture, whether a record or the older PICT chunk, is kept; any later
            // one is skipped.
            if ((reader.tag == record_picture || reader.tag == record_old_picture) && !values.picture)
                values.picture.assign(read_picture_record(reader, false));
            else
                reader.skip();
            break;
        case chunk_picture:
            // The older PICT form, taken only while the layer has no picture.
            if (reader.tag == 1 && !values.picture)
                values.picture.assign(read_pict(*reader.stream, reader.size));
            else
                reader.skip();
            break;
        case chunk_int: {
            const int16_t int_tag = reader.tag;
            const int32_t v = reader.read_int();
            switch (int_tag) {
            case int_texture: set_kind_from_menu(v); break;
            case int_pattern_kind:
                // A kind this program does not know is no kind to index by.
                if (v >= 0 && v < pattern_kind_count) {
                    pattern_kind = v;
                    weight = mapping_default_weight(v);
                    turbulence = mapping_default_turbulence(v);
                }
                break;
            // An out-of-range channel is ignored, and the layer keeps its current attribute kind.
            case int_channel:
                if (v >= 0 && v < attribute_kind_count)
                    attribute_kind = v;
                break;
            // Both tags feed one value, so the chunk that comes later in the record wins.
            case int_old_projection:
            case int_projection: values.projection = v; break;
            case int_repetition_x: values.repetition_x = v; break;
            case int_repetition_y: values.repetition_y = v; break;
            default: break;
            }
            break;
        }
        case chunk_float: {
            const int16_t float_tag = reader.tag;
            const float v = reader.read_float();
            switch (float_tag) {
            case float_weight: values.weight = v; break;
            case float_size: values.size = v; break;
            case float_scale: values.scale = v; break;
            case float_x_interval: values.x_interval = v; break;
            case float_y_interval: values.y_interval = v; break;
            case float_turbulence: values.turbulence = v; break;
            case float_phase: values.phase = v; break;
            default: break;
            }
            break;
        }
        case chunk_rgb:
        // The older color chunk kind is read the same way as rgb.
        case chunk_old_color:
            if (reader.tag == 1)
                values.color = reader.read_rgb();
            else
                reader.skip();
            break;
        // The origin is applied immediately through move_to rather than stored until the end.
        case chunk_vec3:
            if (reader.tag == 1)
                move_to(reader.read_vec3());
            else
                reader.skip();
            break;
        case chunk_mat4:
            if (reader.tag == 1)
                matrix = reader.read_mat4();
            else
                reader.skip();
            break;
        case chunk_rectangle:
            if (reader.tag == 1)
                values.area = reader.read_rectangle();
            else
                reader.skip();
            break;
        case chunk_flags:
            if (reader.tag == 1)
                values.flags = reader.read_int();
            else if (reader.tag == 2)
                values.aux_flags = reader.read_int();
            else
                reader.skip();
            break;
        default: reader.skip(); break;
        }
    }

    // The file's area is used only when a picture came with the record; a 64 by 32 picture with an
    // empty area gives a 64 by 32 rectangle from the origin. Without a picture, the layer keeps
    // its area.
    if (values.picture) {
        if (values.area.is_empty())
            values.area = rectangle_from_size(values.picture->width, values.picture->height);
        area = values.area;
    }
    // The projection is stored under the pattern kind in force after this record, which may have
    // been changed by the record itself.
    projections[pattern_kind] = values.projection;
    weight = values.weight;
    turbulence = values.turbulence;
    mapping_size = values.size;
    mapping_scale = values.scale;
    x_interval = values.x_interval;
    y_interval = values.y_interval;
    phase = values.phase;
    mapping_color = values.color;
    // The image is replaced even when the record had none, so a layer read without a picture loses
    // its old one.
    mapping_image = values.picture;
    if (mapping_image)
        mapping_image->make_thumbnail();
    flags = values.flags;
    // The aux bits are decoded in the reverse of how write packs them.
    blur = (values.aux_flags & aux_blur) != 0;
    flip = (values.aux_flags & aux_flip) != 0;
    repetition_x = values.repetition_x;
    repetition_y = values.repetition_y;
}
