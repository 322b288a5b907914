/*
 * Implements the four control-point memory commands, Store, Apply, Append and Sweep, on the first
 * selected line. Each handler has two modes: given a command_state_buffer it only sets enabled
 * when it has a target and changes nothing, and given null it acts. Store copies the line's points
 * into figure->control_point_memory in world coordinates; the other three convert that memory back
 * into the target line's frame through memory_in_line_frame. install_memory_commands binds the
 * handlers to their commands and to a scene hook that calls them by index.
 */
#include "tools/memory_commands.h"

#include <algorithm>

#include "foundation/mat4.h"
#include "geometry/memory_sweep.h"
#include "interfaces/scene_service_hooks.h"
#include "platform/command_state_buffer.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/skin_rest_pose_scope.h"
#include "scene/update_shapes_after_edit.h"
#include "scene/world_matrices.h"
#include "script/script_interface.h"
#include "tools/click_handler_class.h"
#include "tools/tool_box_window.h"
#include "tools/tool_commands.h"

namespace {

line_class* active_line(const figure_class* figure)
{
    return as_line(figure->first_selected());
}

bool line_being_drawn(const figure_class* figure)
{
    return figure->line_being_made.get() != nullptr;
}

void record_memory_command(const char* operation)
{
    // The command is written to the script in record mode for the duration of this scope.
    script_mode_scope recording(script_mode_record);
    global_script_interface().record(operation);
}

// The memory's points in the line's own coordinates.
control_point_list memory_in_line_frame(const figure_class* figure, const line_class* line)
{
    control_point_list points;
    const control_point_list& memory = figure->control_point_memory;
    points.reserve(memory.count());
    const mat4 to_line = shape_world_matrix(line).inverse();
    for (const control_point_class& point : memory) {
        // geometry_copy carries no selection, so the memory point's selected flag is copied back
        // after the transform.
        points.append(point.geometry_copy());
        control_point_class& added = points[points.count() - 1];
        added.transform(to_line);
        added.selected = point.selected;
    }
    return points;
}

line_class* storable_line(const figure_class* figure)
{
    line_class* line = active_line(figure);
    return line && line->control_points.count() > 0 ? line : nullptr;
}

void store(figure_class* figure, command_state_buffer* state)
{
    line_class* line = storable_line(figure);
    if (state) {
        if (line)
            state->enabled = 1;
        return;
    }
    if (!line)
        return;
    figure->shape_stack.assign_single(line);
    {
        // The points are copied and moved to world coordinates while the rest-pose scope is open;
        // the scope ends at the closing brace.
        skin_rest_pose_scope rest(line, true, false);
        control_point_list& memory = figure->control_point_memory;
        memory.assign(line->control_points);
        memory.transform(shape_world_matrix(line));
    }
    for (control_point_class& point : figure->control_point_memory)
        point.skin_bindings.clear();
    if (figure == active_figure())
        mark_tool_box_for_refresh();
    record_memory_command("memory");
}

line_class* apply_target(const figure_class* figure)
{
    // An empty memory, or a line still being drawn with the pen, disables Apply, Append and Sweep.
    if (figure->control_point_memory.count() == 0 || line_being_drawn(figure))
        return nullptr;
    return active_line(figure);
}

void apply(figure_class* figure, command_state_buffer* state)
{
    line_class* line = apply_target(figure);
    if (state) {
        if (line)
            state->enabled = 1;
        return;
    }
    if (!line)
        return;
    const bool smooth = memory_smooth_flag != 0;
    if (figure->current_tool_query()) {
        // The modify tool applies to its selected points only.
        current_tool(figure)->apply_memory(smooth);
        return;
    }
    // The points before the change, kept for the undo step opened after the edit.
    const control_point_list snapshot = line->control_points;
    {
        skin_rest_pose_scope rest(line, true, false);
        const control_point_list memory = memory_in_line_frame(figure, line);
        // Only the shorter count is changed: a 5-point line and a 3-point memory change points 0
        // to 2 and leave 3 and 4 as they were.
        const int32_t n = std::min(line->control_points.count(), memory.count());
        for (int32_t i = 0; i < n; ++i)
            line->control_points[i].take_position_and_handles(memory[i], smooth);
    }
    update_shapes_after_edit(figure, shape_list::from_shape(line));
    record_memory_command("memory_apply");
    // The step is opened after the script record, and the snapshot holds the points as they were
    // before the change.
    figure->undo_manager.start_new_step(true);
    figure->undo_manager.record_replace_control_points(snapshot, line);
}

// Append and Sweep: the memory, a line, no tool operation and no line drawn.
line_class* extension_target(const figure_class* figure)
{
    // Unlike Apply, any current tool operation disables Append and Sweep outright.
    if (figure->current_tool_query())
        return nullptr;
    return apply_target(figure);
}

void append(figure_class* figure, command_state_buffer* state)
{
    line_class* line = extension_target(figure);
    if (state) {
        if (line)
            state->enabled = 1;
        return;
    }
    if (!line)
        return;
    control_point_list appended;
    {
        skin_rest_pose_scope rest(line, true, false);
        appended = memory_in_line_frame(figure, line);
        // Reserving first means the line's point list grows only once for the whole memory.
        line->control_points.reserve(line->control_points.count() + appended.count());
        for (const control_point_class& point : appended)
            line->control_points.append(point);
    }
    update_shapes_after_edit(figure, shape_list::from_shape(line));
    record_memory_command("memory_append");
    figure->undo_manager.start_new_step(true);
    // The points as appended, in the line's frame: redo appends them as they
    // stand, and world points would land elsewhere under a moved parent.
    figure->undo_manager.record_append_control_points(line, appended);
}

void sweep(figure_class* figure, command_state_buffer* state)
{
    line_class* line = extension_target(figure);
    // A line in a surface part cannot be swept, so Sweep stays disabled for it.
    if (line && line->is_in_surface_part())
        line = nullptr;
    if (state) {
        if (line)
            state->enabled = 1;
        return;
    }
    if (!line)
        return;
    // The current tool is finished before the sweep builds its result from the memory and the
    // line.
    finish_tool(figure);
    sweep_along_memory(figure->control_point_memory, line);
    record_memory_command("memory_sweep");
}

}  // namespace

void install_memory_commands()
{
    memory_store.install(store);
    memory_apply.install(apply);
    memory_append.install(append);
    memory_sweep.install(sweep);
    scene_memory_command.install([](figure_class* figure, int32_t which) {
        // Index 0 runs Store, 1 Apply, 2 Append and 3 Sweep, each in acting mode; any other index
        // does nothing.
        static constexpr void (*commands[])(figure_class*, command_state_buffer*) = {store, apply, append, sweep};
        if (which >= 0 && which < 4)
            commands[which](figure, nullptr);
    });
}
