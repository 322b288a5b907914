/*
 * Records a shape's move to another place in the tree and replays it. Undo and redo first select
 * the shape alone at the path where it stands before the step, refresh, then move it between the
 * two paths, swapped for undo. The move takes the shape out, inserts it at the target path and
 * applies a correction so its world matrix is unchanged. If the target no longer names a place,
 * the shape goes back after its old previous sibling.
 */
#include "scene/undo/action_relocate_class.h"

#include "foundation/mat4.h"
#include "scene/figure_class.h"
#include "scene/inherit_wireframe_color.h"
#include "scene/refresh_after_edit.h"
#include "scene/shape_class.h"
#include "scene/shape_list.h"
#include "scene/skin_rest_pose_scope.h"
#include "scene/tree_links.h"
#include "scene/undo/tree_edit_procedures.h"
#include "scene/world_matrices.h"

action_relocate_class::action_relocate_class(figure_class* figure, const shape_specifier& old_path, shape_class* shape)
    : figure_(figure), selection_(shape_specifier_list::from_shapes(figure->selection)), old_path_(old_path),
      new_path_(shape_specifier::from_shape(shape))
{
}

namespace {

void select_alone_at(figure_class* figure, const shape_specifier& path)
{
    // The selection changes only when the path still resolves; otherwise it stays as it is.
    if (shape_class* shape = resolve_shape_specifier(path))
        figure->selection.assign_single(shape);
}

}  // namespace

bool move_shape_between_paths(figure_class* figure, const shape_specifier& from, const shape_specifier& to)
{
    shape_class* shape = resolve_shape_specifier(from);
    if (shape == nullptr || shape->parent() == nullptr)
        return false;
    bool old_in_surface = shape->is_in_surface_part();
    bool moved = false;
    {
        // Both world matrices below are taken while this scope object lives, which lasts until the
        // closing brace.
        skin_rest_pose_scope rest(shape, true, false);
        const mat4 before = shape_world_matrix(shape);
        shape_class* previous = shape->previous_sibling();
        // The reference taken before unlink and released after reinsertion keeps the shape counted
        // while it is out of the tree.
        shape->add_reference();
        shape->unlink();
        // A path that names no place now (the tree changed under the history)
        // would leave the shape out of the tree: it goes back where it was.
        moved = insert_shape_at_path(to, shape);
        if (!moved)
            shape->insert_after(previous);
        shape->release_reference();
        if (moved) {
            const mat4 after = shape_world_matrix(shape);
            // The correction before * inverse(after) is applied in the shape's own frame, so its
            // world matrix ends up equal to before.
            transform_shape(shape, before * after.inverse(), frame_own);
        }
    }
    if (!moved)
        return false;
    inherit_wireframe_color(shape);
    bool new_in_surface = shape->is_in_surface_part();
    refresh_after_edit(true);
    // A redraw is requested only when the shape was or now is inside a surface part, and only if
    // the figure has a window.
    if ((old_in_surface || new_in_surface) && figure->figure_window)
        figure->figure_window->redraw();
    return true;
}

void action_relocate_class::undo()
{
    // Undo starts from new_path_, where the shape stands after the move; redo mirrors this from
    // old_path_.
    select_alone_at(figure_, new_path_);
    refresh_after_edit(true);
    move_shape_between_paths(figure_, new_path_, old_path_);
}

void action_relocate_class::redo()
{
    select_alone_at(figure_, old_path_);
    refresh_after_edit(true);
    move_shape_between_paths(figure_, old_path_, new_path_);
}
