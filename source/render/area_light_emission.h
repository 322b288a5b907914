#pragma once
// What a visible area light shows where the camera sees its polygon.

#include "foundation/rgb.h"

class shape_class;

// A closed line with an area-light intensity whose light is shown.
bool is_visible_area_light(const shape_class* shape);
// The emitted colour for the line's polygon of the given area: its base
// colour scaled by the light's intensity over the area, the radiosity
// reflectance and the square of its light-joint factor.
rgb area_light_emitted_color(const shape_class* shape, float polygon_area);
