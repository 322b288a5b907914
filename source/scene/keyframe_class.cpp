/*
 * Moving a key frame in time re-sorts each motion below the root that has a point pinned to it and
 * re-derives that motion's interpolation; parts without such a point are skipped.
 */
#include "scene/keyframe_class.h"

#include "scene/part_class.h"
#include "scene/shape_walk.h"

void keyframe_class::set_time(double new_time, shape_class* root)
{
    time = new_time;
    walk_subtree(root, [this](shape_class* shape) {
        part_class* part = as_part(shape);
        if (!part)
            return;
        motion_class& motion = part->joint.motion;
        int32_t i = motion.index_of_keyframe(this);
        if (i < 0)
            return;
        motion.move_into_order(i);
        motion.update_interpolation();
    });
}
