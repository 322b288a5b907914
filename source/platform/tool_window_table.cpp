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
        window->refresh_pending = 0;
        window->refresh();
        if (i < windows.count && windows.unchecked(i) == window)
            window->invalidate_all();
    }
}

void refresh_all_windows()
{
    for (int32_t i = 0; i < tool_window_count; ++i) {
        if (i == 12 || i == shortcut_entry || i == 15 || !tool_window_table[i])
            continue;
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
    if (entry >= 0 && entry < tool_window_count && tool_window_table[entry])
        tool_window_table[entry]->refresh_pending = 1;
}

void flag_control_bar()
{
    if (program_controlbar)
        program_controlbar->refresh_pending = 1;
}

void place_tool_window(window_class* window)
{
    // 16 pixels down from the top of the main frame when it is on the screen
    // (else of the screen), below its menu bar when inside it. The tool box goes beside the frame, left of it
    // where there is room, else right of it: inside, it would cover the left
    // ruler and the top pane's label. Without room on either side, and for
    // the other windows, flush with the frame's right edge, over the
    // perspective pane, which has no ruler. Last the whole window, frame
    // included, is moved onto the screen.
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT area = screen;
    CWnd* main = AfxGetMainWnd();
    RECT frame{};
    const bool framed = main && main->m_hWnd && IsWindowVisible(main->m_hWnd) &&
                        GetWindowRect(main->m_hWnd, &frame) && frame.right > screen.left &&
                        frame.bottom > screen.top && frame.left < screen.right && frame.top < screen.bottom;
    if (framed)
        area = frame;
    const bool tool_box = window == tool_window_table[tool_box_entry];
    window->move_client_to(tool_box ? area.left : area.right - window->client_rect().right, area.top + 16);
    if (!window->has_host_window())
        return;
    RECT outer{};
    GetWindowRect(window->host_window(), &outer);
    const int32_t width = outer.right - outer.left;
    int32_t left = area.right - width;
    if (tool_box && !framed)
        left = area.left;
    else if (tool_box && frame.left - screen.left >= width)
        left = frame.left - width;
    else if (tool_box && screen.right - frame.right >= width)
        left = frame.right;
    left = std::max<int32_t>(screen.left, std::min<int32_t>(left, screen.right - width));
    // Never above the frame's top edge, nor, inside it, over its title and
    // menu bar; nor past the screen's bottom.
    int32_t top = std::max<int32_t>(area.top, outer.top);
    if (framed && left < frame.right && left + width > frame.left) {
        POINT client{0, 0};
        ClientToScreen(main->m_hWnd, &client);
        top = std::max<int32_t>(top, client.y);
    }
    top = std::max<int32_t>(screen.top, top - std::max<int32_t>(0, top + (outer.bottom - outer.top) - screen.bottom));
    if (left != outer.left || top != outer.top)
        SetWindowPos(window->host_window(), nullptr, left, top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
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
        return with_controls && with_controls->control_at(at) != nullptr;
    });
}
