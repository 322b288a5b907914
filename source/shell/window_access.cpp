#include "shell/window_access.h"

#include "shell/tool_window_commands.h"

// The tool-window table, the hiding scope, the splash and the message window
// come with the platform's program windows; until then there are none.

ktwindow_class* tool_window(int32_t)
{
    return nullptr;
}

ktwindow_class* control_bar_window()
{
    return nullptr;
}

bool tool_windows_hidden()
{
    return false;
}

void begin_tool_window_hiding() {}
void end_tool_window_hiding(bool) {}
void bring_tool_window_to_front(ktwindow_class*) {}
void show_about_splash() {}
void write_opengl_info(figure_class*) {}
