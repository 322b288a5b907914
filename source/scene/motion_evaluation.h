#pragma once
// A joint's value at a sequence time from its motion, and the camera paths
// that move the camera along line objects over the sequence.

#include <cstdint>

#include "scene/joint_value.h"

class camera_class;
class figure_class;
class joint_class;
class shape_class;

// The segment of the motion that a time falls in and the eased parameter in it.
struct motion_segment {
    int32_t index = 0;
    float u = 0.0f;
};

// The joint value of a part at a time; identity, zero offset and one 0 for a
// shape that is no part or a part without a joint. Throws 414 for an unknown
// interpolation type.
joint_value evaluate_part_motion(float time, shape_class* shape, bool shift, bool clamp);

// Segment 0 at u = 0 for fewer than two points.
motion_segment find_motion_segment(float time, const joint_class& joint, bool shift);

// u eased by the slow out of the segment's start and the slow in of its end.
float ease_parameter(float u, float slow_out, float slow_in);

// de Casteljau on slerps.
quaternion quaternion_bezier(const quaternion& q0, const quaternion& c0, const quaternion& c1,
                             const quaternion& q1, float u);

// Element-wise value vector arithmetic; counts are the first operand's.
value_vector value_vector_scaled(const value_vector& a, float factor);
value_vector value_vector_sum(const value_vector& a, const value_vector& b);
value_vector value_vector_blend(const value_vector& a, const value_vector& b, float u);

// Puts the camera on the first "#" part under the root whose first two
// children are lines with points (eye and target paths); false when none.
bool camera_follows_path(camera_class& camera, const figure_class& figure, float time);
