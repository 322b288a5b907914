#pragma once
// The renderer's shading of a surface at one point, as far as it is built:
// the shape's base colour, with the pictures of its diffuse image layers
// laid over it by their weights.

#include <cstdint>

#include "scene/surface_evaluation_query.h"

void evaluate_surface_for_model(figure_class* figure, shape_class* shape, const vec3& point, const void* lookup,
                                int32_t count, const float* parameters, surface_evaluation_record& out);

// Gives the model its way to this evaluation (the start-up calls it).
void install_surface_evaluation();
