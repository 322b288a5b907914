#include "scene/undo/action_merge_shape_class.h"

#include "foundation/shared_pointer_template.h"
#include "scene/figure_class.h"
#include "scene/inherit_wireframe_color.h"
#include "scene/motion_class.h"
#include "scene/part_class.h"
#include "scene/refresh_after_edit.h"
#include "scene/shape_list.h"
#include "scene/shape_walk.h"
#include "scene/undo/shape_snapshot.h"
#include "scene/undo/tree_edit_procedures.h"

action_merge_shape_class::action_merge_shape_class(figure_class* figure, shape_class* shape,
                                                   shape_class* target, const shape_list& saved)
    : figure_(figure), path_(shape_specifier::from_shape(shape)),
      target_path_(target != nullptr ? shape_specifier::from_shape(target) : shape_specifier(figure)),
      has_target_(target != nullptr), selection_(shape_specifier_list::from_shapes(saved)), snapshot_(-1)
{
    write_shape_snapshot(snapshot_, shape);
}

void action_merge_shape_class::undo()
{
    restore_selection(figure_, selection_);
    refresh_after_edit(true);
    shape_class* found = resolve_shape_specifier(path_);
    if (found == nullptr || found->parent() == nullptr)
        return;
    shared_pointer_template<shape_class> shape(found);
    // The key frames the shape brought stay listed; its points let go of them.
    walk_subtree(found, [](shape_class* s) {
        if (part_class* part = as_part(s))
            for (int32_t i = 0; i < part->joint.motion.count(); ++i)
                part->joint.motion.points[static_cast<size_t>(i)].keyframe = nullptr;
    });
    forget_subtree(figure_, found);
    found->unlink();
    redraw_figure(figure_);
}

void action_merge_shape_class::redo()
{
    shared_pointer_template<shape_class> shape = read_shape_snapshot(snapshot_, figure_);
    if (has_target_) {
        figure_->add_shape(shape.get(), resolve_shape_specifier(target_path_));
    } else {
        // No shape before it (a first child, or a place the figure chose):
        // the shape's own place, which add_shape could not name.
        if (!insert_shape_at_path(path_, shape.get()))
            return;
        inherit_wireframe_color(shape.get());
        figure_->set_modified(false);
    }
    // Without these the merged shape's master surfaces, joints and key frames
    // (kept in the record as numbers and paths) would be lost.
    resolve_read_shape(figure_, shape.get());
    figure_->keyframes.resolve_motion_references(shape.get());
    redraw_figure(figure_);
    figure_->selection.assign_single(shape.get());
    refresh_after_edit(true);
}
