#include "shell/create_tool_windows.h"

#include "files/preference_files.h"
#include "platform/program_state.h"
#include "plugins/plugin_registry.h"
#include "scene/figure_class.h"

void create_tool_windows(bool with_control_bar)
{
    if (program_state.tool_windows_created)
        return;
    program_state.tool_windows_created = 1;

    if (!program_state.started_for_embedding)
        register_plugins();
    if (figure_class* figure = active_figure())
        figure->open_image_window();
    (void)with_control_bar;
    apply_tool_window_preferences();
    read_shortcuts();
}
