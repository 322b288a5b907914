/*
 * Applies a matrix to a figure's selection as a Move or Copy, and provides Clear, Cancel and the
 * Special dialog's transformation. transform_selection stores the matrix as the figure's repeat.
 * It then either moves the selected points of a pending point edit, or records an undo move and
 * transforms the shapes in their rest pose. refresh_after_transform picks the redraw by command
 * group, and plug-ins are told afterwards. clear_ and cancel_transformation only fill the buffer
 * when given one. run_special_transformation builds its matrix from dialog values that are
 * remembered across calls.
 */
#include "tools/transform_selection.h"

#include <utility>

#include "foundation/mat4.h"
#include "foundation/memory_stream_class.h"
#include "platform/command_state_buffer.h"
#include "platform/tool_window_table.h"
#include "scene/drop_cached_objects.h"
#include "scene/figure_class.h"
#include "scene/interface_layer_hooks.h"
#include "scene/part_class.h"
#include "scene/shape_class.h"
#include "scene/shape_list.h"
#include "scene/skin_rest_pose_scope.h"
#include "scene/tree_links.h"
#include "scene/undo/action_copy_class.h"
#include "scene/undo/tree_edit_procedures.h"
#include "scene/update_shapes_after_edit.h"
#include "scene/view_matrices.h"
#include "scene/world_matrices.h"
#include "script/script_interface.h"
#include "tools/mover_class.h"
#include "tools/tool_box_window.h"
#include "tools/tool_commands.h"

namespace {

// The comparison is exact, so a matrix that is off by rounding counts as a transformation.
bool is_identity(const mat4& m)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (m.m[r][c] != (r == c ? 1.0f : 0.0f))
                return false;
    return true;
}

void set_repeat(figure_class* figure, int32_t kind, const mat4& matrix)
{
    figure->repeat.transformation = matrix;
    figure->repeat.set_kind(kind);
}

void drop_surface_parents(const shape_list& shapes)
{
    for (shape_class* shape : shapes)
        if (shape->is_in_surface_part())
            drop_cached_object(shape->parent());
}

}  // namespace

// A copy drops the surface parents' caches and every selected shape's cache, and flags the motion
// window only for the active figure. A move updates the shapes against the active figure, not the
// figure passed in. Any other command drops the surface parents and redraws.
void refresh_after_transform(figure_class* figure, int32_t command, const shape_list& shapes)
{
    if (is_copy_command(command)) {
        drop_surface_parents(shapes);
        for (shape_class* shape : figure->selection)
            drop_cached_object(shape);
        redraw_figure(figure);
        if (figure == active_figure())
            flag_tool_window(motion_entry);
    } else if (is_move_command(command)) {
        update_shapes_after_edit(active_figure(), shapes);
    } else {
        drop_surface_parents(shapes);
        redraw_figure(figure);
    }
}

void transform_selection(figure_class* figure, int32_t command, const mat4& matrix)
{
    // A master surface part as active shape stops everything, and even the repeat is left unset.
    if (figure->active_shape != nullptr && is_master_surface_part(figure->active_shape))
        return;
    const bool copy = is_copy_command(command);
    set_repeat(figure, copy ? repeat_class::copied : repeat_class::moved, matrix);
    // For a pending point edit no undo is recorded here; callers record it. A copy changes no
    // points and only sets the repeat and refreshes.
    if (figure->current_tool_query()) {
        if (!copy) {
            for (shape_class* shape : figure->selection)
                shape->move_selected_points(matrix, true);
            redraw_figure(figure);
        }
    } else {
        const mat4 view = figure->view_matrix();
        figure->undo_manager.saved_selection = figure->selection;
        // The undo record gets the matrix conjugated by the view matrix, not the raw matrix.
        figure->undo_manager.record_move(view * matrix * view.inverse());
        {
            // The rest-pose scope ends with this block, before the figure is marked modified.
            skin_rest_pose_scope rest = skin_rest_pose_scope::from_list(figure->selection, true, false);
            figure->selection.transform(matrix, frame_view);
        }
        figure->set_modified(true);
    }
    refresh_after_transform(figure, command, figure->selection);
    if (copy)
        notify_plugins_shapes_duplicated(figure->selection, matrix);
    else
        notify_plugins_shapes_transformed(figure->selection, matrix);
}

void clear_transformation(command_state_buffer* state, figure_class* figure)
{
    if (state == nullptr) {
        // One step for the whole command: a step per part would let a Clear of
        // many parts push its own first parts out of the history.
        figure->undo_manager.start_new_step(true);
        figure->undo_manager.saved_selection = figure->selection;
    }
    for (shape_class* shape : figure->selection) {
        part_class* part = as_part(shape);
        if (part == nullptr || is_master_surface_part(part))
            continue;
        // In a query the first part that is not a master surface sets the state. With no such part
        // the buffer is left untouched.
        if (state != nullptr) {
            // The first such part decides.
            state->enabled = is_identity(part->transformation) ? 0 : 1;
            return;
        }
        const mat4 inverse = part->transformation.inverse();
        // The part's own matrix acts in its parent's frame; the record wants
        // the world's, or undo would turn a part inside a moved part wrongly.
        const mat4 frame = shape_world_matrix(part);
        figure->undo_manager.record_move_shape(frame.inverse() * inverse * frame, part);
        part->apply_transform(inverse);
    }
    if (state != nullptr)
        return;
    // The refresh is done as a move, since the parts stay where they are in the selection.
    refresh_after_transform(figure, move_translate, figure->selection);
    figure->set_modified(true);
    {
        script_mode_scope recording(script_mode_record);
        global_script_interface().record("clear_transformation");
    }
    // The repeat is cleared so that a later Repeat does not reapply an earlier matrix.
    figure->repeat.set_kind(repeat_class::nothing);
}

void cancel_transformation(command_state_buffer* state, figure_class* figure)
{
    if (state != nullptr) {
        // Enabled only without a pending point edit and with an active shape that has a parent.
        state->enabled = !figure->current_tool_query() && figure->active_shape != nullptr &&
                         figure->active_shape->parent() != nullptr;
        return;
    }
    figure->undo_manager.start_new_step(true);
    figure->undo_manager.saved_selection = figure->selection;
    for (shape_class* shape : figure->selection) {
        // Each shape gets the inverse of its world matrix. Here the move is applied before it is
        // recorded.
        const mat4 inverse = shape_world_matrix(shape).inverse();
        shape->apply_transform(inverse);
        figure->undo_manager.record_move_shape(inverse, shape);
    }
    refresh_after_transform(figure, move_translate, figure->selection);
    figure->set_modified(true);
    {
        script_mode_scope recording(script_mode_record);
        global_script_interface().record("cancel_transformation");
    }
    figure->repeat.set_kind(repeat_class::nothing);
}

trans_dialog_values& remembered_trans_values()
{
    // A function-local static: the values outlive each call and are written only after an accepted
    // dialog.
    static trans_dialog_values values;
    return values;
}

bool run_special_transformation(figure_class* figure, int32_t command, const vec3& centre)
{
    // Works on a copy, so a cancelled dialog leaves the remembered values as they were.
    trans_dialog_values values = remembered_trans_values();
    if (!show_trans_dialog(values))
        return false;
    const float f = static_cast<float>(figure->millimetres_per_unit());
    const vec3 translation(values.translate[0] * f, values.translate[1] * f, values.translate[2] * f);
    // Degrees to radians as pi times 1/180: 90 degrees gives about 1.5708.
    const float to_radians = 3.1415927f * 0.005555555555555556f;
    const vec3 rotation(values.rotate[0] * to_radians, values.rotate[1] * to_radians, values.rotate[2] * to_radians);
    const vec3 scale(values.scale[0], values.scale[1], values.scale[2]);
    const mat4 m = compose_transform_matrix(centre, scale, rotation, translation);
    undo_manager_class& undo = figure->undo_manager;
    undo.start_new_step(true);
    undo.saved_selection = figure->selection;
    // Copy Special duplicates first and records the copy with an identity matrix. The transform
    // that follows is recorded in the same undo step.
    if (command == copy_special) {
        const shape_specifier_list sources = shape_specifier_list::from_shapes(figure->selection);
        int32_t index = -1;
        figure->selection.duplicate(true, &index);
        refresh_after_transform(figure, command, figure->selection);
        undo.record_copy(sources, mat4_identity, index);
    }
    // For a pending point edit the points are saved before the transform and recorded after it,
    // because transform_selection records no undo on that path.
    const bool pending = figure->current_tool_query();
    memory_stream_class before;
    if (pending)
        for (shape_class* shape : figure->selection)
            shape->save_points(before, true, true);
    {
        skin_rest_pose_scope rest = skin_rest_pose_scope::from_list(figure->selection, true, false);
        transform_selection(figure, command, m);
    }
    if (pending) {
        undo.record_modify_control_points(figure->selection, std::move(before), true);
        for (shape_class* shape : figure->selection) {
            int32_t count = 0;
            vec3 sum(0, 0, 0);
            // Only shapes that have at least one selected point get their cache dropped.
            shape->accumulate_selected_points(count, sum);
            if (count > 0)
                drop_cached_object(shape);
        }
    }
    remembered_trans_values() = values;
    return true;
}
