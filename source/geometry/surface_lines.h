#pragma once
// The surface spanned by a row of lines (the child lines of a surface part): its
// control net and its tessellation, worked on the lines' control-point lists.

#include <cstdint>

#include "foundation/mat4.h"
#include "geometry/patch_tessellation.h"

class control_point_list;
class mesh_class;

// What the tessellation needs of one line besides its points.
struct surface_line {
    const control_point_list* points;
    // Applied to the line's points before the matrix (a drag under way), or null.
    const mat4* preview;
    // Follows the blend transform of skin-bound points (back out of the world), or
    // null to leave bound points in their rest pose.
    const mat4* skin_inverse = nullptr;
};

struct surface_lines {
    const surface_line* lines = nullptr;
    int32_t line_count = 0;
    int32_t point_count = 0;  // the smallest count among the lines
    bool closed_across = false;
    bool closed_along = false;  // every line closed
    // Carries the points into the output space (after the matrix), or null.
    const mat4* placement = nullptr;
};

// Line count, smallest point count and closed-along flag of a set of lines.
void read_surface_line_stats(surface_lines& surface);

// Sixteen points per patch, neighbours sharing rows and columns; leaves mesh
// unchanged for fewer than two lines or points.
void build_control_net(const surface_lines& surface, mesh_class& mesh);

// Tessellates at 2^level steps per patch side. target may be null (no morph), else
// blend in [0, 1]; matrix may be null. Leaves grid unchanged for fewer than two
// lines or points.
void tessellate_surface_lines(int32_t level, const surface_lines& source, const surface_lines* target,
                              float blend, const mat4* matrix, const mat4& frame, meshes_class& grid,
                              patch_scratch* scratch = nullptr);

// The point of a control net at u across and v along the lines, both in [0, 1].
vec3 evaluate_control_net(float u, float v, const mesh_class& mesh);
