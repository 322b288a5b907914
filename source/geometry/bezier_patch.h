#pragma once
// A bicubic Bezier patch: sixteen control points P[r][c] stored row by row. The
// first index runs along the patch's first direction, the second along its second.

#include "foundation/vec3.h"
#include "geometry/cubic_segment.h"

struct mat4;

struct bezier_patch {
    vec3 p[16];

    vec3& at(int r, int c) { return p[4 * r + c]; }
    const vec3& at(int r, int c) const { return p[4 * r + c]; }
};

// The twelve boundary points of a patch, row by row (the four interior ones left out).
inline constexpr int bezier_patch_boundary[12] = {0, 1, 2, 3, 4, 7, 8, 11, 12, 13, 14, 15};

// Rows (-1, 3, -3, 1), (3, -6, 3, 0), (-3, 3, 0, 0), (1, 0, 0, 0).
extern const float bezier_basis_matrix[4][4];

// Every component of a - b lies in [-e, e].
inline bool within_tolerance(float e, const vec3& a, const vec3& b)
{
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx >= -e && dx <= e && dy >= -e && dy <= e && dz >= -e && dz <= e;
}

// 1 - (2x - 1)^2: 0 at both ends, 1 in the middle.
inline float edge_weight(float x)
{
    float d = 2.0f * x - 1.0f;
    return 1.0f - d * d;
}

float blend_handle_lengths(float x, float y, float s);

// Sets the interior points from the boundary: the simple rule for control nets, the
// full rule (in frame, which may also move P10, P13, P20, P23) for tessellation.
void complete_patch(bezier_patch& patch, bool full, const mat4& frame);
void transpose_patch(bezier_patch& patch);
// The quarters: (first rows, first columns), (first, second), (second, first), (second, second).
void split_patch(const bezier_patch& patch, bezier_patch quarters[4]);
vec3 evaluate_patch(float u, float v, const bezier_patch& patch);
