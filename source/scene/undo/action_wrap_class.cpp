/*
 * Records the wrapping of a shape into a new enclosing part. Redo resolves the recorded path and
 * calls make_part_at to build the part there again. Undo restores the saved selection, finds the
 * wrapping part at that path, lifts out its first child and puts it where the part was, then
 * forgets the part. When the part is the root, the child becomes the root instead, and the master
 * surface part, if any, is moved under it.
 */
#include "scene/undo/action_wrap_class.h"

#include "foundation/shared_pointer_template.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/refresh_after_edit.h"
#include "scene/shape_list.h"
#include "scene/tree_links.h"
#include "scene/undo/tree_edit_procedures.h"

action_wrap_class::action_wrap_class(figure_class* figure, part_class* part, const shape_list& saved)
    : figure_(figure), part_path_(shape_specifier::from_shape(part)),
      selection_(shape_specifier_list::from_shapes(saved)), part_type_(part->part_type)
{
}

namespace {

void redraw(figure_class* figure)
{
    if (figure->figure_window)
        figure->figure_window->redraw();
}

}  // namespace

void action_wrap_class::undo()
{
    restore_selection(figure_, selection_);
    refresh_after_edit(true);
    shared_pointer_template<part_class> part(as_part(resolve_shape_specifier(part_path_)));
    // Only the first child is lifted out; if the part is missing or its first child is the
    // sentinel, undo does nothing more.
    shared_pointer_template<shape_class> child(part ? part->first_child() : nullptr);
    if (!child || child->kind() == shape_kind_sentinel)
        return;
    child->unlink();
    // The sibling links are released after unlink so the child carries no old neighbours into its
    // new place.
    child->previous_link.release();
    child->next_link.release();
    if (part.get() == figure_->root_part.get()) {
        shared_pointer_template<part_class> master(find_master_surface_part(figure_, nullptr));
        if (master)
            master->unlink();
        // A root has no parent, so the parent link is cleared before the child takes the root
        // slot.
        child->parent_link = nullptr;
        part_class* old_root = as_part(child.get());
        figure_->root_part.assign(old_root);
        // The master goes back in as the new root's last child (index -1).
        if (master && old_root != nullptr)
            old_root->insert_child(master.get(), -1);
    } else {
        // The child is placed right after the part before the part is unlinked, so the insertion
        // point still exists.
        child->insert_after(part.get());
        part->unlink();
        part->previous_link.release();
        part->next_link.release();
    }
    // The wrapping part goes; what it held stays in the tree.
    forget_subtree(figure_, part.get());
    figure_->selection.assign_single(child.get());
    redraw(figure_);
}

void action_wrap_class::redo()
{
    shape_class* shape = resolve_shape_specifier(part_path_);
    if (shape == nullptr)
        return;
    part_class* part = make_part_at(shape, part_type_, true);
    figure_->selection.assign_single(part);
    refresh_after_edit(true);
    redraw(figure_);
}
