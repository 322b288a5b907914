/*
 * The base tool and its default behaviour. Every hook does nothing or answers no, except that
 * clear deletes the selection and uses_cursor_hit answers true. A tool becomes the figure's
 * current click handler through install. The previous tool is finished and then retired to the
 * figure's list, and tool_call_scope deletes that list once the outermost tool call returns. A
 * tool with a pending operation can instead be parked in the new tool's saved_tool, and
 * restore_saved_tool makes it current again.
 */
#include "tools/click_handler_class.h"

#include "compat/tick_count.h"
#include "platform/command_state_buffer.h"
#include "platform/keys.h"
#include "scene/figure_class.h"
#include "scene/undo/undo_lock_class.h"
#include "script/script_interface.h"
#include "tools/tool_box_window.h"

click_handler_class::click_handler_class(figure_class* owner) : tool_mode_notice(owner)
{
    mark_tool_box_for_refresh();
}

click_handler_class::~click_handler_class()
{
    // Only a button that light_group actually lit is switched off.
    if (lit_group_ >= 0)
        light_tool_box_button(lit_group_, false);
}

void click_handler_class::light_group(int32_t button)
{
    // The first group lit stays lit; later calls are ignored.
    if (lit_group_ >= 0)
        return;
    lit_group_ = button;
    light_tool_box_button(button, true);
}

void click_handler_class::install()
{
    if (!figure)
        return;
    tool_mode_notice* previous = figure->current_click_handler.get();
    // Installing the current tool again changes nothing.
    if (previous == this)
        return;
    // Room for one more retired tool is made before the previous tool's finish runs.
    figure->retired_tools.reserve(figure->retired_tools.count + 1);
    if (previous)
        previous->finish();
    // The previous tool may be the caller (a tool that replaces itself):
    // it is deleted only when the call into the tools returns.
    figure->retire_tool(figure->current_click_handler.release());
    figure->current_click_handler.owned_pointer_reset(this);
}

void click_handler_class::install_keeping_pending_tool()
{
    if (!figure)
        return;
    tool_mode_notice* previous = figure->current_click_handler.get();
    // A previous tool with work pending is neither finished nor retired. It moves into this tool's
    // saved_tool, and this tool takes its place.
    if (previous && previous != this && previous->has_pending_operation()) {
        saved_tool.owned_pointer_reset(static_cast<click_handler_class*>(figure->current_click_handler.release()));
        figure->current_click_handler.owned_pointer_reset(this);
        return;
    }
    install();
}

bool click_handler_class::restore_saved_tool()
{
    if (!figure || !saved_tool)
        return false;
    // The saved tool leaves saved_tool before install runs. Install then finishes this tool
    // without reaching the saved one, and retires this tool.
    click_handler_class* saved = saved_tool.release();
    // The saved tool is tied to this tool's figure before it installs itself there.
    saved->figure = figure;
    saved->install();
    mark_tool_box_for_refresh();
    return true;
}

void click_handler_class::finish()
{
    // Only a saved tool still held is finished. Once it has been given back, saved_tool is empty.
    if (saved_tool)
        saved_tool->finish();
}

// The figure's notice may be another listener than a tool (a window's own mode).
click_handler_class* current_tool(const figure_class* figure)
{
    return dynamic_cast<click_handler_class*>(figure->current_click_handler.get());
}

tool_call_scope::tool_call_scope(figure_class* figure) : figure_(figure)
{
    if (figure_)
        ++figure_->tool_call_depth;
}

tool_call_scope::~tool_call_scope()
{
    if (figure_ && --figure_->tool_call_depth == 0)
        figure_->delete_retired_tools();
}

void hand_tool_to_figure_window(int32_t button, int32_t x, int32_t y, int32_t modifier_bits, int32_t time,
                                ktwindow_class*, const vec3* point, int32_t pane, vec3* depth_half_point)
{
    figure_class* figure = active_figure();
    // A press with no figure, no current notice or no point is dropped.
    if (!figure || !figure->current_click_handler || !point)
        return;
    // The scope keeps a tool that replaces itself during mouse_down alive until the call returns.
    tool_call_scope scope(figure);
    auto* tool = current_tool(figure);
    tool->mouse_down(button, *point, pane, x, y, modifier_bits, time, depth_half_point);
}

void press_at_cursor(int32_t button, int32_t pane)
{
    figure_class* figure = active_figure();
    if (!figure)
        return;
    const vec3 point = figure->cursor.position;
    // The point is the cursor position, modifiers are 0, and the time is the current tick count.
    hand_tool_to_figure_window(button, -32768, -32768, 0, static_cast<int32_t>(GetTickCount()), nullptr, &point, pane,
                               nullptr);
}

// The hooks below are defaults for subclasses; here each does nothing or answers the fixed value
// shown.
void click_handler_class::mouse_down(int32_t, vec3, int32_t, int32_t, int32_t, int32_t, int32_t, vec3*) {}
void click_handler_class::idle(int32_t) {}
void click_handler_class::modify_control_points(bool, command_state_buffer*) {}
void click_handler_class::iron(command_state_buffer*) {}
void click_handler_class::smooth(command_state_buffer*, bool, int32_t) {}
void click_handler_class::switch_surface(command_state_buffer*) {}
void click_handler_class::convert(command_state_buffer*, bool, int32_t*) {}
void click_handler_class::edge(command_state_buffer*, bool, bool) {}
void click_handler_class::reverse(command_state_buffer*) {}
void click_handler_class::degenerate(command_state_buffer*) {}

void click_handler_class::clear(int32_t modifier_bits, command_state_buffer* state)
{
    // As a menu-state query, Clear is always enabled for a tool that keeps this default.
    if (state) {
        state->enabled = 1;
        return;
    }
    if (figure)
        clear_selected_shapes(figure, modifier_bits);
}

void clear_selected_shapes(figure_class* figure, int32_t modifier_bits)
{
    // Nothing is deleted while the figure renders, and nothing is recorded either.
    if (figure->is_rendering())
        return;
    {
        // The lock's scope ends with the deletion, so the script record follows after it.
        undo_lock_class lock(&figure->undo_manager, (static_cast<uint32_t>(modifier_bits) & modifier_shift) != 0);
        figure->delete_selection();
    }
    record_at_cursor(figure, "clear");
}

void click_handler_class::apply_memory(bool) {}
void click_handler_class::select_all(command_state_buffer*) {}
bool click_handler_class::takes_presses()
{
    return false;
}
bool click_handler_class::takes_modified_presses()
{
    return false;
}
void click_handler_class::before_switch() {}
void click_handler_class::reserved_1() {}
void click_handler_class::reserved_2() {}
bool click_handler_class::has_pending_operation()
{
    return false;
}
bool click_handler_class::is_pen_tool()
{
    return false;
}
unknown_interface* click_handler_class::creator_interface()
{
    return nullptr;
}
unknown_interface* click_handler_class::modifier_interface()
{
    return nullptr;
}
bool click_handler_class::uses_cursor_hit()
{
    return true;
}
void click_handler_class::set_mapping_mode(bool) {}
bool click_handler_class::is_mapping_mode()
{
    return false;
}
bool click_handler_class::shows_control_points()
{
    return false;
}
