#include "scene/stored_camera.h"

#include "scene/camera_class.h"
#include "scene/figure_class.h"

stored_camera stored_camera::from_camera(const camera_class& camera, const figure_class* figure)
{
    // Without a figure the factor is 1. An eye at (1,0,0) with 10 units per millimetre is stored
    // as (10,0,0).
    float factor = figure ? static_cast<float>(figure->units_per_millimetre()) : 1.0f;
    stored_camera stored;
    stored.plugin_data = camera.plugin_data;
    stored.has_correction = camera.correction_value > 0.0002f ? 1 : 0;
    stored.distant = camera.distant;
    stored.top_mode = camera.camera_mode == 1 ? 1 : 0;
    stored.eye = camera.eye_point().scaled(factor);
    stored.target = camera.target_point().scaled(factor);
    // The focus point is copied without scaling, unlike the eye and the target.
    stored.focus_point = camera.focus_point;
    stored.zoom = *camera.zoom;
    stored.focus = camera.focus;
    stored.reserved = 0.0f;
    stored.bank = *camera.bank;
    // Zoom and bank above are read through pointers; the remaining lens values are copied
    // directly.
    stored.parallel = camera.parallel;
    stored.shift = camera.shift;
    return stored;
}
