/*
 * Runs Round Edge and Bevel Edge on one line. The same call either answers the menu state through
 * a state buffer or runs the command. When it runs, the radius may be edited first. The three
 * lines' control points are copied, the edge is cut, and one undo step records the copies. The
 * edit is then redrawn, recorded in the script, and the figure is marked modified.
 */
#include "tools/bevel_edge_command.h"

#include <utility>

#include "compat/message_box.h"
#include "geometry/bevel_edge.h"
#include "platform/command_state_buffer.h"
#include "scene/drop_cached_objects.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/pane_repaint_notice.h"
#include "scene/refresh_after_edit.h"
#include "script/script_interface.h"
#include "toolwindows/parameter_dialogs.h"

bool bevel_edge_command(command_state_buffer* state, figure_class* figure, line_class* line, bool round,
                        float* radius, bool skip_dialog)
{
    const bool applies = figure && line && line_edge_is_bevelable(line);
    // A state query always answers false. It leaves enabled untouched when the command does not
    // apply.
    if (state) {
        if (applies)
            state->enabled = 1;
        return false;
    }
    // A null radius stops the command as though it did not apply.
    if (!applies || !radius)
        return false;
    // Cancel in the dialog leaves the figure unchanged.
    if (!skip_dialog && !ask_radius(radius))
        return false;
    line_class* previous = nullptr;
    line_class* next = nullptr;
    bevel_neighbours(line, &previous, &next);
    // The three lines' control points are copied before bevel_line changes them, so the undo
    // record can restore all three.
    control_point_list before[3] = {previous->control_points, line->control_points, next->control_points};

    // The undo step is opened before the edit, so the cut and its record fall in one step.
    figure->undo_manager.start_new_step(true);
    bevel_line(line, round, *radius);
    figure->undo_manager.record_do_bevel(round, *radius, std::move(before[0]), std::move(before[1]),
                                         std::move(before[2]), line);

    // The cached object is dropped from the line's parent, not from the line itself.
    drop_cached_object(line->parent());
    if (figure->figure_window)
        figure->figure_window->redraw();
    {
        // The script records the radius after the edit, under the Round or Bevel operation that
        // matches the round flag.
        script_mode_scope recording(script_mode_record);
        if (round)
            global_script_interface().round_edge(*radius);
        else
            global_script_interface().bevel_edge(*radius);
    }
    figure->set_modified(false);
    refresh_after_edit(true);
    return true;
}

bool ask_radius(float* radius)
{
    radius_dialog_class dialog;
    dialog.radius = *radius;
    // On Cancel the caller's radius keeps its old value.
    if (dialog.DoModal() != IDOK)
        return false;
    *radius = dialog.radius;
    return true;
}
