/*
 * Maps tool-window record tags to the tool windows and back, and reads and writes one placement
 * record per window. layout_rows gives each record's tool_window_table entry and says whether its
 * position and its size are restored; the control bar is handled separately through
 * program_controlbar. Reading fills a state preset from the window's current place, then moves,
 * sizes and shows the window. While the start-up hiding lasts, showing is deferred onto
 * current_hidden_tool_windows. Writing keeps a list of windows already written, so each window
 * gets only one record.
 */
#include "files/preferences/tool_window_layout.h"

#include <algorithm>
#include <vector>

#include "compat/window_tree.h"
#include "files/chunk_reader.h"
#include "files/window_records.h"
#include "platform/hidden_tool_windows_scope.h"
#include "platform/ktwindow_class.h"
#include "platform/rect_on_display.h"
#include "platform/tool_window_table.h"
#include "platform/window_class.h"

namespace {

struct layout_row {
    int16_t tag;
    // The table slot may be null when that window does not exist, which every user of it checks.
    int32_t entry;  // in the tool-window table
    // move restores the stored position; size also restores the stored client size.
    bool move;
    bool size;
};

constexpr layout_row layout_rows[] = {
    {record_tool_box_window, tool_box_entry, true, false},
    {record_color_window, colour_entry, true, false},
    {record_background_window, background_entry, true, false},
    {record_surface_window, surface_entry, true, false},
    {record_scene_browser_window, browser_entry, true, true},
    {record_camera_window, camera_entry, true, false},
    {record_distant_light_window, distant_light_entry, true, false},
    {record_color_list_window, colour_list_entry, true, true},
    {record_ruler_window, ruler_entry, true, true},
    {record_correction_window, correction_entry, true, false},
    {record_message_window, message_entry, true, true},
    {record_backdrop_window, backdrop_entry, true, false},
    {record_shortcut_window, shortcut_entry, true, false},
    {record_skin_window, skin_entry, true, true},
    {record_motion_window, motion_entry, true, true},
};

const layout_row* row_of(int16_t tag)
{
    for (const layout_row& row : layout_rows)
        if (row.tag == tag)
            return &row;
    return nullptr;
}

// The client area's top-left corner on the screen.
point client_corner(const ktwindow_class& window)
{
    // The screen point of the scroll origin. It is used as the read default and the written
    // position alike.
    return window.content_to_screen(window.scroll_origin());
}

window_place place_of(const ktwindow_class& window)
{
    const rectangle client = window.client_rect();
    window_place place;
    place.position = client_corner(window);
    place.size = point{client.width(), client.height()};
    place.visible = window.is_visible() ? 1 : 0;
    return place;
}

void show_when_start_ends(ktwindow_class* window)
{
    // The start's hiding already ended (or never began): shown now.
    if (!current_hidden_tool_windows) {
        window->show();
        return;
    }
    list_template<ktwindow_class*>& list = current_hidden_tool_windows->remembered;
    // A window already remembered is not appended a second time.
    for (ktwindow_class* listed : list)
        if (listed == window)
            return;
    list.append(window);
}

}  // namespace

ktwindow_class* tool_window_of_record(int16_t tag)
{
    if (tag == record_controlbar_window)
        return program_controlbar;
    const layout_row* row = row_of(tag);
    return row ? tool_window_table[row->entry] : nullptr;
}

int16_t record_of_tool_window(const ktwindow_class* window)
{
    if (!window)
        return 0;
    if (window == program_controlbar)
        return record_controlbar_window;
    for (const layout_row& row : layout_rows)
        if (tool_window_table[row.entry] == window)
            return row.tag;
    return 0;
}

void read_tool_window_record(chunk_reader& reader, bool apply)
{
    const int16_t tag = reader.tag;
    ktwindow_class* window = tool_window_of_record(tag);
    if (!window) {
        reader.skip();
        return;
    }
    const bool bar = tag == record_controlbar_window;
    tool_window_state state;
    // Defaults for members the record lacks are the current position, a size of 0 (which disables
    // resizing) and visible, except for the control bar.
    state.place.position = client_corner(*window);
    state.place.size = point{0, 0};
    state.place.visible = bar ? 0 : 1;
    read_tool_window(reader, state);
    if (!apply)
        return;

    const point at = state.place.position;
    const point size = state.place.size;
    const layout_row* row = row_of(tag);
    if (row && row->move) {
        // The stored width counts only when sizing applies and both stored sides are positive;
        // otherwise the current client width is used.
        const bool stored_width = row->size && size.x > 0 && size.y > 0;
        const int32_t right = at.x + (stored_width ? size.x : window->client_rect().width());
        // Moves the window only if a thin band 5 to 10 pixels above the stored corner, inset by 16
        // at each side, lies on a display. For example, at (100, 200) with width 300 this tests
        // {116, 190, 384, 195}.
        if (rect_on_display(rectangle{at.x + 16, at.y - 10, right - 16, at.y - 5}))
            window->move_client_to(at.x, at.y);
    }
    // Sides of 16 or less are ignored, so the default size of 0 leaves the window's size as it is.
    if (row && row->size && size.x > 16 && size.y > 16)
        window->set_client_size(size.x, size.y, 0);

    // The control bar is shown or hidden at once. Other windows are never hidden here; they are
    // only shown, and through the deferral.
    if (bar) {
        if (state.place.visible)
            window->show();
        else
            window->hide();
    } else if (state.place.visible) {
        show_when_start_ends(window);
    }
}

void write_tool_window_layout(stream_class& stream, int32_t options)
{
    std::vector<ktwindow_class*> written;
    auto write = [&](ktwindow_class* window, bool shown) {
        const int16_t tag = record_of_tool_window(window);
        if (tag == 0 || std::find(written.begin(), written.end(), window) != written.end())
            return;
        write_window_record(stream, place_of(*window), tag, shown, options);
        written.push_back(window);
    };
    // Windows waiting for the start-up hiding to end are written first and as shown, whatever
    // their current visibility.
    if (current_hidden_tool_windows)
        for (ktwindow_class* window : current_hidden_tool_windows->remembered)
            write(window, true);

    // The others from the bottom of the z-order up; windows outside it (no
    // platform window of their own) after them, in table order.
    ktwindow_class* any = program_controlbar;
    // any ends up as the last existing table window, or the control bar if there is none. Its host
    // window's siblings give the z-order walk.
    for (const layout_row& row : layout_rows)
        if (tool_window_table[row.entry])
            any = tool_window_table[row.entry];
    if (any && any->has_host_window()) {
        // GW_HWNDLAST starts at the bottom of the z-order and GW_HWNDPREV walks upward, so lower
        // windows are written first.
        for (HWND at = GetWindow(any->host_window(), GW_HWNDLAST); at; at = GetWindow(at, GW_HWNDPREV)) {
            ktwindow_class* window = window_of_host(at);
            if (window && record_of_tool_window(window) != 0)
                write(window, window->is_visible());
        }
    }
    // Catches table windows the z-order walk did not meet; those already written are skipped by
    // write.
    for (const layout_row& row : layout_rows)
        if (ktwindow_class* window = tool_window_table[row.entry])
            write(window, window->is_visible());
    if (program_controlbar)
        write(program_controlbar, program_controlbar->is_visible());
}
