#pragma once
// Circles and arcs of the unit circle in the z = 0 plane as points for drawing
// and conversion: the point list of disks and the outline runs of partial disks.

#include <cstdint>

#include "foundation/small_array_template.h"
#include "foundation/vec2.h"
#include "foundation/vec3.h"

struct mat4;
class run_record_list;

using arc_point_list = small_array_template<vec3, 4>;
using arc_texture_list = small_array_template<vec2, 4>;

// The steps of an arc from a0 to a1 at a level (negative counts as 0): a
// quarter circle per 2^level / 2 steps, at least one.
int32_t arc_step_count(int32_t level, float a0, float a1);

// Points from the end angle down to the start angle through the matrix: k
// closed, k + 1 open, plus the centre for a pie. With normals the list holds
// the normals after the points. Gives the number of points.
int32_t tessellate_arc(arc_point_list& points, int32_t level, const mat4& matrix, float a0, float a1,
                       bool closed, bool pie, bool with_normals, vec3* box_corners = nullptr,
                       arc_texture_list* texture_coordinates = nullptr);

// Appends the arc as a run of k + 1 points with tangents and, for an open pie,
// a run of three through the centre.
void arc_outline(run_record_list& outline, int32_t level, const mat4& matrix, float a0, float a1, bool closed,
                 bool pie);
