#pragma once
// One key of a joint's motion: the joint value pinned to a key frame, with the
// interpolation data derived from its neighbours.

#include "scene/joint_value.h"

class keyframe_class;

class motion_point_class {
public:
    motion_point_class() { set_defaults(); }

    // Identity rotations, zero offsets and handles, value vectors of one 0, no key frame.
    void set_defaults();
    // The defaults, with the number of values and their rest values of the joint kind.
    void init_for_joint_type(int32_t type);
    void init_from_joint_value(const joint_value& from, keyframe_class* key, bool corner_switch);

    joint_value value;
    float slow_in = 0;
    float slow_out = 0;
    uint8_t corner = 0;
    keyframe_class* keyframe = nullptr;  // no count held
    float parabola[3] = {0, 0, 0};
    quaternion rotation_in_control{1, 0, 0, 0};
    vec3 offset_in_handle{0, 0, 0};
    value_vector value_in_handle;
    quaternion rotation_out_control{1, 0, 0, 0};
    vec3 offset_out_handle{0, 0, 0};
    value_vector value_out_handle;
    float length_table[32] = {};
    float path_length = 0;
    float timing_in_control = 0;
    float timing_out_control = 0;
    float stored_time = 0;
    // While a document is read: the key frame's index, until the references are resolved.
    int32_t stored_keyframe_index = -1;
};
