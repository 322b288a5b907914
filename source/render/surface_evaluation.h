#pragma once
// The renderer's surface at one point as the model asks for it: the surfaces
// that apply there (the surface stack) with their diffuse layers, merged by
// their weights into one base colour.

#include <cstdint>

#include "scene/surface_evaluation_query.h"

// Parameters with a count of at least 2 are the point's (u, v), which the
// Wrap projection needs; the lookup record is not read. A trimmed point has
// value 0.
void evaluate_surface_for_model(figure_class* figure, shape_class* shape, const vec3& point, const void* lookup,
                                int32_t count, const float* parameters, surface_evaluation_record& out);

// Gives the model its way to this evaluation (the start-up calls it).
void install_surface_evaluation();
