/*
 * Records a shape's creation for undo. The shape is written to a snapshot and its place is kept as
 * a path. Undo finds the shape by that path, moves the selection off it, calls shape_removed_hook
 * and unlinks it. Redo reads a fresh shape from the snapshot, inserts it at the same path,
 * resolves its references and calls shape_added_hook.
 */
#include "scene/undo/action_create_shape_class.h"

#include "foundation/shared_pointer_template.h"
#include "scene/figure_class.h"
#include "scene/interface_layer_hooks.h"
#include "scene/refresh_after_edit.h"
#include "scene/shape_class.h"
#include "scene/shape_list.h"
#include "scene/undo/shape_snapshot.h"
#include "scene/undo/tree_edit_procedures.h"

// This delegates with the shape's current path and the saved selection, so undo of this form
// always restores that selection.
action_create_shape_class::action_create_shape_class(figure_class* figure, shape_class* shape,
                                                     const shape_list& saved, bool select)
    : action_create_shape_class(figure, shape, shape_specifier::from_shape(shape), &saved, select)
{
}

action_create_shape_class::action_create_shape_class(figure_class* figure, shape_class* shape, shape_specifier path,
                                                     const shape_list* saved, bool select)
    : figure_(figure), snapshot_(-1), path_(static_cast<shape_specifier&&>(path)),
      selection_(saved != nullptr ? shape_specifier_list::from_shapes(*saved) : shape_specifier_list()),
      restores_selection_(saved != nullptr ? 1 : 0), select_(select ? 1 : 0)
{
    write_shape_snapshot(snapshot_, shape);
}

void action_create_shape_class::undo()
{
    if (restores_selection_)
        restore_selection(figure_, selection_);
    // If the path no longer resolves, or the shape is already out of the tree, undo has nothing to
    // remove and leaves the tree as it is.
    shape_class* found = resolve_shape_specifier(path_);
    if (found == nullptr || found->parent() == nullptr)
        return;
    shared_pointer_template<shape_class> shape(found);
    figure_->selection.remove_within(found);
    // When taking the shape out empties the selection, its previous sibling is selected instead.
    // If there is no such sibling, or it is the ring's sentinel, the parent is selected.
    if (figure_->selection.count == 0) {
        shape_class* previous = found->previous_sibling();
        figure_->selection.assign_single(
            previous != nullptr && previous->kind() != shape_kind_sentinel ? previous : found->parent());
    }
    refresh_after_edit(true);
    shape_removed_hook(figure_, found);
    forget_subtree(figure_, found);
    found->unlink();
    redraw_figure(figure_);
}

void action_create_shape_class::redo()
{
    shared_pointer_template<shape_class> shape = read_shape_snapshot(snapshot_, figure_);
    // If the path cannot take the shape, redo stops before resolving references, selecting or
    // notifying.
    if (!insert_shape_at_path(path_, shape.get()))
        return;
    resolve_read_shape(figure_, shape.get());
    // Pasted parts bring motion points, kept by key-frame index in the record.
    figure_->keyframes.resolve_motion_references(shape.get());
    if (select_)
        figure_->selection.assign_single(shape.get());
    refresh_after_edit(true);
    shape_added_hook(figure_, shape.get());
    redraw_figure(figure_);
}
