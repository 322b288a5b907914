// Any bytes as a stream of the figure's own records (distant lights, fog,
// background, backdrop, corrections, radiosity, animation settings, hot
// spot, rendering settings, image size, resume table, key frames, scene
// information, stored views, rendered image, template pictures, window
// records; and the preference stream's small records: tool windows, main
// window, language, export settings, colour-list files, plug-in dialog
// values), read into one figure after a file head; what was read is written
// back in both forms and read again. The same bytes go through undo's
// one-record surface reader. Malformed input must end in a zolve_error or an
// eof_error, never an overrun, a hang or a huge allocation.
#include <cstddef>
#include <cstdint>

#include "files/animation_settings_records.h"
#include "files/background_records.h"
#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_text_form.h"
#include "files/chunk_writer.h"
#include "files/dialog_value_list.h"
#include "files/dialog_value_records.h"
#include "files/keyframe_records.h"
#include "files/lighting_records.h"
#include "files/picture_record.h"
#include "files/preference_records.h"
#include "files/rendered_image_record.h"
#include "files/rendering_setting_records.h"
#include "files/resume_table_record.h"
#include "files/scene_info_records.h"
#include "files/surface_record.h"
#include "files/template_records.h"
#include "files/view_records.h"
#include "files/window_records.h"
#include "files/xmlstream_class.h"
#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "foundation/vec3.h"
#include "interfaces/dialog_interface.h"
#include "scene/background_hemisphere.h"
#include "scene/figure_class.h"
#include "scene/keyframe_list_class.h"
#include "scene/texture_class.h"
#include "shell/install_model_seams.h"

namespace {

// What the preference records read, beside the figure.
tool_window_state tool_window;
main_window_placement main_window;

// A plug-in dialog with an item of every kind (ids 1 to 11, item 9 holding none).
dialog_interface* every_kind_dialog()
{
    auto* dialog = new dialog_interface(reinterpret_cast<void*>(intptr_t{95}));
    for (int32_t type = property_bool; type <= property_other_string; ++type)
        dialog->append_property(type, "item", type, nullptr);
    return dialog;
}

dialog_interface& dialog()
{
    static dialog_interface* shown = every_kind_dialog();
    return *shown;
}

void read_figure_record(chunk_reader& reader, figure_class& figure)
{
    switch (reader.tag) {
    case record_distant_lights: read_distant_lights(reader, figure); break;
    case record_fog: read_fog(reader, figure); break;
    case record_correction: read_correction(reader, figure.correction); break;
    case record_radiosity: read_radiosity(reader, figure.radiosity); break;
    case record_animation_settings: read_animation_settings(reader, figure.animation_settings); break;
    case record_hot_spot: {
        vec3 hot_spot;
        read_hot_spot(reader, hot_spot);
        break;
    }
    case record_rendering_settings: read_rendering_settings(reader, figure); break;
    case record_rendering_setting: read_current_rendering_setting(reader, figure); break;
    case record_image_size: read_image_size(reader, figure.current_rendering_settings()); break;
    case record_background: read_background(reader, figure); break;
    case record_backdrop: read_backdrop(reader, figure); break;
    case record_resume_table: read_resume_table(reader, figure); break;
    case record_keyframe_list:
        // Key frames only grow: start each input from an empty list.
        figure.keyframes.clear();
        read_keyframe_list(reader, figure.keyframes);
        break;
    case record_scene_info:
    case record_older_scene_info: read_scene_info(reader, figure); break;
    case record_views:
        // The list only grows: start each input from one camera.
        figure.cameras.keep_first();
        read_views(reader, figure);
        break;
    case record_document_preview:
        // Only a figure without image takes one: start each input without.
        figure.rendered_image.release();
        read_rendered_image(reader, figure);
        break;
    case record_templates: read_templates(reader, figure); break;
    case record_image_window_info: read_image_window_info(reader, figure); break;
    case record_main_window_placement: read_main_window_placement(reader, main_window); break;
    case record_language_info: read_language_flag(reader); break;
    case record_export_settings: read_export_settings(reader); break;
    case record_color_list_files: read_colour_list_files(reader); break;
    case record_dialog_values:
        store_dialog_values(reader);
        recall_dialog_values(dialog());
        break;
    default:
        if (is_tool_window_record(reader.tag))
            read_tool_window(reader, tool_window);
        else
            reader.skip();
        break;
    }
}

void read_records(stream_class& stream, figure_class& figure, bool with_head)
{
    chunk_reader reader(&stream);
    try {
        if (with_head)
            reader.read_file_head();
        reader.read_header();
        for (int records = 0; records < 256 && reader.kind != chunk_end_of_stream; ++records) {
            if (reader.kind == chunk_begin)
                read_figure_record(reader, figure);
            else
                reader.skip();
            reader.read_header();
        }
    } catch (const zolve_error&) {
    } catch (const eof_error&) {
    }
}

void write_records(stream_class& stream, figure_class& figure, int32_t options)
{
    write_distant_lights(stream, figure, options);
    write_fog(stream, figure, options);
    write_correction(stream, figure.correction, options);
    write_radiosity(stream, figure.radiosity, options);
    write_animation_settings(stream, figure.animation_settings, options);
    write_rendering_settings(stream, figure, options);
    write_current_rendering_setting(stream, figure, options);
    write_image_size(stream, figure.current_rendering_settings(), options);
    write_background(stream, figure, options);
    write_backdrop(stream, figure, options);
    write_resume_table(stream, figure, options);
    write_keyframe_list(stream, figure, options);
    write_scene_info(stream, figure, options);
    write_views(stream, figure, options | write_extended);
    write_rendered_image(stream, figure, options);
    write_templates(stream, figure, options);
    write_window_records(stream, figure, options);
    write_main_window_placement(stream, main_window, options);
    write_tool_window(stream, tool_window, tool_window.place.visible != 0, options);
    write_language_flag(stream, options);
    write_export_settings(stream, options);
    write_colour_list_files(stream, options);
    write_dialog_values(dialog(), stream, options);
    if (!(options & write_text_mode))
        write_dialog_value_store(stream);
    write_end_of_stream(stream, options);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static figure_class* figure = [] {
        install_model_seams();
        auto* figure = new figure_class();
        // Record 81 then moves a window of an open figure.
        figure->open_image_window();
        return figure;
    }();
    // Kept values grow with every new key: each input starts without.
    dialog_value_store.clear();
    // Pictures stay with the figure from one input to the next, and a large
    // one would be coded twice for every input after it: each starts without.
    figure->rendered_image.release();
    for (auto& picture : figure->template_images)
        picture.release();
    figure->backdrop_picture.release();
    for (background_hemisphere& half : figure->backgrounds)
        for (background_layer& layer : half.layers)
            layer.image.release();
    memory_stream_class input;
    if (size > 0)
        input.write(static_cast<int32_t>(size), data);
    input.seek(0);
    read_records(input, *figure, true);
    try {
        static texture_class surface;
        input.seek(0);
        read_surface_stream(input, surface);
    } catch (const zolve_error&) {
    } catch (const eof_error&) {
    }

    memory_stream_class binary;
    write_records(binary, *figure, 0);
    binary.seek(0);
    read_records(binary, *figure, false);

    memory_stream_class text;
    write_text_stream_begin(text);
    write_records(text, *figure, write_text_mode);
    write_text_stream_end(text);
    text.seek(0);
    xmlstream_class xml(&text);
    read_records(xml, *figure, false);
    return 0;
}
