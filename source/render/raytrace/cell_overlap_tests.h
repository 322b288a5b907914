#pragma once
// Whether an element's surface meets a cell of the acceleration grid: the
// cell, enlarged by a margin, must straddle the element's plane and keep
// more than two vertices of the element's polygon when clipping it. The
// tests allocate nothing and read only their arguments, so grid builders
// run them at once.

#include <cstdint>

#include "foundation/bounding_box.h"
#include "foundation/vec3.h"

class raytracing_element_class;

// 1 when the box's eight corners are not all on one side of the plane
// a x + b y + c z + d (a corner on the plane counts with the negative side).
int32_t box_straddles_plane(const bounding_box& box, const double plane[4]);

// Whether the polygon (at most four vertices), clipped to the box, keeps
// more than two vertices. More than four: zolve_error 414.
bool clip_test_polygon(const bounding_box& box, int32_t count, const vec3* vertices);

// The quick test of a triangle against a box by separating axes: apart or
// meets where that is the clip test's answer beyond rounding, unsure where
// only the clip test can say (touching, grazing, needle-thin triangles).
enum class triangle_box_answer { apart, meets, unsure };
triangle_box_answer triangle_meets_box(const bounding_box& box, const vec3* vertices);
// The same on the three vertices already in the box's normalised space
// (finite), scale being the largest of 1 and their coordinates' magnitudes.
triangle_box_answer triangle_meets_unit_box(const vec3* vertices, float scale);
// The same when the box's own axes are known not to part the two: faces_sure
// says whether each overlaps by more than the slack.
triangle_box_answer triangle_meets_unit_box_within_faces(const vec3* vertices, float scale, bool faces_sure);

// One clipping stage in the box's normalised space (-1 .. 1 on every axis):
// plane 0 to 5 is x >= -1, x <= 1, y >= -1, y <= 1, z >= -1, z <= 1. Writes
// the clipped polygon to out (at most capacity vertices) and answers its
// count. Another plane: zolve_error 414.
int32_t clip_polygon_stage(int32_t plane, const vec3* in, int32_t count, vec3* out, int32_t capacity);

// What the exact test reads of an element: its plane and, answered, its
// corner count (3 or 4, corners written); 0 when only the plane is tested
// (a polygon of another count) and -1 for kinds that meet every cell.
int32_t exact_outline(const raytracing_element_class& element, const double*& plane, vec3 corners[4]);

// The exact test of a polygon, triangle or facet against the cell enlarged
// by the margin; every other kind meets every cell its box reaches.
bool element_meets_cell(const raytracing_element_class& element, const bounding_box& cell, float margin);
