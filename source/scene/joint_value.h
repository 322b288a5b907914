#pragma once
// A joint's state: the rotation, the offset and the value vector. Copied as a whole.

#include "foundation/quaternion.h"
#include "foundation/value_vector.h"
#include "foundation/vec3.h"

struct joint_value {
    quaternion rotation{1, 0, 0, 0};
    vec3 offset{0, 0, 0};
    value_vector value;

    // Identity rotation, zero offset, one value of 0.
    void set_defaults()
    {
        rotation = quaternion(1, 0, 0, 0);
        offset = vec3(0, 0, 0);
        value = value_vector{};
    }
};
