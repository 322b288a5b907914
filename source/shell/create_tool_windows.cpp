/*
 * Runs once, guarded by program_state.tool_windows_created. The plug-in steps are skipped when the
 * program was started for embedding, and the preference reads come last, after each window and the
 * optional control bar exist.
 */
#include "shell/create_tool_windows.h"

#include "files/preference_files.h"
#include "platform/message_class.h"
#include "platform/program_state.h"
#include "platform/tool_window_table.h"
#include "plugins/plugin_registry.h"
#include "plugins/plugin_scanner_class.h"
#include "scene/figure_class.h"
#include "toolwindows/color_list_window.h"
#include "toolwindows/tool_window_creators.h"
#include "tools/tool_box_window.h"
#include "views/browser_window.h"
#include "views/controlbar_window_class.h"

void create_tool_windows(bool with_control_bar)
{
    // The flag is set before any window is made, so a call made while this one is running returns
    // at once.
    if (program_state.tool_windows_created)
        return;
    program_state.tool_windows_created = 1;

    if (!program_state.started_for_embedding) {
        register_plugins();
        // Before the windows and menus that list the components.
        scan_plugin_folders();
    }
    if (figure_class* figure = active_figure())
        figure->open_image_window();
    create_message_window();
    create_tool_box();
    create_background_window();
    create_color_list_window();
    create_color_window();
    create_camera_window();
    create_distant_light_window();
    create_browser_window();
    create_surface_window();
    create_backdrop_window();
    create_correction_window();
    create_ruler_window();
    create_motion_window();
    create_shortcut_window();
    create_skin_window();
    // The bar is made with the first view; a start without one has none.
    if (with_control_bar)
        controlbar_window(nullptr, active_figure());
    preference_storage.read_tool_window_layout();
    preference_storage.read_stored_shortcuts();
}
