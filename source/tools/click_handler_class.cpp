#include "tools/click_handler_class.h"

#include "scene/figure_class.h"
#include "platform/command_state_buffer.h"

click_handler_class::click_handler_class(figure_class* owner) : tool_mode_notice(owner) {}

void click_handler_class::install()
{
    if (figure)
        figure->current_click_handler.owned_pointer_reset(this);
}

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

void click_handler_class::clear(int32_t, command_state_buffer* state)
{
    if (state)
        state->enabled = 1;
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
