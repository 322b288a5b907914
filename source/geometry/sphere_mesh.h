#pragma once
// The unit sphere as a grid of nodes for conversion into meshes: segments
// around (rows, closed) by rings from pole to pole (columns).

#include <cstdint>

struct mat4;
class meshes_class;

// sphere_mesh_grid with 4 x 2^level segments and 2 x 2^level rings (a
// negative level counts as 0).
meshes_class* sphere_mesh(int32_t level, const mat4& matrix, bool with_normals, bool with_texture,
                          bool with_tangents);

// A new grid with one reference, owned by the caller. Texture coordinates have
// one more row than the nodes: the seam's second copy at u = 1.
meshes_class* sphere_mesh_grid(int32_t segments, int32_t rings, const mat4& matrix, bool with_normals,
                               bool with_texture, bool with_tangents);
