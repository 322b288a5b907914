#include "scene/undo/undo_manager_class.h"

#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/undo/keyframe_undo_action.h"
#include "scene/undo/last_point_action.h"
#include "scene/undo/tree_edit_actions.h"

undo_manager_class::~undo_manager_class()
{
    clear();
}

undo_manager_class& undo_manager_class::start_new_step(bool start)
{
    if (start)
        new_step_pending = true;
    return *this;
}

void undo_manager_class::remove_last_step()
{
    steps.remove_last();
}

void undo_manager_class::roll_back_to_mark()
{
    while (steps.count > mark && steps.count > 0)
        remove_last_step();
    mark = -1;
    position = steps.count;
}

void undo_manager_class::drop_empty_step()
{
    if (suspend_count > 0) {
        changed_while_suspended = true;
        return;
    }
    // Nothing to drop in an empty history.
    if (steps.count == 0)
        return;
    if (steps.last().count() == 0) {
        remove_last_step();
        if (position > 0)
            --position;
    }
}

void undo_manager_class::clear()
{
    while (steps.count > 0)
        remove_last_step();
    steps.free_buffer();
    position = 0;
}

void undo_manager_class::open_step()
{
    if (figure)
        figure->set_modified(false);
    if (!new_step_pending && position == steps.count)
        return;
    while (steps.count > position)
        remove_last_step();
    while (steps.count >= max_steps)
        steps.remove_at(0);
    steps.append(undo_step_class(figure));
    position = steps.count;
    new_step_pending = false;
}

namespace {
// Nothing is recorded while suspended; an action is kept only in a step.
void record_keyframe_action(undo_manager_class& manager, undo_action_class* (*make)(figure_class*, int32_t),
                            int32_t index)
{
    if (manager.suspend_count > 0) {
        manager.changed_while_suspended = true;
        return;
    }
    if (!manager.figure)
        return;
    manager.open_step();
    manager.steps.last().append(make(manager.figure, index));
}
}  // namespace

void undo_manager_class::record_delete_keyframe(int32_t index)
{
    record_keyframe_action(
        *this, [](figure_class* f, int32_t i) -> undo_action_class* { return new keyframe_deletion_action(f, i); },
        index);
}

void undo_manager_class::record_duplicate_keyframe(int32_t index)
{
    record_keyframe_action(
        *this,
        [](figure_class* f, int32_t i) -> undo_action_class* { return new keyframe_duplication_action(f, i); },
        index);
}

void undo_manager_class::record_action(undo_action_class* action)
{
    if (suspend_count > 0 || figure == nullptr) {
        if (suspend_count > 0)
            changed_while_suspended = true;
        delete action;
        return;
    }
    try {
        open_step();
    } catch (...) {
        delete action;
        throw;
    }
    steps.last().append(action);
}

void undo_manager_class::record_create_shape(shape_class* shape, bool select)
{
    record_action(new shape_link_action(shape, true, select));
}

void undo_manager_class::record_create_master_surface_part(part_class* part, bool select)
{
    record_create_shape(part, select);
}

void undo_manager_class::record_remove_shape(shape_class* shape, const shape_list& selection)
{
    auto* action = new shape_link_action(shape, false, false);
    action->keep_selection(selection);
    record_action(action);
}

void undo_manager_class::record_remove_everything(part_class* old_root, part_class* new_root)
{
    record_action(new root_replacement_action(figure, old_root, new_root));
}

void undo_manager_class::record_release_surface(shape_class* shape)
{
    record_action(new surface_release_action(shape));
}

void undo_manager_class::record_drop_keyframe_owner(int32_t index)
{
    record_action(new keyframe_owner_action(figure, index));
}

void undo_manager_class::record_solid(shape_modification_class* old_sweep, shape_class* shape)
{
    record_action(new sweep_change_action(shape, old_sweep));
}

void undo_manager_class::record_modify_last_point(const control_point_class& old_point,
                                                  const control_point_class& new_point)
{
    start_new_step(true);
    record_action(new last_point_action(figure, old_point, new_point));
}
