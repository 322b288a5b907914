#pragma once
// The path of a ball or camera joint's motion as the modelling window draws
// it: one strip through the motion points' positions, each curved segment a
// cubic Bezier halved down to depth 5 (32 vertices).

#include <cstdint>
#include <vector>

#include "foundation/vec3.h"

class motion_class;

// Appends the end point of each piece of the segment halved depth times.
void bezier_segment_points(int32_t depth, const vec3& a, const vec3& b, const vec3& c, const vec3& d,
                           std::vector<vec3>& out);
// The strip's vertices; a segment is straight with two points or when both
// its points are corners. Handles are offsets from their point.
void motion_path_points(const motion_class& motion, std::vector<vec3>& out);
// The strip, brought up to date first, in the current matrices.
void draw_motion_path(motion_class& motion);
