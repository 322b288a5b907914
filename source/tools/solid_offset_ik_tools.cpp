/*
 * Three Tools-menu handlers each turn a press into a drag. Solid starts an extrude or revolve drag
 * over the selection, Offset starts an offset drag on the active part, and IK starts an
 * inverse-kinematics drag with a joint count of 1 to 9. install_solid_offset_ik_tools maps the
 * menu id ranges to make_tool, which creates the matching handler, and gives solid_state to the
 * Solid menu-state hook. Each handler's constructor installs it, lights its tool-box group and
 * marks the box for refresh, and so does its destructor. After a press, a handler whose keep is
 * clear creates the normal click handler in its place.
 */
#include "tools/solid_offset_ik_tools.h"

#include "compat/tick_count.h"
#include "foundation/catch_ladder.h"
#include "foundation/errors.h"
#include "platform/keys.h"
#include "platform/command_state_buffer.h"
#include "platform/mouse_tracker_class.h"
#include "resources/command_ids.h"
#include "scene/figure_class.h"
#include "scene/inverse_kinematics.h"
#include "scene/part_class.h"
#include "scene/sweeps.h"
#include "tools/light_joint_drags.h"
#include "tools/normal_click_handler_class.h"
#include "tools/simple_dragging_class.h"
#include "tools/tool_box_window.h"
#include "tools/tool_commands.h"
#include "tools/tool_selection.h"
#include "views/figure_window_class.h"

namespace {

bool held_z_or_ctrl(int32_t modifier_bits)
{
    // This is true when either the Z bit or the Ctrl bit is set.
    return (modifier_bits & (modifier_z | modifier_ctrl)) != 0;
}

void make_tool(figure_class* figure, uint16_t id, bool keep)
{
    // One maker serves every entered id. Extrude and Revolve share the Solid handler, with the id
    // as its command. Offset has its own handler, and an id that ik_number_of maps to 1–9 makes an
    // IK handler. Any other id makes nothing.
    if (id == command_extrude || id == command_revolve)
        new solid_handler_class(figure, id, keep);
    else if (id == command_offset)
        new offset_handler_class(figure, keep);
    else if (const int32_t n = ik_number_of(id))
        new ik_handler_class(figure, n, keep);
}

// Each item is enabled when its walk over the selection finds a shape to change.
void solid_state(figure_class* figure, uint16_t id, command_state_buffer* state)
{
    // Any id other than these three leaves the buffer untouched.
    if (id == command_extrude)
        state->enabled = selection_can_extrude(figure);
    else if (id == command_revolve)
        state->enabled = selection_can_revolve(figure);
    else if (id == command_solid_clear)
        state->enabled = selection_has_sweep(figure);
}

}  // namespace

int32_t ik_number_of(uint16_t id)
{
    // For example, command_ik_2 gives 2 and command_ik_4 + 2 gives 6. The two ranges are mapped
    // separately, so any id between them gives 0, which make_tool treats as "not IK".
    if (id >= command_ik_1 && id <= command_ik_3)
        return id - command_ik_1 + 1;
    if (id >= command_ik_4 && id <= command_ik_9)
        return id - command_ik_4 + 4;
    return 0;
}

// ---- Solid

solid_handler_class::solid_handler_class(figure_class* owner, int32_t solid_command, bool keep_tool)
    : click_handler_class(owner), keep(keep_tool ? 1 : 0), command(solid_command)
{
    install();
    light_group(tool_box_solid);
    // Marking the box here and in the destructor lets it show the new tool, and then show the
    // change again once the tool is gone.
    mark_tool_box_for_refresh();
}

solid_handler_class::~solid_handler_class()
{
    mark_tool_box_for_refresh();
}

void solid_handler_class::mouse_down(int32_t, vec3 at, int32_t pane, int32_t x, int32_t y, int32_t, int32_t time,
                                     vec3*)
{
    figure_window_class* window = figure_window_of(figure);
    if (!window)
        return;
    // The selection is copied before the drag starts, so it holds what was selected at the press.
    figure->undo_manager.saved_selection = figure->selection;
    const point press{x, y};
    const auto when = static_cast<uint32_t>(time);
    // Only extrude and revolve are valid commands; any other command throws before a tracker is
    // set, so the tool is not replaced either.
    if (command == command_extrude)
        active_tracker_holder::set(new extrude_dragging_class(window, press, when, pane, at, nullptr));
    else if (command == command_revolve)
        active_tracker_holder::set(new revolve_dragging_class(window, press, when, pane, at, nullptr));
    else
        throw zolve_error(414, "tools", 2995);
    if (!keep)
        new normal_click_handler_class(figure);
}

// ---- Offset

offset_handler_class::offset_handler_class(figure_class* owner, bool keep_tool)
    : click_handler_class(owner), keep(keep_tool ? 1 : 0)
{
    install();
    light_group(tool_box_move);
    mark_tool_box_for_refresh();
}

offset_handler_class::~offset_handler_class()
{
    mark_tool_box_for_refresh();
}

void offset_handler_class::mouse_down(int32_t, vec3 at, int32_t pane, int32_t x, int32_t y, int32_t modifier_bits,
                                      int32_t time, vec3*)
{
    figure_window_class* window = figure_window_of(figure);
    // The drag works only on the figure's active shape taken as a part; with no window or no such
    // part the press is ignored.
    part_class* part = as_part(figure ? figure->active_shape : nullptr);
    if (!window || !part)
        return;
    // Z or Ctrl at a press sets keep for the rest of this tool's life, so every later press also
    // leaves the tool in place.
    if (held_z_or_ctrl(modifier_bits))
        keep = 1;
    active_tracker_holder::set(
        new offset_dragging_class(part, window, point{x, y}, static_cast<uint32_t>(time), pane, at, nullptr));
    if (!keep)
        new normal_click_handler_class(figure);
}

// ---- IK

void start_ik_tracker(figure_class* figure, int32_t ik_number, int32_t x, int32_t y, int32_t pane,
                      const vec3& press_point)
{
    start_ik_drag(figure, figure_window_of(figure), point{x, y}, pane, ik_number, press_point);
}

ik_handler_class::ik_handler_class(figure_class* owner, int32_t number, bool keep_tool)
    : click_handler_class(owner), ik_number(number), keep(keep_tool ? 1 : 0)
{
    install();
    light_group(tool_box_move);
    mark_tool_box_for_refresh();
}

ik_handler_class::~ik_handler_class()
{
    mark_tool_box_for_refresh();
}

void ik_handler_class::mouse_down(int32_t, vec3 at, int32_t pane, int32_t x, int32_t y, int32_t modifier_bits,
                                  int32_t, vec3*)
{
    if (!figure)
        return;
    if (held_z_or_ctrl(modifier_bits))
        keep = 1;
    // The lambda reads these locals and the parameters, not this tool's members.
    figure_class* owner = figure;
    const int32_t number = ik_number;
    // A failure is shown; the press goes on.
    run_final([&] { start_ik_tracker(owner, number, x, y, pane, at); });
    if (!keep)
        new normal_click_handler_class(owner);
}

void install_solid_offset_ik_tools()
{
    // Extrude and Revolve share one range, and IK is entered as the same two ranges ik_number_of
    // maps. solid_state is hooked in so that the tool box's Solid button queries the same state as
    // the menu items.
    set_tool_maker(command_extrude, command_revolve, make_tool);
    solid_command_state.install(solid_state);
    set_tool_maker(command_offset, command_offset, make_tool);
    set_tool_maker(command_ik_1, command_ik_3, make_tool);
    set_tool_maker(command_ik_4, command_ik_9, make_tool);
}
