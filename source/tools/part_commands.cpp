/*
 * Builds a new part in the active figure. One function makes a part that wraps the first selected
 * shape or sits beside it; the other places a joint part after the selection. Both change the
 * tree, select the new part, flag the browser and record the matching script command in record
 * mode. Each then opens one new undo step, recording either the wrap or the creation.
 */
#include "tools/part_commands.h"

#include "files/part_records.h"
#include "foundation/mat4.h"
#include "platform/window_hooks.h"
#include "scene/cursor_hide_scope.h"
#include "scene/figure_class.h"
#include "scene/inherit_wireframe_color.h"
#include "scene/insert_shape.h"
#include "scene/part_class.h"
#include "scene/refresh_after_edit.h"
#include "scene/sentinel_class.h"
#include "scene/tree_links.h"
#include "scene/world_matrices.h"
#include "script/script_interface.h"
#include "tools/tool_selection.h"

void wrap_selection_in_part(bool surface, bool wrap)
{
    figure_class* figure = active_figure();
    if (!figure)
        return;
    // Saved before the current tool finishes, so the undo step gets the selection as it was when
    // the command ran.
    figure->undo_manager.saved_selection = figure->selection;
    finish_current_tool(figure);
    part_class* root = figure->root_part.get();
    shape_class* shape = figure->first_selected();
    // Worked out before the fallback below: only a lone selected root counts, so with nothing
    // selected this is false.
    const bool root_only = figure->selection.count == 1 && shape == root;
    // With nothing selected the new part goes last into the root part.
    if (!shape) {
        shape = root;
        wrap = false;
    }
    // Shapes inside a surface part, master surfaces and master-surface parts are never enclosed;
    // the part is still made, only without wrapping them.
    if (shape->is_in_surface_part() || shape->is_master_surface() || is_master_surface_part(shape))
        wrap = false;
    // A curved surface wraps only a line without a sweep; for any other shape the surface part is
    // still made, just not around it.
    if (surface && (!shape->is_line() || shape->sweep))
        wrap = false;
    part_class* part = make_part_at(shape, surface ? 1 : 0, wrap);
    // A wrapped lone root gets the part as the single selection and a direct refresh; every other
    // case replaces the selection with a one-part list through set_selection.
    if (wrap && root_only) {
        figure->selection.assign_single(part);
        refresh_after_edit(true);
    } else {
        shape_list only;
        only.append(part);
        set_selection(figure, only, false);
    }
    mark_browser_for_refresh();
    figure->set_modified(false);
    {
        // The scope holds record mode only for this block.
        script_mode_scope recording(script_mode_record);
        if (surface)
            global_script_interface().make_curved_surface();
        else
            global_script_interface().make_part();
    }
    undo_manager_class& undo = figure->undo_manager;
    // A wrap and a creation are undone differently, so the step records which one happened.
    undo.start_new_step(true);
    if (wrap)
        undo.record_wrap(part);
    else
        undo.record_create_shape(part, true);
}

void make_joint_part(int32_t joint_kind, const vec3& point, const vec3& vector, float)
{
    figure_class* figure = active_figure();
    if (!figure)
        return;
    figure->set_modified(false);
    cursor_hide_scope hidden(figure);
    part_class* root = figure->root_part.get();
    shape_class* place = figure->first_selected();
    if (!place)
        place = root;
    // An empty part or the root is no place to insert after; its last child is used instead, since
    // in the child ring the head's previous sibling is the last one.
    if (is_empty_part(place) || place == root)
        place = place->child_ring_head()->previous_sibling();
    shape_class* parent = place->parent();
    // Inside a surface part or a master-surface part, the joint part goes after that parent rather
    // than among its children.
    if (parent && (parent->is_surface_part() || is_master_surface_part(parent)))
        place = parent;

    shared_pointer_template<part_class> part(new part_class(figure));
    part->joint.set_type(false, joint_kind);
    insert_shape(part.get(), place, insert_after);
    inherit_wireframe_color(part.get());
    // The point and vector arrive in view space. The inverse of the part's view matrix maps them
    // into the part's own space. It is taken after insertion, so the new parents count.
    const mat4 to_part = shape_view_matrix(part.get()).inverse();
    part->joint.points[0] = project_point(point, to_part);
    part->joint.points[1] = project_point(vector, to_part);

    figure->undo_manager.saved_selection = figure->selection;
    // The selection is saved before the new part replaces it, for the undo step below.
    figure->selection.assign_single(part.get());
    figure->active_shape = part.get();
    if (figure->figure_window)
        figure->figure_window->invalidate_panes(-1);
    figure->set_modified(false);
    refresh_after_edit(true);
    {
        script_mode_scope recording(script_mode_record);
        script_interface& commands = global_script_interface();
        // Only joint kinds 5, 6 and 9 are recorded as script commands (light, path, morph); other
        // kinds record none.
        if (joint_kind == 5)
            commands.make_light();
        else if (joint_kind == 6)
            commands.make_path();
        else if (joint_kind == 9)
            commands.make_morph();
    }
    figure->undo_manager.start_new_step(true);
    figure->undo_manager.record_create_shape(part.get(), true);
    add_keyframe_row(part.get());
}
