/*
 * Resets and fills a motion point: set_defaults gives neutral rotations, handles and values with
 * no key frame, and the two init methods build on it, one per joint kind and one from an existing
 * joint value.
 */
#include "scene/motion_point_class.h"

#include "scene/joint_class.h"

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

void motion_point_class::init_for_joint_type(int32_t type)
{
    set_defaults();
    switch (type) {
    case joint_rotator:
    case joint_slider:
    case joint_along_path:
    case joint_morph:
    case joint_handed_rotator:
    case joint_custom:
        // These kinds get one value resting at 0; the scale and light kinds below get one resting
        // at 1.
        value.value = value_vector{1, {0.0f, 0.0f, 0.0f}};
        break;
    case joint_scale:
    case joint_uni_scale:
    case joint_light:
        value.value = value_vector{1, {1.0f, 0.0f, 0.0f}};
        break;
    case joint_camera:
        value = default_camera_joint_value();
        break;
    default:  // none, ball (its rotation only) and unknown kinds: no values
        value.value = value_vector{0, {0.0f, 0.0f, 0.0f}};
        break;
    }
}

void motion_point_class::init_from_joint_value(const joint_value& from, keyframe_class* key,
                                               bool corner_switch)
{
    // set_defaults leaves corner, slow in and out, the parabola and stored_time untouched, so they
    // are cleared here.
    set_defaults();
    value = from;
    keyframe = key;
    corner = corner_switch ? 1 : 0;
    slow_in = 0;
    slow_out = 0;
    parabola[0] = parabola[1] = parabola[2] = 0;
    stored_time = 0;
}
