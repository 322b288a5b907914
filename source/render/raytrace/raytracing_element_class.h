#pragma once
// The fields every render element shares, and the operations that dispatch
// on the kind code to the kind's own. Elements are plain records kept in
// per-kind arrays of a raytracing_element_store, which owns them.

#include <cstdint>

#include "foundation/bounding_box.h"
#include "foundation/vec3.h"
#include "render/raytrace/rendering_object_class.h"

class shape_class;
struct hit_record;
struct tracer_state;

class raytracing_element_class : public rendering_object_class {
public:
    explicit constexpr raytracing_element_class(rendering_object_kind kind) : rendering_object_class(kind) {}

    // Writes at most hit_capacity() records and answers their number. The
    // skip element is the one the ray leaves from; allow_exit lets it report
    // its far hit (a ray travelling inside a sphere or cylinder). Planar
    // kinds accept tmin < t <= tmax, the others tmin <= t <= tmax.
    int32_t intersect(const raytracing_element_class* skip, bool allow_exit, const tracer_state& tracer,
                      const vec3& origin, const vec3& direction, double tmin, double tmax, hit_record* hits) const;

    // The shape the element was made from; a mesh facet answers from its
    // grid's entry and ignores the setter.
    shape_class* shape() const;
    void set_shape(shape_class* shape);
    // The shape whose surface and attributes apply.
    shape_class* surface_shape() const;
    void set_surface_shape(shape_class* shape);
    // Inline: asked for every element of every cell a ray visits.
    int32_t hit_capacity() const
    {
        if (kind_code == rendering_kind_sphere || kind_code == rendering_kind_cylinder)
            return 2;
        return kind_code == rendering_kind_custom ? custom_hit_capacity() : 1;
    }

    int32_t custom_hit_capacity() const;

    // First, beside the kind code, what a cell's walk reads of every
    // element: one cache line even when the element spans several.
    uint8_t emitter = 0;  // a visible light: shadow rays pass it
    uint8_t switch1 = 1;  // the shape's first switch, resolved
    uint8_t closed = 1;   // a crossing toggles the boolean state of its shape
    // This element's record in each thread's cache block, within its family.
    int32_t cache_index = 0;
    shape_class* surface_owner = nullptr;
    shape_class* owner = nullptr;
    // Another element made from the same shape (a chain or a ring).
    raytracing_element_class* link = nullptr;
    bounding_box box;  // world space; the pass may enlarge it
    int32_t parameter_mode = 0;   // set by the conversion
    int32_t conversion_word = 0;  // set by the conversion
    vec3 emitter_color;
};
