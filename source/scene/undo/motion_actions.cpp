/*
 * Undo and redo for a figure's key frames and the motion points pinned to them. Parts are kept as
 * paths from the root part and key frames as places in the list, and each call resolves them
 * again, so an action never holds a pointer to a part or key frame that a later step may have
 * freed. A point's link to its key frame is a pointer, so every action that drops or recreates a
 * key frame unpins the points it affects and repins them by index. After a change the actions
 * either mark the part's motion dirty or recompute its interpolation, then send a change notice.
 * Key frame creation and duplication both assume their key frame sits at the end of the list when
 * undone.
 */
#include "scene/undo/motion_actions.h"

#include "scene/change_notice.h"
#include "scene/figure_class.h"
#include "scene/keyframe_class.h"
#include "scene/part_class.h"
#include "scene/shape_walk.h"

namespace {

// Callers check the result for null, taking that to mean the path no longer leads to a part.
part_class* part_at(figure_class* figure, const shape_path& path)
{
    return as_part(path.resolve(figure->root_part.get()));
}

// Only sets the dirty flag, where the value, key frame and delete actions call
// update_interpolation at once.
void motion_point_changed(part_class* part)
{
    part->joint.motion.dirty = 1;
    notify_motion_point_changed(part->figure);
}

// A copy of the point placed at index (one past the end appends).
void place_point(motion_class& motion, const motion_point_class& point, int32_t index)
{
    // Out-of-range indices append: with 3 points, an index of 5 or -1 becomes 3.
    if (index < 0 || index > motion.count())
        index = motion.count();
    motion.insert_at(point, index);
}

}  // namespace

// Only the owner's path and the time are kept; redo builds a new key frame from them and undo
// finds it at the list's end.
action_create_keyframe_class::action_create_keyframe_class(figure_class* figure, part_class* owner, float time)
    : owner_(shape_path::between(figure->root_part.get(), owner)), time_(time), figure_(figure)
{
}

void action_create_keyframe_class::undo()
{
    keyframe_list_class& list = figure_->keyframes;
    // Undo takes the last entry, which is where redo and the original command append it; an empty
    // list leaves nothing to do.
    const int32_t index = list.count() - 1;
    if (index < 0)
        return;
    // Points still pinned to it (a paste's shapes, taken away after it) would
    // point at a freed key frame; they keep its index for the redo.
    const keyframe_class* keyframe = list.keyframes.unchecked(index);
    // The walk runs before remove_at so points can still be matched against the key frame's
    // address.
    walk_subtree(figure_->root_part.get(), [&](shape_class* s) {
        if (part_class* part = as_part(s))
            for (motion_point_class& point : part->joint.motion.points)
                if (point.keyframe == keyframe) {
                    point.keyframe = nullptr;
                    // Redo's walk matches this index: with 4 key frames, index 3 is stored here,
                    // and after redo appends again the new key frame is at 3 too.
                    point.stored_keyframe_index = index;
                    part->joint.motion.dirty = 1;
                }
    });
    list.remove_at(index);
    notify_motion_changed(figure_);
}

void action_create_keyframe_class::redo()
{
    keyframe_list_class& list = figure_->keyframes;
    part_class* owner = part_at(figure_, owner_);
    auto* keyframe = new keyframe_class(time_, owner, true);
    list.append(keyframe);
    // Shapes put back before it (a paste's) found no key frame at their stored
    // index; without this their points would stay unpinned.
    const int32_t index = list.count() - 1;
    // Only points with no key frame whose stored index is the new key frame's place are repinned;
    // points pinned elsewhere stay as they are.
    walk_subtree(figure_->root_part.get(), [&](shape_class* s) {
        if (part_class* part = as_part(s))
            for (motion_point_class& point : part->joint.motion.points)
                if (!point.keyframe && point.stored_keyframe_index == index) {
                    point.keyframe = keyframe;
                    part->joint.motion.dirty = 1;
                }
    });
    notify_motion_changed(figure_);
}

action_create_motion_point_class::action_create_motion_point_class(figure_class* figure, part_class* part,
                                                                   const motion_point_class& point, int32_t index,
                                                                   int32_t keyframe_index)
    : figure_(figure), part_(shape_path::between(figure->root_part.get(), part)), point_(point), index_(index),
      keyframe_index_(keyframe_index)
{
    // The stored copy holds no key frame pointer; redo looks the key frame up by keyframe_index_
    // instead.
    point_.keyframe = nullptr;
}

void action_create_motion_point_class::undo()
{
    part_class* part = part_at(figure_, part_);
    if (part == nullptr)
        return;
    motion_class& motion = part->joint.motion;
    // An index outside the points is skipped, but the part is still marked and notified.
    if (index_ >= 0 && index_ < motion.count())
        motion.remove_at(index_);
    motion_point_changed(part);
}

void action_create_motion_point_class::redo()
{
    part_class* part = part_at(figure_, part_);
    // Undo removed nothing for a negative index: nothing comes back either.
    if (part == nullptr || index_ < 0)
        return;
    keyframe_list_class& list = figure_->keyframes;
    motion_point_class point = point_;
    // A key frame index outside the list leaves the point unpinned.
    point.keyframe = keyframe_index_ >= 0 && keyframe_index_ < list.count() ? list.keyframes[keyframe_index_] : nullptr;
    place_point(part->joint.motion, point, index_);
    motion_point_changed(part);
}

action_set_motion_point_value_class::action_set_motion_point_value_class(figure_class* figure, part_class* part,
                                                                         int32_t index, const joint_value& old_value,
                                                                         const joint_value& new_value)
    : figure_(figure), part_(shape_path::between(figure->root_part.get(), part)), index_(index),
      old_value_(old_value), new_value_(new_value)
{
}

void action_set_motion_point_value_class::apply(const joint_value& value)
{
    part_class* part = part_at(figure_, part_);
    if (part == nullptr)
        return;
    motion_class& motion = part->joint.motion;
    if (index_ < 0 || index_ >= motion.count())
        return;
    // The value is written and interpolation rebuilt in place, with no dirty flag set.
    motion.points[static_cast<size_t>(index_)].value = value;
    motion.update_interpolation();
    notify_motion_point_changed(figure_);
}

action_shift_keyframes_class::action_shift_keyframes_class(figure_class* figure, const list_template<int32_t>& indices,
                                                           float amount)
    : figure_(figure), amount_(amount)
{
    // The indices are copied so the caller's list may change after the action is made.
    for (int32_t i = 0; i < indices.count; ++i)
        indices_.append(indices.unchecked(i));
}

// Undo passes -amount: with amount 0.5, a key frame at 2.0 goes to 2.5 on redo and back to 2.0 on
// undo. Indices that no longer fit the list are skipped.
void action_shift_keyframes_class::shift(float amount)
{
    keyframe_list_class& list = figure_->keyframes;
    for (int32_t i = 0; i < indices_.count; ++i) {
        const int32_t index = indices_.unchecked(i);
        if (index >= 0 && index < list.count())
            list.set_keyframe_time(index, static_cast<float>(list.keyframes[index]->time + amount));
    }
    notify_motion_changed(figure_);
}

action_delete_keyframe_class::action_delete_keyframe_class(figure_class* figure, int32_t index)
    : figure_(figure), index_(index)
{
    keyframe_list_class& list = figure_->keyframes;
    // For an index outside the list the action keeps its defaults and an empty points_.
    if (index_ < 0 || index_ >= list.count())
        return;
    const keyframe_class* keyframe = list.keyframes[index_];
    shape_class* root = figure_->root_part.get();
    time_ = keyframe->time;
    selected_ = keyframe->selected;
    owner_ = shape_path::between(root, keyframe->owner);
    walk_subtree(root, [&](shape_class* shape) {
        part_class* part = as_part(shape);
        if (!part)
            return;
        // At most one point per part is recorded, the one index_of_keyframe reports.
        const int32_t position = part->joint.motion.index_of_keyframe(keyframe);
        if (position < 0)
            return;
        removed_point removed{position, part->joint.motion.points[static_cast<size_t>(position)],
                              shape_path::between(root, part)};
        // Unpinned here, the copy is pinned to the recreated key frame on undo.
        removed.point.keyframe = nullptr;
        points_.push_back(std::move(removed));
    });
}

void action_delete_keyframe_class::redo()
{
    // Redo does not use points_.
    figure_->keyframes.delete_keyframe_at(index_);
    notify_motion_changed(figure_);
}

void action_delete_keyframe_class::undo()
{
    keyframe_list_class& list = figure_->keyframes;
    // Unlike the constructor, index_ equal to the count is allowed and inserts at the end.
    if (index_ < 0 || index_ > list.count())
        return;
    // The selection mark comes back with the key frame, as the list showed it.
    auto* keyframe = new keyframe_class(time_, part_at(figure_, owner_), selected_ != 0);
    list.insert_at(index_, keyframe);
    // Points go back in the order recorded, at their recorded positions, clamped by place_point;
    // parts whose path no longer resolves are skipped.
    for (const removed_point& removed : points_) {
        part_class* part = part_at(figure_, removed.part);
        if (!part)
            continue;
        motion_point_class point = removed.point;
        point.keyframe = keyframe;
        place_point(part->joint.motion, point, removed.position);
        part->joint.motion.update_interpolation();
    }
    notify_motion_changed(figure_);
}

action_detach_keyframe_class::action_detach_keyframe_class(figure_class* figure, int32_t index)
    : figure_(figure), index_(index)
{
    keyframe_list_class& list = figure_->keyframes;
    // has_owner_ is set only when an owner existed, so undo leaves an ownerless key frame as it
    // is.
    if (index_ >= 0 && index_ < list.count() && list.keyframes[index_]->owner != nullptr) {
        owner_ = shape_path::between(figure_->root_part.get(), list.keyframes[index_]->owner);
        has_owner_ = true;
    }
}

void action_detach_keyframe_class::redo()
{
    keyframe_list_class& list = figure_->keyframes;
    if (index_ >= 0 && index_ < list.count())
        list.keyframes[index_]->owner = nullptr;
    notify_motion_changed(figure_);
}

void action_detach_keyframe_class::undo()
{
    keyframe_list_class& list = figure_->keyframes;
    if (index_ >= 0 && index_ < list.count() && has_owner_)
        list.keyframes[index_]->owner = part_at(figure_, owner_);
    notify_motion_changed(figure_);
}

action_duplicate_keyframe_class::action_duplicate_keyframe_class(figure_class* figure, int32_t index)
    : figure_(figure), source_(index)
{
}

void action_duplicate_keyframe_class::redo()
{
    figure_->keyframes.duplicate_keyframe_at(source_);
    notify_motion_changed(figure_);
}

void action_duplicate_keyframe_class::undo()
{
    keyframe_list_class& list = figure_->keyframes;
    // The copy was appended, so it is the last entry.
    list.delete_keyframe_at(list.count() - 1);
    // The duplicate command took the mark off the source.
    if (source_ >= 0 && source_ < list.count())
        list.keyframes[source_]->selected = 1;
    notify_motion_changed(figure_);
}

// point_ is stored as given, key frame pointer included, and undo puts it back with that pointer.
action_delete_motion_point_class::action_delete_motion_point_class(figure_class* figure, part_class* part,
                                                                   int32_t index, const motion_point_class& point)
    : figure_(figure), part_(shape_path::between(figure->root_part.get(), part)), index_(index), point_(point)
{
}

void action_delete_motion_point_class::undo()
{
    part_class* part = part_at(figure_, part_);
    if (part == nullptr)
        return;
    place_point(part->joint.motion, point_, index_);
    part->joint.motion.update_interpolation();
    notify_motion_point_changed(figure_);
}

void action_delete_motion_point_class::redo()
{
    part_class* part = part_at(figure_, part_);
    if (part == nullptr)
        return;
    motion_class& motion = part->joint.motion;
    // Interpolation and the notice follow even when no point was removed.
    if (index_ >= 0 && index_ < motion.count())
        motion.remove_at(index_);
    motion.update_interpolation();
    notify_motion_point_changed(figure_);
}
