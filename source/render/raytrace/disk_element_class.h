#pragma once
// The unit disk z = 0, x^2 + y^2 <= 1 in its local space, whole or a sector.

#include "render/raytrace/quadric_element_class.h"

class disk_element_class : public quadric_element_class {
public:
    disk_element_class() : quadric_element_class(rendering_kind_disk) {}

    int32_t intersect_disk(const raytracing_element_class* skip, const tracer_state& tracer, const vec3& origin,
                           const vec3& direction, double tmin, double tmax, hit_record* hits) const;

    // Both matrices, and the normal: the local z axis carried by the inverse.
    void set_matrices(const mat4& to_world);

    vec3 normal;  // world space
    uint8_t full = 1;
    float start_angle = 0;
    float end_angle = 0;
};
