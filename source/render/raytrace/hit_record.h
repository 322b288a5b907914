#pragma once
// What one intersection call writes for each hit.

#include <cstdint>

#include "foundation/vec3.h"

struct attribute_value_pair;

struct hit_record {
    double distance = 0;
    // Planar kinds and custom: the hit point; cylinder: the local hit point;
    // disk: local x and y.
    vec3 point;
    vec3 normal;  // custom: the component's normal
    // Sphere: the ray in local space.
    vec3 local_origin;
    vec3 local_direction;
    // Mesh and polygon-mesh facets: the absolute edge products of the inside
    // test, one per vertex.
    float weights[4] = {};
    int32_t exit = 0;  // 1 where the ray leaves the solid
    // Custom: the blended surfaces, kept in the calling thread's cache until
    // that thread's next ray meets the element.
    const attribute_value_pair* values = nullptr;
    int32_t value_count = 0;
};
