/*
 * Keys a part's current joint value into its motion at a time. It either overwrites a point
 * already at that exact time, or finds or creates a key frame at that time and inserts a new point
 * in sorted order. Each change marks the motion dirty, leaves one key frame selected, goes to the
 * figure's undo manager and notifies the motion window.
 */
#include "scene/motion_keying.h"

#include "scene/figure_class.h"
#include "scene/keyframe_class.h"
#include "scene/keyframe_list_class.h"
#include "scene/motion_point_class.h"
#include "scene/motion_window_notice.h"
#include "scene/part_class.h"

namespace {

void select_only(keyframe_list_class& keyframes, keyframe_class* key)
{
    keyframes.select_all(false);
    if (key)
        key->selected = 1;
}

// The owner a new key frame takes from the motion's points around the time.
part_class* neighbour_owner(part_class* part, double time)
{
    const motion_class& motion = part->joint.motion;
    const motion_point_class* before = nullptr;
    const motion_point_class* after = nullptr;
    // Points without a key frame are skipped; before ends as the last earlier point and after as
    // the first at or later, so keys at 1, 3 and 5 with time 4 take the owner of the key at 3.
    for (int32_t i = 0; i < motion.count(); ++i) {
        const motion_point_class& point = motion.points[static_cast<size_t>(i)];
        if (!point.keyframe)
            continue;
        if (motion.point_time(i) < time)
            before = &point;
        else if (!after)
            after = &point;
    }
    if (before)
        return before->keyframe->owner;
    if (after)
        return after->keyframe->owner;
    return part;
}

}  // namespace

int32_t set_motion_point_at_time(part_class* part, double time, int flag, bool add)
{
    if (!part || !part->figure || flag != 1)
        return -1;
    figure_class* figure = part->figure;
    keyframe_list_class& keyframes = figure->keyframes;
    motion_class& motion = part->joint.motion;
    if (!add) {
        for (int32_t i = 0; i < motion.count(); ++i) {
            motion_point_class& point = motion.points[static_cast<size_t>(i)];
            // Times are compared exactly, so a point at 2.0000001 is not overwritten at 2; the
            // undo record takes the old value before it is replaced.
            if (motion.point_time(i) != time)
                continue;
            figure->undo_manager.record_set_motion_point_value(part, i, point.value, part->joint.value);
            point.value = part->joint.value;
            motion.dirty = 1;
            select_only(keyframes, point.keyframe);
            motion_window_figure_changed(figure);
            return i;
        }
    }
    keyframe_class* key = nullptr;
    for (int32_t i = 0; i < keyframes.count() && !key; ++i) {
        keyframe_class* k = keyframes.keyframes[i];
        if (k->time == time && k->owner && part->is_within(k->owner))
            key = k;
    }
    if (!key) {
        part_class* owner = neighbour_owner(part, time);
        key = new keyframe_class(time, owner, true);
        keyframes.append(key);
        figure->undo_manager.record_create_keyframe(owner, static_cast<float>(time));
    }
    motion_point_class point;
    point.init_from_joint_value(part->joint.value, key, false);
    // Undo is recorded after the insert so it gets the point's final index and the key frame's
    // index, including one just appended.
    const int32_t index = motion.insert_sorted(point);
    motion.dirty = 1;
    select_only(keyframes, key);
    figure->undo_manager.record_create_motion_point(part, motion.points[static_cast<size_t>(index)], index,
                                                    keyframes.index_of(key));
    motion_window_figure_changed(figure);
    return index;
}
