/*
 * Records a copy-and-transform of the selection so it can be undone and redone. The constructor
 * keeps paths to the sources and the copies, the matrix, and the key-frame count from before the
 * copy. Undo finds every copy, unlinks it, unwraps a root part the copy wrapped, drops the
 * appended key frames and reselects the sources. Redo reselects the sources, then duplicates and
 * transforms them again. Both end with the installed refresh hook under the copy-translate
 * command, then refresh_after_edit and a redraw.
 */
#include "scene/undo/action_copy_class.h"

#include <algorithm>
#include <vector>

#include "foundation/shared_pointer_template.h"
#include "scene/figure_class.h"
#include "scene/interface_layer_hooks.h"
#include "scene/keyframe_class.h"
#include "scene/part_class.h"
#include "scene/refresh_after_edit.h"
#include "scene/shape_list.h"
#include "scene/tree_links.h"
#include "scene/undo/tree_edit_procedures.h"

installed_hook_template<refresh_after_transform_function> refresh_after_transform_hook;

namespace {

// The command number that both undo and redo pass to refresh_after_transform_hook.
constexpr int32_t copy_translate_command = 40055;

}  // namespace

// copies_ is read from the current selection, so the record must be made while the copies are
// still selected.
action_copy_class::action_copy_class(figure_class* figure, const shape_specifier_list& sources,
                                     const mat4& matrix, int32_t master_index)
    : figure_(figure), keyframe_count_(figure->keyframes.count()), matrix_(matrix), sources_(sources),
      copies_(shape_specifier_list::from_shapes(figure->selection)), master_index_(master_index)
{
    // The copying appended the key frames of the copied joints before this
    // record: counted in, undo would keep them with their owners gone.
    for (keyframe_class* keyframe : figure->keyframes.keyframes)
        if (keyframe->owner != nullptr && keyframe->owner->is_within_any(figure->selection))
            --keyframe_count_;
}

void action_copy_class::undo()
{
    // All copies are found before any goes: taking one out shifts the paths
    // of those after it.
    std::vector<shared_pointer_template<shape_class>> copies;
    // A copy whose path no longer resolves, or which has no parent, is already out of the tree and
    // is skipped.
    for (int32_t i = 0; i < copies_.count; ++i)
        if (shape_class* copy = resolve_shape_specifier(copies_.items[i]); copy != nullptr && copy->parent())
            copies.emplace_back(copy);
    for (const auto& copy : copies) {
        forget_subtree(figure_, copy.get());
        copy->unlink();
    }
    // A master index of 0 or more marks a copy that wrapped the root part into a new one, so only
    // then is there a root to unwrap.
    if (master_index_ >= 0)
        unwrap_root();
    // Key frames past the kept count were appended by the copy. For example, 8 key frames at
    // construction with 3 owned by copied joints gives a count of 5, and undo removes indices 7, 6
    // and 5 from the end.
    while (figure_->keyframes.count() > keyframe_count_)
        figure_->keyframes.remove_at(figure_->keyframes.count() - 1);
    restore_selection(figure_, sources_);
    refresh_after_transform_hook(figure_, copy_translate_command, figure_->selection);
    refresh_after_edit(true);
    redraw_figure(figure_);
}

// The old root is the new root's first child other than the master-surface part; if that is not a
// part, nothing changes. The master part goes back at its recorded index, clamped to the old
// root's child count: index 4 into an old root with 2 children lands at 2.
void action_copy_class::unwrap_root()
{
    part_class* root = figure_->root_part.get();
    shared_pointer_template<part_class> master(find_master_surface_part(figure_, nullptr));
    shape_class* first = root->first_child();
    if (first != nullptr && first == master.get())
        first = first->next_sibling();
    shared_pointer_template<part_class> old_root(as_part(first));
    if (!old_root)
        return;
    if (master) {
        master->unlink();
        old_root->insert_child(master.get(), std::min(master_index_, old_root->child_count()));
    }
    old_root->unlink();
    // Clearing the ring links and the parent lets the old root stand alone as the figure's root
    // instead of as a sibling in the wrapper's ring.
    old_root->previous_link.release();
    old_root->next_link.release();
    old_root->parent_link = nullptr;
    // This runs only after the old root is unlinked, so the old root's subtree is not forgotten
    // along with the wrapper.
    forget_subtree(figure_, root);
    figure_->root_part.assign(old_root.get());
    figure_->active_shape = old_root.get();
    figure_->selection.assign_single(old_root.get());
}

// Clearing first makes duplicate copy only the sources, and the copies it makes become the
// selection that transform then moves in the view frame.
void action_copy_class::redo()
{
    figure_->selection.clear();
    restore_selection(figure_, sources_);
    int32_t master_index = -1;
    figure_->selection.duplicate(true, &master_index);
    figure_->selection.transform(matrix_, frame_view);
    refresh_after_transform_hook(figure_, copy_translate_command, figure_->selection);
    refresh_after_edit(true);
    notify_plugins_shapes_duplicated(figure_->selection, matrix_);
    redraw_figure(figure_);
}
