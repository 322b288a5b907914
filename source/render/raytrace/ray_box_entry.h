#pragma once
// Where a ray enters an axis-aligned box: slab by slab, x then y then z, the
// point advances to the face it lies outside of and must then lie within the
// far sides of the other slabs.

#include "foundation/bounding_box.h"

// Directions nearer zero than this count as parallel to the axis.
inline constexpr float parallel_direction = 0.0002f;

namespace ray_box_entry_detail {

inline bool beyond_far_side(float p, float d, float minimum, float maximum)
{
    return d > 0.0f ? p > maximum : p < minimum;
}

// Advances the point onto the slab of axis a when it lies outside it.
inline bool enter_slab(vec3& p, const vec3& d, const bounding_box& box, int a, double& distance)
{
    const float minimum = box.minimum[a], maximum = box.maximum[a];
    float face;
    if (p[a] < minimum)
        face = minimum;
    else if (p[a] > maximum)
        face = maximum;
    else
        return true;
    if (d[a] > -parallel_direction && d[a] < parallel_direction)
        return false;
    const float t = (face - p[a]) / d[a];
    if (t < 0.0f)
        return false;
    const int b = (a + 1) % 3, c = (a + 2) % 3;
    p[a] = face;
    p[b] += d[b] * t;
    p[c] += d[c] * t;
    distance += t;
    return !beyond_far_side(p[b], d[b], box.minimum[b], box.maximum[b]) &&
           !beyond_far_side(p[c], d[c], box.minimum[c], box.maximum[c]);
}

}  // namespace ray_box_entry_detail

// Whether the ray from the origin along the direction enters the box; when
// it does, the entry point (the origin itself inside the box) and the
// distance to it in units of the direction.
inline bool ray_box_entry(const vec3& origin, const vec3& direction, const bounding_box& box, vec3& entry,
                          double& distance)
{
    vec3 p = origin;
    double travelled = 0.0;
    for (int a = 0; a < 3; ++a)
        if (!ray_box_entry_detail::enter_slab(p, direction, box, a, travelled))
            return false;
    entry = p;
    distance = travelled;
    return true;
}
