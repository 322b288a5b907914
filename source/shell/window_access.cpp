#include "shell/window_access.h"

#include "platform/hidden_tool_windows_scope.h"
#include "platform/tool_window_table.h"
#include "platform/window_class.h"
#include "shell/tool_window_commands.h"

ktwindow_class* tool_window(int32_t entry)
{
    if (entry < 0 || entry >= tool_window_count)
        return nullptr;
    return tool_window_table[entry];
}

ktwindow_class* control_bar_window()
{
    return controlbar_window;
}

bool tool_windows_hidden()
{
    return current_hidden_tool_windows != nullptr;
}

void begin_tool_window_hiding()
{
    if (!current_hidden_tool_windows)
        current_hidden_tool_windows = new hidden_tool_windows_scope(true);
}

void end_tool_window_hiding(bool show_again)
{
    if (show_again)
        end_current_hidden_tool_windows();
    else
        drop_current_hidden_tool_windows();
}
void bring_tool_window_to_front(ktwindow_class*) {}
void show_about_splash() {}
void write_opengl_info(figure_class*) {}
