#include "scene/motion_keying.h"

#include "scene/figure_class.h"
#include "scene/keyframe_class.h"
#include "scene/keyframe_list_class.h"
#include "scene/motion_point_class.h"
#include "scene/part_class.h"

void set_motion_point_at_time(part_class* part, double time, int flag)
{
    if (!part || !part->figure || flag != 1)
        return;
    keyframe_list_class& keyframes = part->figure->keyframes;
    keyframe_class* key = nullptr;
    for (int32_t i = 0; i < keyframes.count() && !key; ++i) {
        keyframe_class* k = keyframes.keyframes[i];
        if (k->time == time && (k->owner == part || part->joint.motion.index_of_keyframe(k) >= 0))
            key = k;
    }
    if (!key) {
        key = new keyframe_class(time, part);
        keyframes.append(key);
    }
    motion_class& motion = part->joint.motion;
    motion_point_class point;
    point.init_from_joint_value(part->joint.value, key, false);
    const int32_t existing = motion.index_of_keyframe(key);
    if (existing >= 0)
        motion.points[static_cast<size_t>(existing)] = point;
    else
        motion.insert_sorted(point);
    key->selected = 1;
    motion.dirty = 1;
}
