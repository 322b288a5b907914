#pragma once
// One entry of a camera's view history.

#include "foundation/quaternion.h"
#include "foundation/vec3.h"

struct camera_snapshot {
    vec3 position;
    vec3 offset;
    quaternion rotation;
    float distance = 0.0f;
    float zoom = 0.0f;
};
