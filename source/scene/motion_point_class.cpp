#include "scene/motion_point_class.h"

void motion_point_class::set_defaults()
{
    value.set_defaults();
    rotation_in_control = quaternion(1, 0, 0, 0);
    rotation_out_control = quaternion(1, 0, 0, 0);
    offset_in_handle = vec3(0, 0, 0);
    offset_out_handle = vec3(0, 0, 0);
    value_in_handle = value_vector{};
    value_out_handle = value_vector{};
    keyframe = nullptr;
}

void motion_point_class::init_from_joint_value(const joint_value& from, keyframe_class* key,
                                               bool corner_switch)
{
    set_defaults();
    value = from;
    keyframe = key;
    corner = corner_switch ? 1 : 0;
    slow_in = 0;
    slow_out = 0;
    parabola[0] = parabola[1] = parabola[2] = 0;
    stored_time = 0;
}
