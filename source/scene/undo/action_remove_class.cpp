/*
 * Records the deletion of a shape, or of the whole tree, as a serialized snapshot.
 * action_remove_class writes the shape into a memory stream when it is made. Its undo reads the
 * shape back, inserts it at the saved path, resolves references and motion, and restores the saved
 * selection. Its redo finds the shape by path again, unlinks it and chooses a neighbour to select.
 * action_remove_all_class keeps the root part's snapshot and installs either a fresh empty part or
 * the re-read one through make_root.
 */
#include "scene/undo/action_remove_class.h"

#include "foundation/shared_pointer_template.h"
#include "scene/drop_cached_objects.h"
#include "scene/figure_class.h"
#include "scene/interface_layer_hooks.h"
#include "scene/part_class.h"
#include "scene/refresh_after_edit.h"
#include "scene/shape_list.h"
#include "scene/undo/shape_snapshot.h"
#include "scene/undo/tree_edit_procedures.h"

namespace {

bool is_ring_head(const shape_class* shape)
{
    // A null link or the sentinel kind marks the end of the sibling ring, not a real shape.
    return shape == nullptr || shape->kind() == shape_kind_sentinel;
}

}  // namespace

action_remove_class::action_remove_class(figure_class* figure, shape_class* shape, const shape_list& saved)
    : figure_(figure), path_(shape_specifier::from_shape(shape)),
      selection_(shape_specifier_list::from_shapes(saved)), snapshot_(-1)
{
    // The snapshot is written here, so the action must be made while the shape is still linked.
    write_shape_snapshot(snapshot_, shape);
}

void action_remove_class::undo()
{
    shared_pointer_template<shape_class> shape = read_shape_snapshot(snapshot_, figure_);
    // If the path no longer names a place, the re-read shape is not inserted and undo stops; the
    // shared pointer then lets it go.
    if (!insert_shape_at_path(path_, shape.get()))
        return;
    shape_reference_resolver(figure_, shape.get());
    figure_->keyframes.resolve_motion_references(shape.get());
    shape_tree_resolver(shape.get(), nullptr);
    // Inside a surface part the parent's cached object is dropped; otherwise the shape's own is.
    drop_cached_object(shape->is_in_surface_part() ? shape->parent() : shape.get());
    restore_selection(figure_, selection_);
    refresh_after_edit(true);
    shape_added_hook(figure_, shape.get());
    redraw_figure(figure_);
}

void action_remove_class::redo()
{
    shape_class* found = resolve_shape_specifier(path_);
    if (found == nullptr || found->parent() == nullptr)
        return;
    // The shared pointer keeps the shape alive through unlink until redo returns.
    shared_pointer_template<shape_class> shape(found);
    // This is taken before the unlink, since afterwards the shape has no parent.
    shape_class* surface_part = found->is_in_surface_part() ? found->parent() : nullptr;
    shape_removed_hook(figure_, found);
    figure_->selection.remove_within(found);
    // If removing the shape empties the selection, the previous sibling is selected, else the
    // next, else the parent, so one shape stays selected.
    if (figure_->selection.count == 0) {
        if (!is_ring_head(found->previous_sibling()))
            figure_->selection.assign_single(found->previous_sibling());
        else if (!is_ring_head(found->next_sibling()))
            figure_->selection.assign_single(found->next_sibling());
        else
            figure_->selection.assign_single(found->parent());
    }
    // The subtree is forgotten while it is still linked, before unlink.
    forget_subtree(figure_, found);
    found->unlink();
    if (surface_part != nullptr)
        drop_cached_object(surface_part);
    refresh_after_edit(true);
    redraw_figure(figure_);
}

action_remove_all_class::action_remove_all_class(figure_class* figure) : figure_(figure), snapshot_(-1)
{
    // The whole tree is recorded from the root part down, before redo replaces it.
    write_shape_snapshot(snapshot_, figure->root_part.get());
}

namespace {

void make_root(figure_class* figure, part_class* root)
{
    figure->selection.clear();
    // The outgoing root's shapes are forgotten before root_part is reassigned, while it still
    // points at them.
    if (figure->root_part)
        figure->forget_shapes_within(figure->root_part.get());
    figure->root_part.assign(root);
    figure->active_shape = root;
    figure->selection.assign_single(root);
}

}  // namespace

void action_remove_all_class::undo()
{
    shared_pointer_template<shape_class> read = read_shape_snapshot(snapshot_, figure_);
    part_class* root = as_part(read.get());
    // If the snapshot does not read back as a part, undo does nothing and the current root stays.
    if (root == nullptr)
        return;
    figure_->keyframes.resolve_motion_references(root);
    make_root(figure_, root);
    resolve_read_shape(figure_, root);
    refresh_after_edit(true);
    shape_added_hook(figure_, root);
    redraw_figure(figure_);
}

void action_remove_all_class::redo()
{
    shape_removed_hook(figure_, figure_->root_part.get());
    // The new empty part becomes the root, the active shape and the sole selection.
    make_root(figure_, new part_class(figure_));
    refresh_after_edit(true);
    redraw_figure(figure_);
}
