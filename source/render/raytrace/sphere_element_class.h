#pragma once
// The unit sphere in its local space.

#include "render/raytrace/quadric_element_class.h"

class sphere_element_class : public quadric_element_class {
public:
    sphere_element_class() : quadric_element_class(rendering_kind_sphere) {}

    int32_t intersect_sphere(const raytracing_element_class* skip, bool allow_exit, const tracer_state& tracer,
                             const vec3& origin, const vec3& direction, double tmin, double tmax,
                             hit_record* hits) const;

    // Both matrices, and the sphere in world space when it is round there.
    void set_matrices(const mat4& to_world);

    // A sphere whose matrix only turns, scales alike on every axis and moves
    // is round in world space too: its test then needs no local ray (only a
    // hit takes one, for the normal and the surface parameters).
    uint8_t round = 0;
    double centre[3] = {0, 0, 0};  // world space, when round
    double radius_squared = 0;
};
