#pragma once
// Key frames and motion points on a figure's parts for the animation tests.

#include "scene/figure_class.h"
#include "scene/joint_class.h"
#include "scene/keyframe_class.h"
#include "scene/part_class.h"
#include "support/part_tree.h"

struct motion_test : ::testing::Test, part_tree_builder {
    figure_class figure;

    void SetUp() override { owner = &figure; }
    part_class* root() { return figure.root_part.get(); }

    part_class* joint_part(part_class* parent, int32_t kind = joint_rotator)
    {
        part_class* part = add_part(parent);
        part->joint.set_type(false, kind);
        return part;
    }
    // A key frame of the figure, owned by the root unless said otherwise.
    keyframe_class* keyframe(double time, part_class* owner_part = nullptr, bool selected = false)
    {
        auto* k = new keyframe_class(time, owner_part ? owner_part : root(), selected);
        figure.keyframes.append(k);
        return k;
    }
    // A point of the part's motion pinned to the key frame, with a first value.
    motion_point_class& key(part_class* part, keyframe_class* k, float value = 0.0f)
    {
        motion_point_class point;
        point.value.value.values[0] = value;
        point.keyframe = k;
        motion_class& motion = part->joint.motion;
        return motion.points[static_cast<size_t>(motion.insert_sorted(point))];
    }
    static std::vector<double> times(const motion_class& motion)
    {
        std::vector<double> out;
        for (int32_t i = 0; i < motion.count(); ++i)
            out.push_back(motion.point_time(i));
        return out;
    }
};
