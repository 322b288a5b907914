/*
 * Bridges a shape's surface and record 5. Writing passes straight to texture_class::write. Reading
 * builds a fresh texture_class from the reader and gives it to the shape, and a one-record stream
 * can refill an existing surface in place. install_surface_record_hooks registers the stream
 * writer and reader with the undo hooks, and that writer stores no base colour or intensity.
 */
#include "files/surface_record.h"

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/shape_record_common.h"
#include "scene/shape_class.h"
#include "scene/texture_class.h"
#include "scene/undo/settings_actions.h"

void write_surface_record(stream_class& stream, const texture_class& surface, const rgb* base_color,
                          float intensity, int32_t options)
{
    surface.write(stream, base_color, intensity, options);
}

void read_surface_record(chunk_reader& reader, shape_class& shape)
{
    // A new surface, so the shape's previous surface object is replaced rather than changed; the
    // base colour, intensity and presence flag read here are dropped.
    shared_pointer_template<texture_class> surface(new texture_class());
    rgb base_color;
    float intensity;
    bool present;
    surface->read(reader, &base_color, &intensity, &present);
    shape.surface = surface;
}

void read_surface_stream(stream_class& stream, texture_class& surface)
{
    // Reset comes first, so a stream that does not begin with record 5 leaves the surface at a new
    // surface's values.
    surface.reset();
    chunk_reader reader(&stream);
    reader.read_first_header();
    if (reader.kind != chunk_begin || reader.tag != record_surface)
        return;
    rgb base_color;
    float intensity;
    bool present;
    surface.read(reader, &base_color, &intensity, &present);
}

namespace {

void write_surface_for_undo(stream_class& stream, const texture_class& surface)
{
    // A null base colour means no colour or intensity chunk; options 0 sets neither the
    // no-surfaces nor the grid-info option, so record 5 is always written, without record 107.
    write_surface_record(stream, surface, nullptr, 0.0f, 0);
}

}  // namespace

void install_surface_record_hooks()
{
    surface_record_writer.install(&write_surface_for_undo);
    surface_record_reader.install(&read_surface_stream);
}
