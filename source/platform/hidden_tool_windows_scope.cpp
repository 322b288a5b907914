/*
 * Hides, for the life of a scope object, each visible window carrying window_hidden_with_tools,
 * and remembers them in the order they were hidden. The destructor shows and activates them again
 * in that same order, unless show_again was cleared. current_hidden_tool_windows holds one scope
 * on the heap; the two free functions delete it, and the first of them clears show_again before
 * deleting.
 */
#include "platform/hidden_tool_windows_scope.h"

#include "compat/window_tree.h"
#include "platform/ktwindow_class.h"
#include "platform/tool_window_table.h"
#include "platform/window_class.h"

hidden_tool_windows_scope* current_hidden_tool_windows = nullptr;

hidden_tool_windows_scope::hidden_tool_windows_scope(bool active)
{
    if (!active)
        return;
    ktwindow_class* tool_box = tool_window_table[tool_box_entry];
    if (!tool_box || !tool_box->has_host_window())
        return;
    // Walks the windows at the tool box host's level, from the last in z-order back to the first.
    for (HWND at = GetWindow(tool_box->host_window(), GW_HWNDLAST); at; at = GetWindow(at, GW_HWNDPREV)) {
        ktwindow_class* window = window_of_host(at);
        if (window && window->is_visible() && (window->flags & window_hidden_with_tools)) {
            window->hide();
            remembered.append(window);
        }
    }
}

hidden_tool_windows_scope::~hidden_tool_windows_scope()
{
    // Clears the global pointer when this scope is deleted directly, so that it never points at a
    // dead scope.
    if (current_hidden_tool_windows == this)
        current_hidden_tool_windows = nullptr;
    if (!show_again)
        return;
    for (ktwindow_class* window : remembered) {
        window->show();
        window->activate_top_level();
    }
}

void drop_current_hidden_tool_windows()
{
    if (!current_hidden_tool_windows)
        return;
    current_hidden_tool_windows->show_again = 0;
    delete current_hidden_tool_windows;
    current_hidden_tool_windows = nullptr;
}

void end_current_hidden_tool_windows()
{
    delete current_hidden_tool_windows;
    current_hidden_tool_windows = nullptr;
}
