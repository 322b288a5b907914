#pragma once
// The NURB surface of a polygon mesh sampled into a grid for the converters.

#include <cstdint>

struct mat4;
class meshes_class;
class polygon_mesh_data;

// 2^(level + 1) steps per span each way (a negative level counts as 0); points
// carried by the point matrix, normals by the normal matrix as columns.
// Returns true.
bool tessellate_nurbs_mesh(int32_t level, const polygon_mesh_data& mesh, meshes_class& grid,
                           const mat4& point_matrix, const mat4& normal_matrix);
