/*
 * Gives the commands their access to the program's windows: the tool-window table with its index
 * checked, the control bar, the single current hiding scope, z-order and the splash. It also
 * writes the modelling window's OpenGL facts to the message window.
 */
#include "shell/window_access.h"

#include "compat/window_placement.h"
#include "platform/hidden_tool_windows_scope.h"
#include "platform/splash_window_class.h"
#include "platform/message_class.h"
#include "platform/tool_window_table.h"
#include "platform/window_class.h"
#include "scene/figure_class.h"
#include "shell/tool_window_commands.h"
#include "views/view_commands.h"

ktwindow_class* tool_window(int32_t entry)
{
    // An entry outside the table gives null instead of reading past it.
    if (entry < 0 || entry >= tool_window_count)
        return nullptr;
    return tool_window_table[entry];
}

ktwindow_class* control_bar_window()
{
    return program_controlbar;
}

bool tool_windows_hidden()
{
    return current_hidden_tool_windows != nullptr;
}

void begin_tool_window_hiding()
{
    // A second Show/Hide while hiding is already in force does not start a second scope.
    if (!current_hidden_tool_windows)
        current_hidden_tool_windows = new hidden_tool_windows_scope(true);
}

void end_tool_window_hiding(bool show_again)
{
    // The hiding scope is ended or dropped through the table's own functions, which also clear
    // current_hidden_tool_windows.
    if (show_again)
        end_current_hidden_tool_windows();
    else
        drop_current_hidden_tool_windows();
}

void bring_tool_window_to_front(ktwindow_class* window)
{
    // A window with no host window is left in place. The flags keep the window's position, size
    // and focus while raising it.
    if (window->has_host_window())
        SetWindowPos(window->host_window(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void show_about_splash()
{
    show_splash_until_closed();
}

void write_opengl_info(figure_class* figure)
{
    // A figure without a modelling window writes nothing.
    ktwindow_class* window = modelling_window_of(figure);
    if (!window)
        return;
    message_stream << "Accelerated : " << (window->not_accelerated ? "No" : "Yes") << message_new_line;
    message_stream << "Backing Store : " << (window->copy_swap ? "Yes" : "No") << message_new_line;
    message_stream << "Depth Size : " << window->depth_bits << message_new_line;
}
