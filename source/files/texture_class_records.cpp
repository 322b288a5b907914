// Surfaces as record 5, with their mapping layers and, for other readers,
// the parameters of the one surface part that uses them (record 107).
#include <utility>
#include <vector>

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_writer.h"
#include "files/shape_record_common.h"
#include "foundation/errors.h"
#include "foundation/stream_class.h"
#include "geometry/meshes_class.h"
#include "geometry/surface_part.h"
#include "scene/child_range.h"
#include "scene/figure_class.h"
#include "scene/mapping_class.h"
#include "scene/part_class.h"
#include "scene/texture_class.h"

namespace {

// Record 5 is the shapes' record_surface.
enum : int16_t {
    // Layer records come as tag 6 or 124; the reader treats both alike and fills layers in the
    // order they appear.
    record_first_layer = 6,
    // Written only for readers elsewhere; texture_class::read skips it.
    record_grid_info = 107,
    record_layer = 124,
};

// The stored switch bits are not the in-memory ones: each goes by its name.
struct switch_bit {
    // Bit in the stored flags chunk 1.
    int32_t stored;
    // Which in-memory byte holds the bit: switches or switches_2.
    uint8_t texture_class::*field;
    uint8_t mask;
};
// Each entry maps one stored bit to one field and mask; e.g. the in-memory switches bit 0x01 is
// stored as 0x010, and switches_2 bit 0x01 as 0x100.
const switch_bit switch_bits[] = {
    {0x001, &texture_class::switches, 0x02},    // white_key_mask
    {0x002, &texture_class::switches, 0x04},    // black_key_mask
    {0x004, &texture_class::switches, 0x08},    // dont_cast_shadow
    {0x010, &texture_class::switches, 0x01},    // no_shading
    {0x020, &texture_class::switches, 0x20},    // smoother_shading
    {0x040, &texture_class::switches, 0x40},    // dracula
    {0x080, &texture_class::switches, 0x80},    // texture_transformation
    {0x100, &texture_class::switches_2, 0x01},  // mapping_by_parameter
    {0x200, &texture_class::switches, 0x10},    // dont_show_shadow
};

// Float tags and the values they carry, in writing order.
struct float_member {
    int16_t tag;
    float texture_class::*field;
};
// The write order follows this table, not tag order; reading matches by tag, so order does not
// matter there.
const float_member float_members[] = {
    {2, &texture_class::highlight},
    {3, &texture_class::highlight_size},
    {11, &texture_class::highlight_2},
    {12, &texture_class::highlight_size_2},
    {4, &texture_class::roughness},
    {5, &texture_class::reflection},
    {7, &texture_class::transparency},
    {8, &texture_class::refraction},  // stored as the index minus 1
    {9, &texture_class::metallic},
    {10, &texture_class::glow},
    {13, &texture_class::soft_glow},
    {20, &texture_class::back_light},
    {14, &texture_class::pseudo_caustics},
    {15, &texture_class::pseudo_caustics_aberration},
    {17, &texture_class::pseudo_caustics_brightness},
    {18, &texture_class::pseudo_caustics_bump},
    {16, &texture_class::aberration},
};
// Refraction is stored offset by one: an in-memory 1.5 is written as 0.5 and read back as 1.5.
constexpr int16_t refraction_tag = 8;
// Intensity and base colour are not surface members; they travel only through the write and read
// arguments.
constexpr int16_t intensity_tag = 19;
constexpr int16_t base_color_tag = 5;

struct color_member {
    int16_t tag;
    rgb texture_class::*field;
};
// Colour tag 5 is absent because it is base_color_tag.
const color_member color_members[] = {
    {1, &texture_class::specular_color},     {7, &texture_class::specular_color_2},
    {2, &texture_class::reflection_color},   {3, &texture_class::transparency_color},
    {4, &texture_class::metallic_color},     {6, &texture_class::glow_color},
    {8, &texture_class::back_light_color},
};

// The surface parts of the tree that hold the surface, not looking inside
// surface parts.
void find_surface_parts(const shape_class* shape, const texture_class* surface, std::vector<const part_class*>& out)
{
    // Depth-first with an explicit stack; a surface part ends the descent, so parts nested inside
    // one are never collected.
    std::vector<const shape_class*> pending{shape};
    while (!pending.empty()) {
        const shape_class* s = pending.back();
        pending.pop_back();
        if (s->is_surface_part()) {
            if (s->surface.get() == surface)
                out.push_back(as_part(s));
            continue;
        }
        for (shape_class* child : children(s))
            pending.push_back(child);
    }
}

// Writes record 107 only when exactly one surface part of the owning figure uses this surface;
// otherwise it writes nothing.
void write_grid_info_record(stream_class& stream, const texture_class& surface, int32_t options)
{
    figure_class* figure;
    try {
        figure = surface.owning_figure();
    } catch (const zolve_error&) {
        return;  // no shape uses it: no surface part either
    }
    if (!figure->root_part)
        return;
    std::vector<const part_class*> parts;
    find_surface_parts(figure->root_part.get(), &surface, parts);
    // With zero or several parts using the surface, no grid is written.
    if (parts.size() != 1)
        return;
    const part_class& part = *parts.front();
    const bool switched = part.switched != 0;

    bool all_closed = false;
    int32_t line_count = 0, smallest = 0;
    part.surface_line_stats(all_closed, line_count, &smallest, nullptr);
    // Cell counts from line counts, one extra when the direction is closed; e.g. 5 lines on a
    // closed surface give grid_u = 5 + 1 - 1 = 5, on an open one 4.
    int32_t grid_u = line_count + (part.surface_closed ? 1 : 0) - 1;
    int32_t grid_v = smallest + (all_closed ? 1 : 0) - 1;
    // When the part is switched its two directions are exchanged, so the counts are swapped to
    // match.
    if (switched)
        std::swap(grid_u, grid_v);

    meshes_class grid;
    grid.options |= grid_option_parameters;
    tessellate_surface_part(4, &part, nullptr, -1.0f, grid, false);
    // The parameter array is resized to the mesh's rows and columns before the parameters are
    // computed into it.
    if (grid.parameter_rows != grid.rows || grid.parameter_columns != grid.columns)
        grid.set_parameter_size(grid.rows, grid.columns);
    // The mapping_by_parameter bit chooses how the grid parameters are computed.
    grid.compute_grid_parameters((surface.switches_2 & 0x01) != 0);
    int32_t ngrid_u = grid.rows, ngrid_v = grid.columns;
    if (switched)
        std::swap(ngrid_u, ngrid_v);

    write_begin_record(stream, record_grid_info, options);
    write_int_chunk(stream, 1, grid_u, options);
    write_int_chunk(stream, 2, grid_v, options);
    write_int_chunk(stream, 3, ngrid_u, options);
    write_int_chunk(stream, 4, ngrid_v, options);
    // Writes ngrid_u times ngrid_v pairs of floats 1 and 2, row by row; when switched, both the
    // indices and the two coordinates are swapped.
    for (int32_t u = 0; u < ngrid_u; ++u)
        for (int32_t v = 0; v < ngrid_v; ++v) {
            const vec2& p = switched ? grid.parameter(v, u) : grid.parameter(u, v);
            write_float_chunk(stream, 1, switched ? p.y : p.x, options);
            write_float_chunk(stream, 2, switched ? p.x : p.y, options);
        }
    write_end_record(stream, record_grid_info, options);
}

}  // namespace

void texture_class::write(stream_class& stream, const rgb* base_color, float intensity, int32_t options) const
{
    // With write_no_surfaces set, nothing at all is written, not even an empty record.
    if (options & write_no_surfaces)
        return;
    write_begin_record(stream, record_surface, options);
    // Each in-memory bit that is set is translated through the table into the stored flags.
    int32_t stored = 0;
    for (const switch_bit& bit : switch_bits)
        if (this->*bit.field & bit.mask)
            stored |= bit.stored;
    write_flags_chunk(stream, 1, stored, options);
    // Base colour and intensity are written together or not at all.
    if (base_color) {
        write_rgb_chunk(stream, base_color_tag, *base_color, options);
        write_float_chunk(stream, intensity_tag, intensity, options);
    }
    for (const float_member& m : float_members)
        write_float_chunk(stream, m.tag, m.tag == refraction_tag ? this->*m.field - 1.0f : this->*m.field, options);
    for (const color_member& m : color_members)
        write_rgb_chunk(stream, m.tag, this->*m.field, options);
    for (int32_t i = 0; i < layers.count; ++i)
        layers[i].write(stream, i, options);
    if (options & write_grid_info)
        write_grid_info_record(stream, *this, options);
    write_end_record(stream, record_surface, options);
}

void texture_class::read(chunk_reader& reader, rgb* base_color, float* intensity, bool* base_color_present)
{
    *intensity = 1.0f;
    *base_color_present = false;
    // The layer list grows when the stream holds more layers than the surface has, and it is never
    // shrunk; extra layers already present keep their values.
    int32_t next_layer = 0;
    // Loops until next_in_record reports the end of record 5.
    while (!reader.next_in_record(record_surface)) {
        switch (reader.kind) {
        case chunk_flags:
            if (reader.tag == 1) {
                const int32_t stored = reader.read_int();
                // Both bytes are cleared first, so every bit absent from the stored value ends
                // off, including switches_2 bits that have no stored counterpart.
                switches = 0;
                switches_2 = 0;
                for (const switch_bit& bit : switch_bits)
                    if (stored & bit.stored)
                        this->*bit.field |= bit.mask;
            } else {
                reader.skip();
            }
            break;
        case chunk_float: {
            const int16_t tag = reader.tag;
            const float v = reader.read_float();
            // Tag 19 is in no table, so it only sets the intensity that is handed back.
            if (tag == intensity_tag)
                *intensity = v;
            for (const float_member& m : float_members)
                if (m.tag == tag)
                    this->*m.field = tag == refraction_tag ? v + 1.0f : v;
            break;
        }
        case chunk_rgb:
        case chunk_vec3:
        case chunk_old_color: {
            const int16_t tag = reader.tag;
            // Only known tags are read, as rgb whichever of the three kinds the chunk has; a chunk
            // with any other tag is skipped whole.
            bool known = tag == base_color_tag;
            for (const color_member& m : color_members)
                known = known || m.tag == tag;
            if (!known) {
                reader.skip();
                break;
            }
            const rgb color = reader.read_rgb();
            if (tag == base_color_tag) {
                *base_color = color;
                *base_color_present = true;
            }
            for (const color_member& m : color_members)
                if (m.tag == tag)
                    this->*m.field = color;
            break;
        }
        case chunk_begin:
            if (reader.tag == record_layer || reader.tag == record_first_layer) {
                if (next_layer >= layers.count)
                    layers.append_layers(next_layer + 1 - layers.count);
                layers[next_layer++].read(reader);
            } else {
                reader.skip();  // grid info included: nobody reads it back
            }
            break;
        default: reader.skip(); break;
        }
    }
}
