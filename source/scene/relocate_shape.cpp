/*
 * Moves a shape in the tree to just before a target sibling once the move passes the rules. It
 * then drops the affected cached objects, redraws where needed, and records the move for undo. A
 * refused move returns false, with a beep unless the shape is its own target.
 */
#include "scene/relocate_shape.h"

#include "foundation/errors.h"
#include "scene/drop_cached_objects.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/refresh_after_edit.h"
#include "scene/shape_class.h"
#include "scene/shape_modification_class.h"
#include "scene/shape_specifier.h"
#include "scene/tree_links.h"
#include "scene/undo/undo_manager_class.h"

namespace {

const shape_class* root_of(const shape_class* shape)
{
    // Climbs to the top of the tree so the two shapes can be checked to share one tree.
    while (shape->parent() != nullptr)
        shape = shape->parent();
    return shape;
}

bool refuse_with_beep()
{
    beep_error();
    return false;
}

shape_class* surface_part_of(shape_class* shape)
{
    // Returns the parent only when that parent is the surface part holding the shape; otherwise
    // null.
    return shape->is_in_surface_part() ? shape->parent() : nullptr;
}

bool is_allowed_move(shape_class* shape, shape_class* target, bool& beep)
{
    beep = true;
    shape_class* new_parent = target != nullptr ? target->parent() : nullptr;
    // The new parent is the target's parent, so neither the target nor the shape may be a tree's
    // root.
    if (new_parent == nullptr || shape->parent() == nullptr || root_of(shape) != root_of(target))
        return false;
    // A master surface part may only sit among the root's children.
    if (is_master_surface_part(shape) && new_parent->parent() != nullptr)
        return false;
    // Moving a shape onto itself changes nothing, so it is refused without a beep.
    if (shape == target) {
        beep = false;
        return false;
    }
    // Linking the shape below itself would cut its subtree off the tree.
    if (would_enclose(shape, new_parent))
        return false;
    // A surface part accepts only lines, and only those with no sweep or with sweep kind 0.
    if (new_parent->is_surface_part() &&
        (!shape->is_line() || (shape->sweep.get() != nullptr && shape->sweep->kind != 0)))
        return false;
    // A master surface may move only under a master surface part, and a shape that is not a master
    // surface may not.
    if (is_master_surface_part(new_parent) != shape->is_master_surface())
        return false;
    return true;
}

}  // namespace

bool relocate_shape(figure_class* figure, shape_class* shape, shape_class* target)
{
    if (figure != nullptr)
        check_not_rendering(figure);
    if (shape == nullptr)
        return false;
    bool beep = true;
    if (!is_allowed_move(shape, target, beep))
        return beep ? refuse_with_beep() : false;

    shared_pointer_template<shape_class> hold(shape);
    // The path is taken before the move because undo needs the shape's old place.
    const shape_specifier old_path = shape_specifier::from_shape(shape);
    shape_class* old_surface_part = surface_part_of(shape);
    move_shape_before(shape, target);
    shape_class* new_surface_part = surface_part_of(shape);

    if (figure != nullptr && figure == active_figure())
        refresh_after_edit(true);
    // A plain part keeps its cache; any other shape, including a surface part, drops its own.
    if (shape->kind() != shape_kind_part || shape->is_surface_part())
        drop_cached_object(shape);
    // Both the old and the new surface part drop their objects because their member lines changed.
    if (old_surface_part != nullptr)
        drop_cached_object(old_surface_part);
    if (new_surface_part != nullptr)
        drop_cached_object(new_surface_part);
    if (figure != nullptr) {
        if ((old_surface_part != nullptr || new_surface_part != nullptr || figure->quickrendering_scene.get()) &&
            figure->figure_window)
            figure->figure_window->redraw();
        figure->set_modified(false);
        figure->undo_manager.record_relocate(old_path, shape);
    }
    return true;
}
