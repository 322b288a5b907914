#pragma once
// An attribute component as a source of shapes for the ray tracer: it says
// how many elements a shape makes, sets each one up (its two matrices and its
// box) and intersects rays with it. Positions 205 on follow the plug-in base.
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/plugin_interface.h"

class shape_class;
struct mat4;
struct vec3;

// One blended surface at a hit: its weight and the shape whose surface it is
// (a pointer-sized shape handle).
struct attribute_value_pair {
    float weight;
    shape_class* shape;
};

// One hit as a component writes it. The host points values at room for the
// component's values per hit; the component sets value_count.
struct attribute_hit {
    double distance;
    float point[3];
    float normal[3];
    int32_t value_count;
    attribute_value_pair* values;
};

// The build from which a component's intersection is called.
inline constexpr int32_t attribute_hits_build = 29121;

class __attribute__((visibility("default"))) attribute_interface : public plugin_interface {
public:
    virtual int32_t get_attribute_id(void* reserved = nullptr);  // 205
    // The number of ray-tracing elements the shape makes; 0 or less: none.
    virtual int32_t count_custom_elements(shape_class* shape, void* reserved = nullptr);  // 206
    // Element i's data object, owned by the element (released with it).
    virtual unknown_interface* make_element_data(shape_class* shape, int32_t index,
                                                 void* reserved = nullptr);  // 207
    // Fills both matrices and the element's box in its local space
    // (minimum x, y, z, maximum x, y, z).
    virtual void get_element_bounds(unknown_interface* data, mat4& local_to_world, mat4& world_to_local,
                                    float box[6], void* reserved = nullptr);  // 208
    // The object one ray-tracer thread hands back with every intersection.
    virtual unknown_interface* make_thread_object(unknown_interface* data, int32_t thread,
                                                  void* reserved = nullptr);  // 209
    virtual int32_t get_most_hits(unknown_interface* data, void* reserved = nullptr);      // 210
    virtual int32_t get_values_per_hit(unknown_interface* data, void* reserved = nullptr);  // 211
    // Every hit of the ray (world space) with the element, at most capacity
    // of them, in the component's order; answers their number.
    virtual int32_t intersect_element(unknown_interface* data, unknown_interface* thread_object,
                                      const mat4& local_to_world, const mat4& world_to_local, const vec3& origin,
                                      const vec3& direction, int32_t capacity, attribute_hit* hits,
                                      void* reserved = nullptr);  // 212
    // Draws the component's decoration of the shape in the pane set up with
    // the shape's world matrix; the host passes the identity. By default none.
    virtual void draw_shape_wireframe(shape_class* shape, const mat4& matrix, void* reserved = nullptr);  // 213

protected:
    attribute_interface() = default;
    ~attribute_interface() = default;
};
