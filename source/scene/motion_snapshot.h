#pragma once
// Snapshots of key frames and poses, the motion window's clipboard: each
// record names a joint part by its path and keeps a motion point whose first
// value is normalised to the joint kind's range.

#include <cstdint>
#include <vector>

#include "scene/motion_point_class.h"
#include "scene/shape_path.h"

class joint_class;
class keyframe_class;
class shape_class;

struct snapshot_record {
    shape_path joint_path;
    int32_t joint_kind = 0;
    motion_point_class point;
};

struct motion_snapshot {
    shape_path owner_path;  // from the root to the key frame's owner (pose snapshots: unset)
    double time = 0.0;
    std::vector<snapshot_record> records;
};

// Every motion point under the key frame's owner pinned to it, with paths from the owner.
motion_snapshot keyframe_snapshot(shape_class* root, const keyframe_class& keyframe);
// The current value of every joint part of the subtree, with paths from the root.
motion_snapshot pose_snapshot(shape_class* root);
// Subtracts the smallest time from every snapshot's time.
void normalise_snapshot_times(std::vector<motion_snapshot>& snapshots);

// The first value as a share of the joint's curve range (0 for an empty
// range), and back.
float normalised_joint_value(const joint_class& joint, float value);
float joint_value_from_normalised(const joint_class& joint, float share);
