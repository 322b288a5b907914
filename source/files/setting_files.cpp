// Camera files and the other files of one setting.

#include "files/setting_files.h"

#include <utility>

#include "files/background_records.h"
#include "files/camera_record.h"
#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/lighting_records.h"
#include "files/view_records.h"
#include "foundation/errors.h"
#include "scene/shape_class.h"
#include "scene/shape_edits.h"
#include "scene/texture_class.h"
#include "files/shape_record_common.h"
#include "foundation/safe_save_class.h"
#include "scene/background_hemisphere.h"
#include "scene/camera_class.h"
#include "scene/current_camera.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/plugin_attribute_entry.h"
#include "scene/stored_camera.h"

namespace {

// The first head of a file of one setting: true when it begins that record.
bool first_record_is(chunk_reader& reader, int16_t tag)
{
    // After the head is read, the caller can still look at kind and tag when the answer is false.
    // read_camera_file does this to look for the views record.
    reader.read_first_header();
    return reader.kind == chunk_begin && reader.tag == tag;
}

// Older camera files hold the views record: its first flat camera, in the
// figure's units, is the file's.
bool read_first_stored_camera(chunk_reader& reader, const figure_class& figure, camera_class& camera)
{
    // Walks the members of the views record until its end. The first stored camera is converted
    // with the figure's units and taken, and every other member is skipped whole.
    while (!reader.next_in_record(record_views)) {
        if (reader.kind == chunk_begin && reader.tag == record_stored_camera) {
            stored_camera stored;
            read_stored_camera(reader, stored);
            camera.assign(camera_class::from_stored(stored, &figure));
            return true;
        }
        reader.skip();
    }
    return false;
}

// What a distant-light file may change: the lights with their plug-in
// attributes (copies of their data), the sky light and the fog.
class distant_light_state {
public:
    // Copies the lights, the sky light and the fog by value. Each plug-in attribute entry is
    // duplicated, so this snapshot owns its own attribute data.
    explicit distant_light_state(figure_class& figure)
        : figure_(figure), lights_(figure.distant_lights), sky_light_(figure.sky_light),
          fog_color_(figure.fog_color), fog_(figure.fog)
    {
        for (int32_t i = 0; i < figure_class::distant_light_count; ++i)
            for (const plugin_attribute_entry& entry : figure.distant_light_attributes[i])
                attributes_[i].append(entry.duplicate());
    }
    // Frees whatever lists attributes_ holds at that point: the duplicates when the read
    // succeeded, or the lists read from the file once put_back has swapped them in.
    ~distant_light_state()
    {
        for (list_template<plugin_attribute_entry>& list : attributes_)
            free_entries(list);
    }
    distant_light_state(const distant_light_state&) = delete;
    distant_light_state& operator=(const distant_light_state&) = delete;

    // Restores the figure from the snapshot. The swap hands the figure's partly read attribute
    // lists to this object, and its destructor then frees them.
    void put_back()
    {
        figure_.distant_lights = lights_;
        figure_.sky_light = sky_light_;
        figure_.fog_color = fog_color_;
        figure_.fog = fog_;
        for (int32_t i = 0; i < figure_class::distant_light_count; ++i)
            std::swap(figure_.distant_light_attributes[i], attributes_[i]);  // the read ones go with this
    }

private:
    static void free_entries(list_template<plugin_attribute_entry>& list)
    {
        for (plugin_attribute_entry& entry : list)
            entry.free();
        list.clear();
    }

    figure_class& figure_;
    list_template<distant_light_record> lights_;
    sky_light_record sky_light_;
    rgb fog_color_;
    float fog_;
    list_template<plugin_attribute_entry> attributes_[figure_class::distant_light_count];
};

}  // namespace

void write_camera_file(figure_class& figure, stream_class& stream, int32_t options)
{
    write_camera_file(figure, current_camera(figure), stream, options);
}

void write_camera_file(const figure_class& figure, const camera_class& source, stream_class& stream,
                       int32_t options)
{
    camera_class camera(source);
    // Scaling a copy leaves the figure's camera untouched. For example, with 10 units per
    // millimetre a length of 5 is written as 50.
    camera.scale(float(figure.units_per_millimetre()));
    write_camera_record(stream, camera, options);
}

bool read_camera_file(figure_class& figure, stream_class& stream)
{
    return read_camera_file(figure, stream, current_camera(figure));
}

bool read_camera_file(const figure_class& figure, stream_class& stream, camera_class& target)
{
    chunk_reader reader(&stream);
    camera_class camera;
    // In the else branch, kind and tag still hold the first head. A views record at the start is
    // searched for a stored camera, and any other first record returns false.
    if (first_record_is(reader, record_camera))
        read_camera_record(reader, camera);
    else if (reader.kind != chunk_begin || reader.tag != record_views ||
             !read_first_stored_camera(reader, figure, camera))
        return false;
    // This undoes the write's scaling: with 10 units per millimetre a stored 50 becomes 5. target
    // is assigned only here, so a false answer leaves it unchanged.
    camera.scale(float(1.0 / figure.units_per_millimetre()));
    target.assign(camera);
    return true;
}

void write_background_file(figure_class& figure, stream_class& stream, int32_t options)
{
    write_background(stream, figure, options);
}

bool read_background_file(figure_class& figure, stream_class& stream)
{
    chunk_reader reader(&stream);
    if (!first_record_is(reader, record_background))
        return false;
    // A file that breaks off leaves the background as it was.
    const background_hemisphere kept[2] = {figure.backgrounds[0], figure.backgrounds[1]};
    // Both hemispheres are put back before rethrowing, so the caller still sees the error.
    try {
        read_background(reader, figure);
    } catch (...) {
        figure.backgrounds[0] = kept[0];
        figure.backgrounds[1] = kept[1];
        throw;
    }
    return true;
}

void write_distant_light_file(figure_class& figure, stream_class& stream, int32_t options)
{
    write_distant_lights(stream, figure, options);
    write_fog(stream, figure, options);
}

void read_distant_light_file(figure_class& figure, stream_class& stream)
{
    chunk_reader reader(&stream);
    // The file holds no end chunk: its end, met at a chunk head, ends the records.
    auto next_head = [&reader](bool first) {
        // Reading past the end throws eof_error, which becomes false here. Any other error still
        // propagates to the caller.
        try {
            first ? reader.read_first_header() : reader.read_header();
            return true;
        } catch (const eof_error&) {
            return false;
        }
    };
    // An empty file ends before its first head and changes nothing.
    if (!next_head(true))
        return;
    // A file that breaks off inside a record leaves the lights and the fog as they were.
    distant_light_state kept(figure);
    try {
        // Records may come in any order. Distant-light and fog records go to their readers as they
        // are met, and every other record is skipped whole.
        while (reader.kind != chunk_end_of_stream) {
            if (reader.kind == chunk_begin && reader.tag == record_distant_lights)
                read_distant_lights(reader, figure);
            else if (reader.kind == chunk_begin && reader.tag == record_fog)
                read_fog(reader, figure);
            else
                reader.skip();
            if (!next_head(false))
                break;
        }
    } catch (...) {
        kept.put_back();
        throw;
    }
}

void write_correction_file(figure_class& figure, stream_class& stream, int32_t options)
{
    write_correction(stream, figure.correction, options);
}

bool read_correction_file(figure_class& figure, stream_class& stream)
{
    chunk_reader reader(&stream);
    if (!first_record_is(reader, record_correction))
        return false;
    // Into a copy: a file that breaks off leaves the correction as it was.
    color_correction correction = figure.correction;
    // Until read_correction returns, figure.correction has not been touched.
    read_correction(reader, correction);
    figure.correction = correction;
    return true;
}

void write_surface_file(figure_class& figure, stream_class& stream, int32_t options)
{
    shape_class* shape = figure.first_selected();
    if (!shape || !shape->surface)
        return;
    // The pointer is set only when the shape has its own base colour. Null tells the surface
    // writer there is none.
    const rgb* color = shape->own_base_color ? &shape->base_color : nullptr;
    shape->surface->write(stream, color, base_color_value(shape), options);
}

texture_class* read_surface_file(stream_class& stream, rgb& base_color, bool& has_base_color,
                                 float* base_color_value)
{
    has_base_color = false;
    chunk_reader reader(&stream);
    if (!first_record_is(reader, record_surface))
        return nullptr;
    // The shared pointer owns the new texture while read may throw. detach hands it to the caller
    // only after the read has returned.
    shared_pointer_template<texture_class> surface(new texture_class());
    // Stays 1.0 when the record holds no intensity value.
    float intensity = 1.0f;
    surface->read(reader, &base_color, &intensity, &has_base_color);
    if (base_color_value)
        *base_color_value = intensity;
    return surface.detach();
}

void save_camera_file(figure_class& figure, const char* path, int32_t options)
{
    // commit runs only after the whole camera has been written, so a failed write leaves the
    // previous file at path.
    safe_save_class save(path);
    write_camera_file(figure, save.stream(), options);
    save.commit();
}
