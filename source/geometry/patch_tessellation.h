#pragma once
// Tessellating bicubic patches into blocks of a meshes_class grid, with corner
// normals and tangents, and the two-orientation blend of one surface cell.

#include <cstdint>

#include "geometry/bezier_patch.h"
#include "geometry/meshes_class.h"

class control_point_class;
struct mat4;

// The two block grids that tessellate_patch_cell works in; kept across cells so
// that a whole surface allocates them once.
struct patch_scratch {
    meshes_class direct;
    meshes_class transposed;
};

// Writes the (n + 1) x (n + 1) nodes of the block at (row, column); n a power of two.
void tessellate_patch(meshes_class& grid, int32_t row, int32_t column, int32_t n, const bezier_patch& patch);
// Positions, normals and (with a tangent grid) tangents of a one-step leaf.
void patch_corner_normals(meshes_class& grid, int32_t row, int32_t column, const bezier_patch& patch);

// The patch of one cell from four line control points (line A point j - 1, A j,
// line B j - 1, B j), its boundary without the interior.
bezier_patch cell_patch(const control_point_class& a0, const control_point_class& a1,
                        const control_point_class& b0, const control_point_class& b1);

// Builds, completes both ways, tessellates, blends and copies one cell into grid.
// target_points may be null; blend < 0 means no morph.
void tessellate_patch_cell(meshes_class& grid, int32_t row, int32_t column, int32_t n,
                           const control_point_class* points, const control_point_class* target_points,
                           float blend, const mat4& frame, patch_scratch* scratch = nullptr);
// Blends the transposed tessellation into the direct one, node by node.
void blend_patch_grids(meshes_class& direct, const meshes_class& transposed);
