#pragma once
// Surface parts (parts of part type 1 whose child lines are the rows of a curved
// surface): their control net, their tessellation with morph targets, and their
// uniform resampling. Morph targets are the children of a morph part.

#include <cstdint>

#include "scene/child_position.h"

class meshes_class;
class mesh_class;
class part_class;
class shape_class;
struct mat4;

// The children of the nearest morph part above shape.
int32_t morph_target_count(const shape_class* shape);
// The shape in the next target that corresponds to shape, or null.
shape_class* next_morph_target(const shape_class* shape);

void surface_part_control_net(const part_class* part, mesh_class& mesh);
// matrix maps the part's space to the output space (null: the part's own space);
// blend is the morph parameter in [0, 1], negative for none.
void tessellate_surface_part(int32_t level, const part_class* part, const mat4* matrix, float blend,
                             meshes_class& grid, bool drag_preview);
// (count + 1) x (n + 1) positions on an even parameter grid, with parameters.
void resample_surface_part(const part_class* part, meshes_class& grid, int32_t count, int32_t n,
                           bool uniform_parameters);
