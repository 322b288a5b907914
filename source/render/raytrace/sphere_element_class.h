#pragma once
// The unit sphere in its local space.

#include "foundation/mat4.h"
#include "render/raytrace/raytracing_element_class.h"

class sphere_element_class : public raytracing_element_class {
public:
    sphere_element_class() : raytracing_element_class(rendering_kind_sphere) {}

    int32_t intersect_sphere(const raytracing_element_class* skip, bool allow_exit, const tracer_state& tracer,
                             const vec3& origin, const vec3& direction, double tmin, double tmax,
                             hit_record* hits) const;

    // Both matrices from the local-to-world one.
    void set_matrices(const mat4& to_world)
    {
        local_to_world = to_world;
        world_to_local = to_world.inverse();
    }

    mat4 local_to_world;
    mat4 world_to_local;
};
