// The scene interface's hiding and showing, the current tool's state, the
// selected parts' frames and the modelling window's state.

#include "interfaces/scene_interface.h"
#include "interfaces/scene_service_hooks.h"
#include "scene/figure_class.h"
#include "scene/hiding_commands.h"
#include "scene/pane_repaint_notice.h"
#include "scene/refresh_after_edit.h"
#include "scene/selection_joint_commands.h"
#include "scene/tool_mode_notice.h"

// ---- Hiding and showing: a way of looking, so the figure stays unmodified.

void scene_interface::hide_selected_shapes(void*)
{
    hide_selection(&open_figure());
}

void scene_interface::hide_unselected_shapes(void*)
{
    hide_unselected(&open_figure());
}

void scene_interface::show_selected_shapes(void*)
{
    show_selection(&open_figure());
}

void scene_interface::show_all_shapes(void*)
{
    show_all(&open_figure());
}

// ---- The current tool

bool scene_interface::tool_has_pending_operation(void*)
{
    return open_figure().current_tool_query();
}

bool scene_interface::query_pending_operation(int32_t, void*)
{
    return tool_has_pending_operation();
}

bool scene_interface::query_pending_operation_403(int32_t, void*)
{
    return tool_has_pending_operation();
}

// While an operation is pending the tool keeps it; otherwise Ctrl+M, which
// gives no answer of its own.
bool scene_interface::modify_control_points(void*)
{
    figure_class& figure = open_figure();
    if (figure.current_tool_query())
        return true;
    run_tool_operation(&figure, tool_modify_control_points, nullptr, false);
    return false;
}

void scene_interface::finish_pending_operation(void*)
{
    figure_class& figure = open_figure();
    if (figure.current_tool_query())
        finish_tool(&figure);
}

bool scene_interface::is_mapping_mode(void*)
{
    figure_class& figure = open_figure();
    return figure.current_click_handler && figure.current_click_handler->is_mapping_mode();
}

void scene_interface::set_mapping_mode(int32_t flag, void*)
{
    figure_class& figure = open_figure();
    if (figure.current_click_handler)
        figure.current_click_handler->set_mapping_mode(flag != 0);
    if (&figure == active_figure())
        refresh_surface_window_control(&figure);
}

// ---- The selected parts' frames

void scene_interface::bake_selected_part_transforms(void*)
{
    bake_part_transforms_of_selection(&open_figure(), false);
}

void scene_interface::bake_selected_part_transforms_recursive(void*)
{
    bake_part_transforms_of_selection(&open_figure(), true);
}

void scene_interface::refresh_selected_joints(void*)
{
    refresh_joints_of_selection(&open_figure());
}

// ---- The modelling window

void scene_interface::fit_view_to_scene(void*)
{
    figure_class& figure = open_figure();
    figure.fit_to_window(false);
    figure.set_modified(false);
}

bool scene_interface::get_window_drawn_flag(void*)
{
    figure_class& figure = open_figure();
    return figure.figure_window && figure.figure_window->panes_drawn();
}

// The deferred drawing happens now, in the idle tick.
void scene_interface::update_views(void*)
{
    figure_class& figure = open_figure();
    if (figure.figure_window)
        figure.figure_window->invalidate_panes(-1);
    run_idle_tick();
}

// The modelling window keeps no such value: its field stays as the
// constructor cleared it.
int32_t scene_interface::get_window_value(void*)
{
    open_figure();
    return 0;
}
