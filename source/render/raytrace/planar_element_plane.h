#pragma once
// The set-up the planar kinds share: their plane from their points.

#include <cstdint>

struct bounding_box;
struct vec3;

// The plane (Newell's method) of count points, its dominant axis and the
// points' box; false, leaving all three, when the points form no plane.
bool set_plane_from_points(int32_t count, const vec3* points, double plane[4], int32_t& axis, bounding_box& box);
