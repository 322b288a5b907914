/*
 * Writes and reads the background, its two halves and their layers, plus the backdrop, as nested
 * chunk records. It also installs the one-record stream versions as undo hooks. The background
 * record holds two half records, each with a colour and layer_count layer records, and reading
 * walks the same nesting through read_record_members callbacks that take chunks by kind and tag.
 * Layer sizes are written twice, scaled by 0.3 under tags 3 and 4 and unscaled under 5 and 6; the
 * reader keeps whichever arrives last. The stream readers reset their target first, so a stream
 * that does not open with the expected record leaves the object reset.
 */
#include "files/background_records.h"

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_writer.h"
#include "files/images/pict_file.h"
#include "files/picture_record.h"
#include "files/shape_record_common.h"
#include "platform/offscreen_class.h"
#include "scene/background_hemisphere.h"
#include "scene/figure_class.h"
#include "scene/undo/settings_actions.h"

namespace {

// The older sizes were stored times 0.3.
constexpr float older_size_factor = 0.3f;
// Undoes older_size_factor on reading: a size of 2 written as 0.6 under tag 3 reads back as 2.
constexpr double older_size_reading = 3.3333333333333335;

// True for the begin chunk of either form of picture record, current or old.
bool is_picture_record(const chunk_reader& reader)
{
    return reader.kind == chunk_begin && (reader.tag == record_picture || reader.tag == record_old_picture);
}

// Before a background is read: the area and the colour are kept (a record
// need not set them, and layers beyond those stored keep theirs).
void reset_keeping_area(background_layer& layer)
{
    const rectangle area = layer.area;
    const rgb color = layer.color;
    layer.reset();
    layer.area = area;
    layer.color = color;
}

}  // namespace

void write_background(stream_class& stream, const figure_class& figure, int32_t options)
{
    write_begin_record(stream, record_background, options);
    // The order matters, because read_background fills backgrounds[0] and then backgrounds[1] in
    // the order the halves appear.
    write_background_half(stream, figure.backgrounds[0], record_upper_background, options);
    write_background_half(stream, figure.backgrounds[1], record_lower_background, options);
    write_end_record(stream, record_background, options);
}

void write_background_half(stream_class& stream, const background_hemisphere& half, int16_t tag, int32_t options)
{
    write_begin_record(stream, tag, options);
    write_rgb_chunk(stream, 1, half.color, options);
    // Each layer is written with its index as int tag 1, but read_background_layer declines that
    // chunk and places layers by their order alone.
    for (int32_t i = 0; i < background_hemisphere::layer_count; ++i)
        write_background_layer(stream, half.layers[i], i, options);
    write_end_record(stream, tag, options);
}

void write_background_layer(stream_class& stream, const background_layer& layer, int32_t index, int32_t options)
{
    write_begin_record(stream, record_background_layer, options);
    write_int_chunk(stream, 1, index, options);
    write_int_chunk(stream, 2, layer.texture, options);
    write_rgb_chunk(stream, 1, layer.color, options);
    if (layer.image)
        write_picture_record(stream, *layer.image, 1, options);
    write_rect_chunk(stream, 1, layer.area, options);
    write_flags_chunk(stream, 1, layer.flags, options);
    write_float_chunk(stream, 1, layer.mapping, options);
    write_float_chunk(stream, 2, layer.density, options);
    write_float_chunk(stream, 3, layer.size_x * older_size_factor, options);
    write_float_chunk(stream, 4, layer.size_Z * older_size_factor, options);
    write_float_chunk(stream, 5, layer.size_x, options);
    write_float_chunk(stream, 6, layer.size_Z, options);
    write_float_chunk(stream, 7, layer.phase, options);
    write_end_record(stream, record_background_layer, options);
}

void write_backdrop(stream_class& stream, const figure_class& figure, int32_t options)
{
    write_begin_record(stream, record_backdrop, options);
    write_flags_chunk(stream, 0, figure.backdrop_on ? 1 : 0, options);
    if (figure.backdrop_picture)
        write_picture_record(stream, *figure.backdrop_picture, 1, options);
    write_end_record(stream, record_backdrop, options);
}

void read_background(chunk_reader& reader, figure_class& figure)
{
    // This covers every layer of both halves, including those the record will not bring.
    for (background_hemisphere& half : figure.backgrounds)
        for (background_layer& layer : half.layers)
            reset_keeping_area(layer);
    // Counts the halves read so far; a third or later half record is declined.
    int32_t halves = 0;
    read_record_members(reader, record_background, [&] {
        if (reader.kind != chunk_begin || (reader.tag != record_upper_background && reader.tag != record_lower_background))
            return false;
        // The first half found is the upper one, whatever its tag.
        if (halves >= 2)
            return false;
        read_background_half(reader, figure.backgrounds[halves++]);
        return true;
    });
}

void read_background_half(chunk_reader& reader, background_hemisphere& half)
{
    // The half's own begin tag, 21 or 22, is captured before reading starts, because the callbacks
    // see reader.tag change with each chunk.
    const int16_t tag = reader.tag;
    int32_t layers = 0;
    read_record_members(reader, tag, [&] {
        if (reader.kind == chunk_rgb && reader.tag == 1) {
            half.color = reader.read_rgb();
            return true;
        }
        if (reader.kind == chunk_begin && reader.tag == record_background_layer &&
            layers < background_hemisphere::layer_count) {
            read_background_layer(reader, half.layers[layers++]);
            return true;
        }
        return false;
    });
}

void read_background_layer(chunk_reader& reader, background_layer& layer)
{
    // Drops any earlier image and resets the area, so that a record without a rectangle chunk can
    // take its area from the image after reading.
    layer.image.release();
    layer.area = rectangle{0, 0, -1, -1};
    read_record_members(reader, record_background_layer, [&] {
        if (is_picture_record(reader)) {
            layer.image.assign(read_picture_record(reader, false));
            return true;
        }
        // A raw picture chunk is taken only while no image is set. A picture record assigns in
        // either order, so it wins whether it comes before or after the raw chunk.
        if (reader.kind == chunk_picture && reader.tag == 1 && !layer.image) {
            layer.image.assign(read_pict(*reader.stream, reader.size));
            return true;
        }
        // A colour is accepted in either the current chunk kind or the old one.
        if ((reader.kind == chunk_rgb || reader.kind == chunk_old_color) && reader.tag == 1) {
            layer.color = reader.read_rgb();
            return true;
        }
        if (reader.kind == chunk_rectangle && reader.tag == 1) {
            layer.area = reader.read_rectangle();
            return true;
        }
        if (reader.kind == chunk_flags && reader.tag == 1) {
            layer.flags = reader.read_int();
            return true;
        }
        if (reader.kind == chunk_int && reader.tag == 2) {
            layer.texture = reader.read_int();
            return true;
        }
        if (reader.kind != chunk_float)
            return false;
        switch (reader.tag) {
        case 1: layer.mapping = reader.read_float(); return true;
        case 2: layer.density = reader.read_float(); return true;
        // These are the older scaled sizes; tags 5 and 6, which are written after them, overwrite
        // them.
        case 3: layer.size_x = static_cast<float>(reader.read_float() * older_size_reading); return true;
        case 4: layer.size_Z = static_cast<float>(reader.read_float() * older_size_reading); return true;
        case 5: layer.size_x = reader.read_float(); return true;
        case 6: layer.size_Z = reader.read_float(); return true;
        case 7: layer.phase = reader.read_float(); return true;
        default: return false;
        }
    });
    // The area comes from the image bounds shifted to the origin. For example, bounds
    // (10,20)-(110,70) give {0,0,100,50}.
    if (layer.image && layer.area.is_empty()) {
        rectangle bounds = layer.image->bounds();
        layer.area = rectangle{0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top};
    }
}

void read_backdrop(chunk_reader& reader, figure_class& figure)
{
    read_record_members(reader, record_backdrop, [&] {
        if (reader.kind == chunk_flags && reader.tag == 0) {
            // Only bit 0 of the stored flags counts.
            figure.backdrop_on = (reader.read_int() & 1) ? 1 : 0;
            return true;
        }
        // Only while the backdrop has no picture.
        if (is_picture_record(reader) && !figure.backdrop_picture) {
            figure.backdrop_picture.assign(read_picture_record(reader, false));
            // The result is checked before the thumbnail is made.
            if (figure.backdrop_picture)
                figure.backdrop_picture->make_thumbnail();
            return true;
        }
        return false;
    });
}

void read_background_layer_stream(stream_class& stream, background_layer& layer)
{
    layer.reset();
    // This {0,0,0,0} area remains only when the stream does not open with a layer record, because
    // read_background_layer sets its own area on entry.
    layer.area = rectangle{0, 0, 0, 0};
    chunk_reader reader(&stream);
    // Only one header is read; any other leading chunk leaves the reset layer as it is.
    reader.read_first_header();
    if (reader.kind == chunk_begin && reader.tag == record_background_layer)
        read_background_layer(reader, layer);
}

void read_backdrop_stream(stream_class& stream, figure_class& figure)
{
    figure.backdrop_on = 0;
    figure.backdrop_picture.release();
    chunk_reader reader(&stream);
    reader.read_first_header();
    if (reader.kind == chunk_begin && reader.tag == record_backdrop)
        read_backdrop(reader, figure);
}

namespace {

void write_backdrop_for_undo(stream_class& stream, const figure_class& figure)
{
    // Undo records are written with options 0, so no writer option is set.
    write_backdrop(stream, figure, 0);
}

void write_background_entry_for_undo(stream_class& stream, const background_layer& entry, int32_t index)
{
    write_background_layer(stream, entry, index, 0);
}

}  // namespace

void install_background_record_hooks()
{
    // All four hooks are installed together, so undo writes and reads backdrops and background
    // entries in the same record forms as files.
    backdrop_record_writer.install(&write_backdrop_for_undo);
    backdrop_record_reader.install(&read_backdrop_stream);
    background_entry_record_writer.install(&write_background_entry_for_undo);
    background_entry_record_reader.install(&read_background_layer_stream);
}
