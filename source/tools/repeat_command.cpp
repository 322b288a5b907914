// Tools > Repeat: the figure's last Move or Copy transformation applied again.

#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "platform/command_state_buffer.h"
#include "scene/figure_class.h"
#include "scene/interface_layer_hooks.h"
#include "scene/repeat_class.h"
#include "scene/shape_class.h"
#include "scene/shape_list.h"
#include "scene/shape_specifier_list.h"
#include "scene/skin_rest_pose_scope.h"
#include "scene/tree_links.h"
#include "scene/undo/tree_edit_procedures.h"
#include "script/script_interface.h"
#include "tools/mover_class.h"
#include "tools/transform_selection.h"

namespace {

// A script could ask for any count; each copy round makes a whole copy of
// the selection, so an unbounded count could exhaust memory.
constexpr int32_t most_rounds = 1000;

// Turns a view-space matrix into world space by conjugating it with the view matrix, for the undo
// records.
mat4 in_world(const figure_class* figure, const mat4& matrix)
{
    const mat4 view = figure->view_matrix();
    return view * matrix * view.inverse();
}

void repeat_move(figure_class* figure, const mat4& last, int32_t n)
{
    // The last transformation is applied n times: a move of 2 along x with n = 3 becomes one move
    // of 6. An n of 0 or less gives identity.
    mat4 m = mat4_identity;
    for (int32_t i = 0; i < n; ++i)
        m = m * last;
    // While the current tool answers the query, only selected points move, followed by a redraw;
    // no script record or undo step is made.
    if (figure->current_tool_query()) {
        for (shape_class* shape : figure->selection)
            shape->move_selected_points(m, true);
        redraw_figure(figure);
        figure->set_modified(true);
        return;
    }
    {
        // Skinned shapes are transformed in rest pose, and the scope ends before the refresh.
        skin_rest_pose_scope rest = skin_rest_pose_scope::from_list(figure->selection, true, false);
        figure->selection.transform(m, frame_view);
    }
    refresh_after_transform(figure, move_translate, figure->selection);
    global_script_interface().repeat_transformation(n);
    figure->undo_manager.saved_selection = figure->selection;
    // One undo step covers all n rounds and holds the combined matrix in world space.
    figure->undo_manager.start_new_step(true).record_move(in_world(figure, m));
    notify_plugins_shapes_transformed(figure->selection, m);
    figure->set_modified(true);
}

void repeat_copy(figure_class* figure, const mat4& last, int32_t n)
{
    undo_manager_class& undo = figure->undo_manager;
    undo.saved_selection = figure->selection;
    // One step holds every round. Sources are read each round from the current selection, which
    // then gets duplicated and transformed, so each round starts from the previous round's result.
    undo.start_new_step(true);
    for (int32_t i = 0; i < n; ++i) {
        const shape_specifier_list sources = shape_specifier_list::from_shapes(figure->selection);
        int32_t index = -1;
        figure->selection.duplicate(true, &index);
        {
            skin_rest_pose_scope rest = skin_rest_pose_scope::from_list(figure->selection, true, false);
            figure->selection.transform(last, frame_view);
        }
        refresh_after_transform(figure, copy_translate, figure->selection);
        undo.record_copy(sources, in_world(figure, last), index);
        notify_plugins_shapes_duplicated(figure->selection, last);
    }
    global_script_interface().repeat_transformation(n);
    figure->set_modified(true);
}

}  // namespace

void repeat_class::repeat(command_state_buffer* state, int32_t n)
{
    script_mode_scope recording(script_mode_record);
    // Checked before the kind, so an oversized count throws even when nothing is to be repeated.
    if (n > most_rounds)
        throw zolve_error(414, "source/repeat", __LINE__);
    switch (kind) {
    case nothing: return;
    case moved:
        // A state buffer means the caller only asks whether the command is enabled; nothing is
        // run.
        if (state != nullptr) {
            state->enabled = 1;
            return;
        }
        repeat_move(figure, transformation, n);
        return;
    case copied:
        // While the current tool answers the query, copy stays disabled and does nothing.
        if (figure->current_tool_query())
            return;
        if (state != nullptr) {
            state->enabled = 1;
            return;
        }
        repeat_copy(figure, transformation, n);
        return;
    default: throw zolve_error(414, "source/repeat", __LINE__);
    }
}
