/*
 * Fills the model's installed hooks at start-up with the higher layers' implementations. Most come
 * from each layer's own install function, called in turn; a few answers are installed directly
 * here. The model sees the active image box only through image_box_state, built here from
 * image_box_class::active(), so it never handles the platform box type. Script recording and
 * saving by path are also answered here, as small lambdas.
 */
#include "shell/install_model_seams.h"

#include "files/background_records.h"
#include "files/document_writer.h"
#include "files/filereference_dialog_class.h"
#include "files/images/image_files.h"
#include "files/shape_records.h"
#include "files/shape_snapshot_reading.h"
#include "files/surface_record.h"
#include "interfaces/interface_factories.h"
#include "interfaces/scene_service_hooks.h"
#include "interfaces/preference_dialogs.h"
#include "platform/image_box_class.h"
#include "platform/offscreen_class.h"
#include "platform/picture_transfer.h"
#include "plugins/plugin_dialog_runner.h"
#include "plugins/plugin_host_seams.h"
#include "platform/tool_window_table.h"
#include "plugins/plugin_menu_entries.h"
#include "render/image_window_class.h"
#include "render/rendering_options_dialog_class.h"
#include "render/start_rendering.h"
#include "shell/command_seams.h"
#include "shell/document_window_hooks.h"
#include "render/mesh_converters.h"
#include "render/surface_evaluation.h"
#include "script/script_edit_recorder.h"
#include "script/script_interface.h"
#include "script/setting_file_reports.h"
#include "shell/shape_clipboard.h"
#include "shell/shell_commands.h"
#include "tools/normal_click_handler_class.h"
#include "toolwindows/area_setting_dialog.h"
#include "toolwindows/camera_window_operations.h"
#include "toolwindows/light_window/light_window.h"
#include "toolwindows/object_info/shape_info_dialogs.h"
#include "tools/tool_selection.h"
#include "toolwindows/motion/motion_window.h"
#include "toolwindows/shortcut_window.h"
#include "toolwindows/surface_window.h"
#include "views/quickrendering_scene_class.h"
#include "views/view_command_seams.h"

namespace {

image_box_state the_active_image_box()
{
    // A default state stands for no active box; the fields below are set only when a box exists.
    image_box_state state;
    image_box_class* box = image_box_class::active();
    if (!box)
        return state;
    state.active = true;
    state.has_picture = box->picture != nullptr;
    // The area counts as fixed when either the area parameter or its source is missing. For
    // example, a box with a parameter but a null source reports fixed.
    state.area_fixed = !box->area_parameter || !box->area_source;
    const auto* picture = dynamic_cast<const offscreen_class*>(box->picture);
    // A picture that is not an offscreen_class, or one without a movie source, reports false.
    state.has_movie_or_file = picture && picture->has_movie_source();
    return state;
}

}  // namespace

void install_model_seams()
{
    install_default_tool();
    install_tool_commands();
    install_preview_scenes();
    install_image_windows();
    install_rendering_commands();
    install_rendering_options();
    install_script_edit_recorder();
    install_setting_file_reports();
    install_shape_clipboard();
    install_image_interface_functions();
    install_scene_creation_commands();
    install_surface_evaluation();
    install_mesh_converters();
    install_shape_record_writer();
    install_shape_snapshot_reader();
    install_surface_record_hooks();
    install_background_record_hooks();
    install_missing_file_prompt();
    install_document_window_hooks();
    install_command_seams();
    install_view_command_seams();
    install_window_hooks();
    install_surface_window_hooks();
    install_motion_window_hooks();
    install_area_setting_dialog();
    install_object_info_dialogs();
    install_plugin_menu_seams();
    install_plugin_host_seams();
    // The image reader is installed directly as load_image_file rather than through a layer's
    // install function.
    read_image_file.install(load_image_file);
    install_plugin_dialog_runner();
    install_preference_dialogs();
    install_camera_window_operations();
    install_light_window_operations();
    install_shortcut_hooks();
    active_image_box_state.install(the_active_image_box);
    record_image_window_command.install([](const char* operation, double value, const char* text) {
        // The scope sets the script mode to record for the duration of the one record call, so
        // image window commands are written to the script.
        script_mode_scope scope(script_mode_record);
        global_script_interface().record(operation, nullptr, nullptr, value, text);
    });
    // A document saved by path (scripts, plug-ins): written whole or not at all.
    save_document_to.install([](figure_class* figure, const char* path) {
        // The save is always made with 0 as its third argument, and the lambda reports true
        // whenever save_document_file returns.
        save_document_file(*figure, path, 0);
        return true;
    });
}
