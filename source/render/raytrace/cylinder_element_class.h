#pragma once
// The unit cylinder x^2 + y^2 = 1, 0 <= z <= 1 in its local space, whole or
// a sector between two angles.

#include "render/raytrace/quadric_element_class.h"

class cylinder_element_class : public quadric_element_class {
public:
    cylinder_element_class() : quadric_element_class(rendering_kind_cylinder) {}

    int32_t intersect_cylinder(const raytracing_element_class* skip, bool allow_exit, const tracer_state& tracer,
                               const vec3& origin, const vec3& direction, double tmin, double tmax,
                               hit_record* hits) const;

    // Whether a local point lies in the sector (always, when full).
    bool in_sector(const vec3& local) const;

    float start_angle = 0;
    float end_angle = 0;
    uint8_t full = 1;  // no sector test
};
