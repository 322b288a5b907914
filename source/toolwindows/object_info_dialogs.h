#pragma once
// The parameter dialogs that Object Info opens for the active shape, by the
// shape's kind. The dialogs install themselves; until then none opens.

#include <cstdint>

#include "foundation/installed_hook_template.h"

class shape_class;

enum object_info_dialog : int32_t {
    object_info_transformation = 0,  // a part
    object_info_light = 1,
    object_info_line = 2,
    object_info_swept_line = 3,  // an extruded or revolved line
    object_info_sphere = 4,
    object_info_disk = 5,
    object_info_swept_disk = 6,
    object_info_polygon_mesh = 7,
};

inline installed_hook_template<void (*)(object_info_dialog dialog, shape_class* shape)> run_object_info_dialog;
