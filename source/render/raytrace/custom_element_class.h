#pragma once
// A shape computed by an attribute component: the component sets up its two
// matrices and box and intersects rays with it. Each thread keeps the
// component's hits of its last ray, so the component is asked once per ray.

#include <vector>

#include "foundation/mat4.h"
#include "render/raytrace/raytracing_element_class.h"

class attribute_interface;
class unknown_interface;

class custom_element_class : public raytracing_element_class {
public:
    custom_element_class() : raytracing_element_class(rendering_kind_custom) {}

    int32_t intersect_custom(const tracer_state& tracer, const vec3& origin, const vec3& direction, double tmin,
                             double tmax, hit_record* hits) const;

    // Releases the component's data and thread objects (the store does it
    // when the element goes).
    void release_plugin_objects();

    mat4 local_to_world;  // both filled by the component
    mat4 world_to_local;
    unknown_interface* data = nullptr;  // one reference, owned
    int32_t element_index = 0;          // within its shape
    attribute_interface* plugin = nullptr;
    int32_t plugin_build = 0;  // its header set's build number
    int32_t most_hits = 0;     // per call; negative counts as 0
    int32_t values_per_hit = 0;
    // One per ray-tracer thread (each one reference, owned); may be empty.
    std::vector<unknown_interface*> thread_objects;
    // Where this element's hits and values start in each thread's arrays
    // (set by the store).
    int32_t first_hit = 0;
    int32_t first_value = 0;
};
