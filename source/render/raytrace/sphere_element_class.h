#pragma once
// The unit sphere in its local space.

#include "render/raytrace/quadric_element_class.h"

class sphere_element_class : public quadric_element_class {
public:
    sphere_element_class() : quadric_element_class(rendering_kind_sphere) {}

    int32_t intersect_sphere(const raytracing_element_class* skip, bool allow_exit, const tracer_state& tracer,
                             const vec3& origin, const vec3& direction, double tmin, double tmax,
                             hit_record* hits) const;
};
