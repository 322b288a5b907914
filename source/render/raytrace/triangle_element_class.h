#pragma once
// A planar triangle: three of its stored corners (four when it is half of a
// quadrilateral), in the order its corner indices name them.

#include "render/raytrace/raytracing_element_class.h"

class triangle_element_class : public raytracing_element_class {
public:
    triangle_element_class() : raytracing_element_class(rendering_kind_triangle) {}

    int32_t intersect_triangle(const raytracing_element_class* skip, const tracer_state& tracer, const vec3& origin,
                               const vec3& direction, double tmin, double tmax, hit_record* hits) const;

    // The plane (Newell's method) of the three named corners, its dominant
    // axis and their box; false, leaving them, when they form no plane.
    bool set_plane_from_corners();
    const vec3& corner(int32_t k) const { return corners[corner_index[k]]; }

    int32_t corner_index[3] = {0, 1, 2};
    double plane[4] = {};  // n . p + d = 0
    int32_t axis = 2;      // dropped by the inside test
    vec3 face_normal;
    vec3 corners[4];
    // The quadrilateral's edge lengths, for surface parameters.
    float edge_lengths[4] = {};
};
