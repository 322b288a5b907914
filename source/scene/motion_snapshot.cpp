/*
 * Captures motion points into snapshots. keyframe_snapshot walks the key frame owner's subtree for
 * points pinned to that key frame; pose_snapshot takes each joint part's current value as an
 * unpinned point. record_of stores each point with its joint's path, kind and first value
 * normalised to the default range, which joint_value_from_normalised maps back.
 */
#include "scene/motion_snapshot.h"

#include "scene/keyframe_class.h"
#include "scene/part_class.h"
#include "scene/shape_walk.h"

#include <algorithm>

namespace {

snapshot_record record_of(const part_class* part, const shape_class* from, const motion_point_class& point)
{
    snapshot_record record;
    record.joint_path = shape_path::between(from, part);
    record.joint_kind = part->joint.type;
    record.point = point;
    record.point.value.value.values[0] = normalised_joint_value(part->joint, point.value.value.values[0]);
    return record;
}

}  // namespace

float normalised_joint_value(const joint_class& joint, float value)
{
    // With defaults -90 to 90, 45 becomes 0.75, and joint_value_from_normalised turns 0.75 back
    // into 45.
    float range = joint.default_max_value - joint.default_min_value;
    // An empty range has nothing to scale by: dividing would give no number.
    if (range == 0.0f)
        return 0.0f;
    return (value - joint.default_min_value) / range;
}

float joint_value_from_normalised(const joint_class& joint, float share)
{
    return joint.default_min_value + (joint.default_max_value - joint.default_min_value) * share;
}

motion_snapshot keyframe_snapshot(shape_class* root, const keyframe_class& keyframe)
{
    motion_snapshot snapshot;
    snapshot.owner_path = shape_path::between(root, keyframe.owner);
    snapshot.time = keyframe.time;
    const shape_class* owner = keyframe.owner;
    walk_subtree(keyframe.owner, [&](shape_class* shape) {
        const part_class* part = as_part(shape);
        if (!part)
            return;
        // index_of_keyframe gives only the first point pinned to the key frame, so each part adds
        // at most one record.
        int32_t i = part->joint.motion.index_of_keyframe(&keyframe);
        if (i >= 0)
            snapshot.records.push_back(record_of(part, owner, part->joint.motion.points[static_cast<size_t>(i)]));
    });
    return snapshot;
}

motion_snapshot pose_snapshot(shape_class* root)
{
    motion_snapshot snapshot;
    walk_subtree(root, [&](shape_class* shape) {
        const part_class* part = as_part(shape);
        if (!part || !part->has_joint())
            return;
        motion_point_class point;
        point.init_from_joint_value(part->joint.value, nullptr, false);
        snapshot.records.push_back(record_of(part, root, point));
    });
    return snapshot;
}

void normalise_snapshot_times(std::vector<motion_snapshot>& snapshots)
{
    if (snapshots.empty())
        return;
    // Times 12 and 20 become 0 and 8.
    double smallest = snapshots[0].time;
    for (const motion_snapshot& snapshot : snapshots)
        smallest = std::min(smallest, snapshot.time);
    for (motion_snapshot& snapshot : snapshots)
        snapshot.time -= smallest;
}
