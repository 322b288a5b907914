/*
 * Keeps the table of tool windows and the control bar, and drives the idle pass of all windows.
 * Refresh requests only set refresh_pending. Each idle tick first refreshes and invalidates every
 * flagged window, then gives each window its idle step, then runs the toolkit, plug-ins, tools and
 * any active mouse tracker. The hooks installed at the end hand the refresh pass and a control hit
 * test to the wider toolkit.
 */
#include "platform/tool_window_table.h"

#include "platform/toolkit_hooks.h"

#include <algorithm>

#include "compat/CWinThread.h"
#include "compat/CWnd.h"
#include "compat/system_metrics.h"
#include "compat/window_attributes.h"
#include "compat/window_placement.h"
#include "compat/window_tree.h"
#include "foundation/list_template.h"
#include "platform/keys.h"
#include "platform/mouse_tracker_class.h"
#include "platform/platform_hooks.h"
#include "platform/process_info_class.h"
#include "platform/window_class.h"
#include "platform/window_hooks.h"

window_class* tool_window_table[tool_window_count] = {};
ktwindow_class* program_controlbar = nullptr;

void delete_tool_windows()
{
    for (window_class*& entry : tool_window_table) {
        window_class* window = entry;
        // Cleared before the delete, so the table never points at a window that is being
        // destroyed.
        entry = nullptr;
        delete window;
    }
    ktwindow_class* bar = program_controlbar;
    program_controlbar = nullptr;
    delete bar;
}

void forget_tool_window(window_class* window)
{
    for (window_class*& entry : tool_window_table)
        if (entry == window)
            entry = nullptr;
    if (program_controlbar == window)
        program_controlbar = nullptr;
}

void refresh_flagged_windows()
{
    list_template<ktwindow_class*>& windows = window_list();
    // A refresh may make or delete windows: each is looked up again by index.
    for (int32_t i = 0; i < windows.count; ++i) {
        ktwindow_class* window = windows.unchecked(i);
        if (!window->refresh_pending)
            continue;
        // Cleared before refresh(), so a refresh that flags the window again leaves it flagged for
        // the next pass.
        window->refresh_pending = 0;
        window->refresh();
        // Invalidated only when the same window still sits at this index.
        if (i < windows.count && windows.unchecked(i) == window)
            window->invalidate_all();
    }
}

void refresh_all_windows()
{
    for (int32_t i = 0; i < tool_window_count; ++i) {
        if (i == 12 || i == shortcut_entry || i == 15 || !tool_window_table[i])
            continue;
        // Only a flag: the work happens in the next refresh_flagged_windows, which each idle tick
        // runs first.
        tool_window_table[i]->refresh_pending = 1;
        if (i == browser_entry)
            mark_browser_for_refresh();
    }
    if (program_controlbar)
        program_controlbar->refresh_pending = 1;
    refresh_figure_windows();
}

void skin_window_selection_changed()
{
    if (window_class* skin = tool_window_table[skin_entry])
        skin->selection_changed();
}

void flag_tool_window(int32_t entry)
{
    // Out-of-range and empty entries are ignored.
    if (entry >= 0 && entry < tool_window_count && tool_window_table[entry])
        tool_window_table[entry]->refresh_pending = 1;
}

void flag_control_bar()
{
    if (program_controlbar)
        program_controlbar->refresh_pending = 1;
}

void window_idle_tick(uint32_t tick)
{
    refresh_flagged_windows();
    // An idle step may delete its own window (the splash does) or others:
    // the steps run over a copy, skipping windows that are gone meanwhile.
    list_template<ktwindow_class*>& windows = window_list();
    constexpr int32_t room = 64;
    ktwindow_class* inline_copy[room];
    list_template<ktwindow_class*> heap_copy;
    ktwindow_class** copy = inline_copy;
    // Windows added during the pass wait for the next tick, since the count is taken here.
    const int32_t count = windows.count;
    if (count > room) {
        heap_copy.assign(windows);
        copy = heap_copy.data();
    } else {
        for (int32_t i = 0; i < count; ++i)
            inline_copy[i] = windows.unchecked(i);
    }
    for (int32_t i = 0; i < count; ++i) {
        ktwindow_class* window = copy[i];
        // The index check avoids the contains search in the usual case where nothing has moved.
        if (i < windows.count && windows.unchecked(i) == window)
            window->idle();
        else if (windows.contains(window))
            window->idle();
    }
    toolkit_idle_step();
    plugin_idle();
    tool_idle(modifier_bits());
    if (mouse_tracker_class* tracker = active_tracker_holder::get()) {
        tracker->now = tick;
        tracker->tick_step();
    }
}

void install_window_hooks()
{
    install_toolkit_hooks();
    refresh_pass.install(refresh_flagged_windows);
    install_layout_recording();
    control_at_point.install([](ktwindow_class* window, point at) {
        auto* with_controls = dynamic_cast<window_class*>(window);
        // True only for a window_class with a control at the point; other windows count as having
        // none.
        return with_controls && with_controls->control_at(at) != nullptr;
    });
}
