#pragma once
// The model's way to the renderer's shading of a surface at a point, which
// the renderer installs at start-up.

#include <cstdint>

#include "foundation/rgb.h"
#include "scene/scene_forward.h"

// The part of the renderer's evaluation that the model reads.
struct surface_evaluation_record {
    rgb color;
    float value = 1.0f;
};

// (figure, shape, point, lookup record, parameter count, parameter block):
// shades the shape's effective surface at the point; changes nothing.
using surface_evaluation_function = void (*)(figure_class* figure, shape_class* shape, const vec3& point,
                                             const void* lookup, int32_t count, const float* parameters,
                                             surface_evaluation_record& out);

void set_surface_evaluation_function(surface_evaluation_function function);

// The installed evaluation; black of value 0 until one is installed.
void evaluate_surface_at_point(figure_class* figure, shape_class* shape, const vec3& point, const void* lookup,
                               int32_t count, const float* parameters, surface_evaluation_record& out);
