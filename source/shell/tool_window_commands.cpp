/*
 * Handles the View menu's window commands and Help > About, and answers the menu state's questions
 * about those windows. A View item's id maps to a tool-window table entry, and tool_window() turns
 * that entry into a window. Toggling a window also records a matching show operation in the script
 * interface through show_operations, which is indexed by the same entry. Show/Hide works through
 * the hiding scope in window_access.
 */
#include "shell/tool_window_commands.h"

#include "platform/ktwindow_class.h"
#include "platform/tool_window_table.h"
#include "render/render_commands.h"
#include "resources/command_ids.h"
#include "scene/figure_class.h"
#include "script/script_interface.h"
#include "shell/dispatch_command.h"
#include "shell/window_access.h"

namespace {

// The tool-window table entry a View item shows; -1 for none.
int32_t table_entry_of(uint16_t id)
{
    // Entries 10, 12, 14 and 15 are not reached by any View item here.
    switch (id) {
    case command_tool_box:
    case 32796: return 0;  // Tool Box
    case command_view_camera: return 6;
    case command_distant_light: return 7;
    case command_color: return 1;
    case command_color_list: return 2;
    case command_background: return 3;
    case command_surface: return 4;
    case command_browser: return 5;
    case command_correction: return 8;
    case command_backdrop: return 11;
    case command_ruler: return 9;
    case command_shortcut: return 13;
    case command_skin: return 16;
    case command_motion: return 17;
    default: return -1;
    }
}

// The control bar is not in the tool-window table, so it is checked before the table lookup.
ktwindow_class* window_of_item(uint16_t id)
{
    if (id == command_control_bar)
        return control_bar_window();
    int32_t entry = table_entry_of(id);
    // A table entry whose window is not yet made also gives null.
    return entry >= 0 ? tool_window(entry) : nullptr;
}

// The script interface's show-window operation of each table entry.
const char* const show_operations[tool_window_count] = {
    "show_tool_box", "show_color",    "show_color_list", "show_background", "show_surface", "show_browser",
    "show_camera",   "show_distant_light", "show_correction", "show_ruler", "show_message", "show_backdrop",
    nullptr,         "show_shortcut", nullptr,           nullptr,           "show_skin",    "show_motion"};

// The image window is opened first. It is then toggled in record mode, and the state it ends in is
// recorded.
void toggle_image_window_of(figure_class* figure)
{
    figure->open_image_window();
    script_mode_scope scope(script_mode_record);
    bool shown = toggle_image_window(figure);
    global_script_interface().record("show_image_window", nullptr, nullptr, shown);
}

// Ending the hiding from the menu shows the hidden windows again, unlike showing a single window.
void show_hide_tool_windows()
{
    if (tool_windows_hidden())
        end_tool_window_hiding(true);
    else
        begin_tool_window_hiding();
}

}  // namespace

bool is_tool_window_command(uint16_t id)
{
    // The second id that table_entry_of maps to entry 0 is not claimed here, although
    // tool_window_command would toggle entry 0 for it.
    return id == command_image_window || id == command_control_bar || id == command_show_hide ||
           id == command_about_zolve || (id != 32796 && table_entry_of(id) >= 0);
}

void tool_window_command(uint16_t id)
{
    switch (id) {
    case command_image_window:
        // Without an active figure the command does nothing.
        if (figure_class* figure = active_figure())
            toggle_image_window_of(figure);
        return;
    case command_show_hide: show_hide_tool_windows(); return;
    case command_about_zolve: show_about_splash(); return;
    default:
        // Ids that reach no window, or a window not yet made, fall through with no effect.
        if (ktwindow_class* window = window_of_item(id))
            toggle_tool_window(window);
        return;
    }
}

bool tool_window_shown(uint16_t id)
{
    ktwindow_class* window = window_of_item(id);
    return window && window->is_visible();
}

bool any_tool_window_shown(const figure_class* figure)
{
    // Every table entry is checked. The image window counts only when a figure is given.
    for (int32_t entry = 0; entry < tool_window_count; ++entry)
        if (ktwindow_class* window = tool_window(entry); window && window->is_visible())
            return true;
    ktwindow_class* bar = control_bar_window();
    return (bar && bar->is_visible()) || (figure && image_window_shown(figure));
}

bool image_window_shown(const figure_class* figure)
{
    // Visibility is asked only once the figure has an image window.
    return figure->image_window && image_window_visible(figure);
}

void flag_surface_window()
{
    // Entry 4 is the window that command_surface and "show_surface" map to.
    if (ktwindow_class* surface = tool_window(4))
        surface->refresh_pending = 1;
}

void toggle_tool_window(ktwindow_class* window)
{
    // Hiding a window leaves any current Show/Hide hiding as it is.
    if (window->is_visible()) {
        window->hide();
        record_window_visibility(window, false);
        return;
    }
    // Showing one window ends the hiding without bringing the others back.
    if (tool_windows_hidden())
        end_tool_window_hiding(false);
    window->show();
    // The window is raised above the others without being activated.
    bring_tool_window_to_front(window);
    record_window_visibility(window, true);
}

bool record_window_visibility(ktwindow_class* window, bool shown)
{
    const char* operation = nullptr;
    if (window == control_bar_window()) {
        operation = "show_control_bar";
    } else {
        // The loop runs through every entry without stopping, so the last entry holding the window
        // supplies the operation.
        for (int32_t entry = 0; entry < tool_window_count; ++entry)
            if (tool_window(entry) == window)
                operation = show_operations[entry];
    }
    // Entries with a null operation (12, 14, 15) and unknown windows are not recorded.
    if (!operation)
        return false;
    script_mode_scope scope(script_mode_record);
    global_script_interface().record(operation, nullptr, nullptr, shown);
    return true;
}
