#pragma once
// The flat form of a camera in the older camera record of documents: eye and
// target in the figure's unit, lens settings and flags.

#include <cstdint>

#include "foundation/vec2.h"
#include "foundation/vec3.h"
#include "scene/plugin_attribute_list.h"

class camera_class;
class figure_class;

struct stored_camera {
    plugin_attribute_list plugin_data;
    uint8_t has_correction = 0;
    uint8_t distant = 0;
    uint8_t top_mode = 0;
    vec3 eye;
    vec3 target;
    vec3 focus_point;
    float zoom = 0.0f;
    float focus = 0.0f;
    float reserved = 0.0f;
    float bank = 0.0f;
    float parallel = 0.0f;
    vec2 shift;

    // A figure of no unit (null) counts in millimetres.
    static stored_camera from_camera(const camera_class& camera, const figure_class* figure);
};
