#pragma once
// A planar polygon of one or more contours (holes allowed), tested by
// counting edge crossings in the plane of the two kept axes.

#include <vector>

#include "render/raytrace/raytracing_element_class.h"

class polygon_element_class : public raytracing_element_class {
public:
    polygon_element_class() : raytracing_element_class(rendering_kind_polygon) {}

    int32_t intersect_polygon(const raytracing_element_class* skip, const tracer_state& tracer, const vec3& origin,
                              const vec3& direction, double tmin, double tmax, hit_record* hits) const;

    // Appends a contour of count points.
    void add_contour(int32_t count, const vec3* points);
    int32_t contour_count() const { return static_cast<int32_t>(contour_sizes.size()); }
    int32_t vertex_count() const { return static_cast<int32_t>(vertices.size()); }
    // The plane (Newell's method) of the first contour, its dominant axis and
    // the first contour's box; false, leaving them, when it forms no plane.
    bool set_plane_from_first_contour();

    double plane[4] = {};  // n . p + d = 0
    int32_t axis = 2;      // 0 x, 1 y, 2 z: dropped by the crossing test
    // The contours one after another, and the number of points of each.
    std::vector<vec3> vertices;
    std::vector<int32_t> contour_sizes;
    // The first contour's edge lengths, for surface parameters.
    float edge_lengths[4] = {};
};
