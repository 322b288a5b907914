#pragma once
// The model's way to the renderer's converters, which turn one shape into a
// tessellated grid or a polygon mesh; the renderer installs them at start-up.

#include <cstdint>

#include "scene/scene_forward.h"

class meshes_class;

using meshes_conversion_function = meshes_class* (*)(shape_class* shape, int32_t level, bool with_surface);
using polygon_mesh_conversion_function = polygon_mesh_class* (*)(shape_class* shape, int32_t level,
                                                                 bool with_surface);

void set_mesh_conversion_functions(meshes_conversion_function meshes, polygon_mesh_conversion_function mesh);

// A new object with one reference for the caller, or null (also while no
// converter is installed). Levels come from plug-ins: one above 9 raises the
// flattening error (414 at "PATCH" 1306).
meshes_class* convert_shape_to_meshes(shape_class* shape, int32_t level, bool with_surface);
polygon_mesh_class* convert_shape_to_polygon_mesh(shape_class* shape, int32_t level, bool with_surface);
