/*
 * Sends each Tools command down one of three paths by its id: Modify ids go to the figure's
 * current tool, maker ids go to the maker entered with set_tool_maker, and the remaining ids
 * (master surface, the clears, cancel and the repeats) act at once. Makers are kept one per id,
 * and only ids inside maker_ranges can be entered. Each call into a tool runs inside a
 * tool_call_scope for its figure, and a command that does not throw marks the tool box for
 * refresh. install_tool_commands puts these functions and small lambdas into their hooks and then
 * calls each sibling installer.
 */
#include "tools/tool_selection.h"
#include "resources/command_ids.h"
#include "tools/trans_drags.h"

#include "foundation/errors.h"
#include "foundation/rgb.h"
#include "interfaces/interface_commands.h"
#include "platform/platform_hooks.h"
#include "interfaces/scene_service_hooks.h"
#include "scene/figure_class.h"
#include "scene/master_surfaces.h"
#include "scene/shape_class.h"
#include "scene/refresh_after_edit.h"
#include "scene/repeat_class.h"
#include "scene/sweeps.h"
#include "scene/tool_mode_notice.h"
#include "tools/click_handler_class.h"
#include "tools/bevel_edge_command.h"
#include "tools/creation_tools.h"
#include "tools/memory_commands.h"
#include "tools/normal_click_handler_class.h"
#include "tools/numeric_input_dialog.h"
#include "tools/object_info.h"
#include "tools/shape_conversion_commands.h"
#include "tools/solid_offset_ik_tools.h"
#include "tools/tool_box_window.h"
#include "tools/tool_commands.h"
#include "tools/transform_selection.h"
#include "tools/mover_class.h"
#include "scene/undo/action_copy_class.h"

namespace {

// The ids whose tools are made by makers: Pen, Part, Move, Copy, Offset, IK, Solid.
struct maker_range {
    // Both bounds are inclusive: is_maker_id tests first <= id <= last, so a range of one id
    // repeats that id.
    uint16_t first;
    uint16_t last;
};
// These ranges decide which ids set_tool_maker accepts and which ids select_tool_command treats as
// maker ids. An id in a range that has no maker entered does nothing when it is chosen.
constexpr maker_range maker_ranges[] = {
    {command_closed_line, command_rectangle},
    {command_disk, command_sphere},
    {command_part, command_morph},
    {command_ball_joint, command_ball_joint},
    {command_part_camera, command_part_camera},
    {command_move_translate, command_move_special},
    {command_copy_translate, command_copy_special},
    {command_offset, command_offset},
    {command_ik_1, command_ik_3},
    {command_ik_4, command_ik_9},
    {command_extrude, command_revolve},
};

// Holds one entry per id rather than per range, because set_tool_maker expands each range into one
// entry for every id in it.
struct maker_entry {
    uint16_t id;
    tool_maker maker;
};
// Filled only by set_tool_maker and searched linearly by maker_of.
list_template<maker_entry> makers;

bool is_maker_id(uint16_t id)
{
    for (const maker_range& range : maker_ranges)
        if (id >= range.first && id <= range.last)
            return true;
    return false;
}

// Returns null when no entry exists for the id and also when the entry holds null. set_tool_maker
// stores null instead of removing the entry, and select_tool_command then does nothing for that
// id.
tool_maker maker_of(uint16_t id)
{
    for (int32_t i = 0; i < makers.count; ++i)
        if (makers.unchecked(i).id == id)
            return makers.unchecked(i).maker;
    return nullptr;
}

// Reverse and Previous control point lie outside the contiguous block from Modify control points
// to Degenerate, so they are tested one by one.
bool is_modify_id(uint16_t id)
{
    return id == command_reverse || id == command_previous_control_point ||
           (id >= command_modify_control_points && id <= command_degenerate);
}

// The Modify rows: the current tool performs.
void modify_command(click_handler_class* tool, uint16_t id, bool keep)
{
    // keep reaches only Convert and the two edge commands. An id that is_modify_id accepts but
    // that has no case here does nothing.
    switch (id) {
    case command_modify_control_points: tool->modify_control_points(true, nullptr); break;
    case command_previous_control_point: tool->modify_control_points(false, nullptr); break;
    case command_iron: tool->iron(nullptr); break;
    case command_modify_smooth: tool->smooth(nullptr, true, 0); break;
    case command_unsmooth: tool->smooth(nullptr, false, 0); break;
    case command_switch: tool->switch_surface(nullptr); break;
    case command_reverse: tool->reverse(nullptr); break;
    case command_convert: tool->convert(nullptr, keep, nullptr); break;
    // Round and Bevel share the tool's edge call and differ only in its second argument.
    case command_round_edge: tool->edge(nullptr, true, keep); break;
    case command_bevel_edge: tool->edge(nullptr, false, keep); break;
    case command_degenerate: tool->degenerate(nullptr); break;
    default: break;
    }
}

// The commands that act at once; false for another id.
bool immediate_command(figure_class* figure, uint16_t id)
{
    // A true result tells select_tool_command the id was handled. Error 940 is thrown only for an
    // id that misses every case here and also misses the repeat block.
    switch (id) {
    case command_master_surface:
        make_master_surface(nullptr, false, rgb(1.0f, 1.0f, 1.0f), default_base_color_word, true, nullptr);
        return true;
    case command_solid_clear: clear_sweep_of_selection(figure); return true;
    case command_move_clear: clear_transformation(nullptr, figure); return true;
    case command_cancel_transformation: cancel_transformation(nullptr, figure); return true;
    default: break;
    }
    // The repeat ids form one contiguous block. repeat_transformation receives the id's offset
    // from 40061 as its count argument.
    if (id >= command_tools_repeat_1 && id <= command_tools_repeat_10) {
        repeat_transformation(&figure->repeat, nullptr, id - 40061);
        return true;
    }
    return false;
}

// Adapters installed as the undo and redo hooks. figure must not be null, because it is
// dereferenced directly.
void undo_of(figure_class* figure)
{
    figure->undo_manager.undo();
}

void redo_of(figure_class* figure)
{
    figure->undo_manager.redo();
}

// Installed as finish_tool_of_active_figure. Without an active figure it does nothing.
void finish_tool_of_active()
{
    if (figure_class* figure = active_figure())
        finish_current_tool(figure);
}

}  // namespace

// The counter is 32-bit so that a last of 65535 ends the loop instead of wrapping around. Ids are
// entered in order, so an id outside every maker range throws 414 after the earlier ids of the
// same call have already been entered. Entering an id again overwrites its maker.
void set_tool_maker(uint16_t first, uint16_t last, tool_maker maker)
{
    for (uint32_t id = first; id <= last; ++id) {
        if (!is_maker_id(static_cast<uint16_t>(id)))
            throw zolve_error(414, "tools", __LINE__);
        bool found = false;
        for (int32_t i = 0; i < makers.count; ++i) {
            if (makers.unchecked(i).id == id) {
                makers.unchecked(i).maker = maker;
                found = true;
            }
        }
        if (!found)
            makers.append(maker_entry{static_cast<uint16_t>(id), maker});
    }
}

// Without an active figure the command is dropped whole, including the check that throws for
// unknown ids.
void select_tool_command(uint16_t id, int32_t modifier_bits)
{
    figure_class* figure = active_figure();
    if (!figure)
        return;
    tool_call_scope scope(figure);
    const bool keep = (modifier_bits & 5) != 0;  // Z or Ctrl
    // Modify ids are tested first. With no current tool they do nothing, but the tool box is still
    // marked for refresh.
    if (is_modify_id(id)) {
        if (click_handler_class* tool = current_tool(figure))
            modify_command(tool, id, keep);
    } else if (is_maker_id(id)) {
        if (tool_maker maker = maker_of(id))
            maker(figure, id, keep);
    } else if (!immediate_command(figure, id)) {
        throw zolve_error(940, "tools", 1880);
    }
    mark_tool_box_for_refresh();
}

void finish_current_tool(figure_class* figure)
{
    // With no figure or no click handler there is nothing to finish.
    if (!figure || !figure->current_click_handler)
        return;
    // A busy tool is left as it is. This test comes before the scope is opened.
    if (current_tool(figure) && current_tool(figure)->busy)
        return;
    tool_call_scope scope(figure);
    click_handler_class* tool = current_tool(figure);
    // The saved tool is restored first. A new selection tool is made only when nothing was
    // restored and the current tool is not already one. The new handler is not held here.
    if (!tool->restore_saved_tool() && !dynamic_cast<normal_click_handler_class*>(tool)) {
        new normal_click_handler_class(figure);
        mark_tool_box_for_refresh();
    }
    // current_tool is read again because the tool may have just been replaced.
    tool = current_tool(figure);
    // Leaving mapping mode also refreshes the surface window's control, so its display matches the
    // mode.
    if (tool && tool->is_mapping_mode()) {
        tool->set_mapping_mode(false);
        refresh_surface_window_control(figure);
    }
}

// Every open figure has its requested history clear run, even a figure without a tool. Only
// figures that have a click handler get the tool's idle call, each inside its own scope.
void idle_tools(uint32_t modifier_bits)
{
    for (int32_t i = 0; i < open_figure_list.count; ++i) {
        figure_class* figure = open_figure_list.unchecked(i);
        figure->undo_manager.run_requested_clear();
        if (!figure->current_click_handler)
            continue;
        tool_call_scope scope(figure);
        current_tool(figure)->idle(static_cast<int32_t>(modifier_bits));
    }
}

namespace {

// A Modify command of the figure's current tool, performed.
void run_modify_operation(figure_class* figure, int32_t operation, const int32_t* divisions, bool alternative)
{
    // Without a current tool no scope is opened and nothing happens.
    click_handler_class* tool = current_tool(figure);
    if (tool == nullptr)
        return;
    tool_call_scope scope(figure);
    int32_t counts[2] = {0, 0};
    switch (operation) {
    case tool_iron: tool->iron(nullptr); break;
    case tool_smooth: tool->smooth(nullptr, true, 0); break;
    case tool_unsmooth: tool->smooth(nullptr, false, 0); break;
    case tool_degenerate: tool->degenerate(nullptr); break;
    case tool_reverse: tool->reverse(nullptr); break;
    case tool_switch: tool->switch_surface(nullptr); break;
    case tool_modify_control_points: tool->modify_control_points(true, nullptr); break;
    // The two division counts are copied into a local array that the tool receives. Null divisions
    // reach convert as null, and alternative is passed in keep's position.
    case tool_convert:
        if (divisions != nullptr) {
            counts[0] = divisions[0];
            counts[1] = divisions[1];
        }
        tool->convert(nullptr, alternative, divisions != nullptr ? counts : nullptr);
        break;
    default: break;
    }
}

}  // namespace

void install_tool_commands()
{
    select_tool.install(select_tool_command);
    finish_tool.install(finish_current_tool);
    repeat_transformation.install(
        [](repeat_class* repeat, command_state_buffer* state, int32_t n) { repeat->repeat(state, n); });
    apply_transform_command.install(transform_selection);
    clear_transformation_command.install([](figure_class* figure) { clear_transformation(nullptr, figure); });
    run_tool_operation.install(run_modify_operation);
    // The radius is passed by the address of the lambda's own copy, and the bevel command's result
    // is returned to the hook's caller.
    round_or_bevel_surface_line.install([](figure_class* figure, line_class* line, bool round, float radius) {
        return bevel_edge_command(nullptr, figure, line, round, &radius, true);
    });
    // Has the same guard as finish_current_tool: without a figure or a click handler it does
    // nothing.
    select_all_shapes.install([](figure_class* figure) {
        if (!figure || !figure->current_click_handler)
            return;
        tool_call_scope scope(figure);
        current_tool(figure)->select_all(nullptr);
    });
    figure_open.install([] { return active_figure() != nullptr; });
    finish_tool_of_active_figure.install(finish_tool_of_active);
    undo.install(undo_of);
    redo.install(redo_of);
    tool_idle.install(idle_tools);
    show_object_info.install(show_object_info_dialog);
    // The sibling installers run after the core hooks are in place.
    install_creation_tools();
    install_move_tools();
    install_solid_offset_ik_tools();
    install_memory_commands();
    install_transformation_drags();
    install_numeric_input_dialog();
    refresh_after_transform_hook.install(refresh_after_transform);
    install_shape_conversions();
}
