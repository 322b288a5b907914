/*
 * Records the creation of the master-surface part. The part is saved as a snapshot at
 * construction. Undo restores the earlier selection and unlinks whatever master-surface part the
 * root holds, and redo reads the snapshot back as the root part's last child.
 */
#include "scene/undo/action_create_master_surface_part_class.h"

#include "foundation/shared_pointer_template.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/refresh_after_edit.h"
#include "scene/shape_list.h"
#include "scene/tree_links.h"
#include "scene/undo/shape_snapshot.h"
#include "scene/undo/tree_edit_procedures.h"

action_create_master_surface_part_class::action_create_master_surface_part_class(figure_class* figure,
                                                                                 part_class* part,
                                                                                 const shape_list& saved,
                                                                                 bool select)
    : figure_(figure), selection_(shape_specifier_list::from_shapes(saved)), snapshot_(-1),
      select_(select ? 1 : 0)
{
    // The snapshot is written once here, and each redo builds a fresh part from it.
    write_shape_snapshot(snapshot_, part);
}

void action_create_master_surface_part_class::undo()
{
    restore_selection(figure_, selection_);
    refresh_after_edit(true);
    // The part is looked up anew rather than kept by pointer, since each redo makes a new part.
    shared_pointer_template<part_class> part(find_master_surface_part(figure_, nullptr));
    if (part) {
        forget_subtree(figure_, part.get());
        part->unlink();
    }
    redraw_figure(figure_);
}

void action_create_master_surface_part_class::redo()
{
    shared_pointer_template<shape_class> part = read_shape_snapshot(snapshot_, figure_);
    figure_->root_part->insert_child(part.get(), -1);
    // References stored in the snapshot are resolved only after the part is linked under the root.
    resolve_read_shape(figure_, part.get());
    shape_class* master = part->first_child();
    // The first child is selected only when selection was asked for and that child is a real
    // shape, not the ring's sentinel.
    if (select_ && master != nullptr && master->kind() != shape_kind_sentinel)
        figure_->selection.assign_single(master);
    refresh_after_edit(true);
    redraw_figure(figure_);
}
