#pragma once
// The colour of a shape's effective surface at a point, as the renderer
// shades it (the picking tools and plug-ins ask for it).

#include <cstdint>

#include "foundation/rgb.h"
#include "scene/scene_forward.h"

class mapping_info_class;

// The evaluation's colour times its value.
rgb surface_color_at_point(figure_class* figure, shape_class* shape, const float* parameters, const void* lookup,
                           int32_t count, const vec3& point);
// With flags, the element's parameters at the point first.
rgb surface_color_at_element_point(figure_class* figure, shape_class* shape, int32_t flags,
                                   const mapping_info_class& element, const void* lookup, int32_t count,
                                   const vec3& point);
