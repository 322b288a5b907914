#pragma once
// Per-thread intersection state of the elements. Each ray-tracer thread owns
// one block holding a record for every element; an element finds its record
// by its cache index within its family (planar, quadric, custom).

#include <cstdint>

#include "foundation/vec3.h"

struct attribute_hit;
struct attribute_value_pair;
struct facet_test_record;

// Polygon, triangle and both facet kinds: the ray id with the pending flag
// in its top bit (ids are positive), and apart, read only while pending, the
// distance to the plane. Most tests read only the mark: 4 bytes an element.
inline constexpr uint32_t planar_pending = 0x80000000u;

struct planar_cache_record {
    uint32_t& mark;
    double& distance;

    int32_t ray_id() const { return int32_t(mark & ~planar_pending); }
    bool pending() const { return (mark & planar_pending) != 0; }
};

// Sphere, cylinder and disk (the disk uses near_distance only).
struct quadric_cache_record {
    int32_t ray_id;
    uint8_t pending;
    vec3 local_origin;
    vec3 local_direction;
    float near_distance;
    float far_distance;
};

// A component's hits of the last ray: hit_count records from first_hit of
// the thread's hit array.
struct custom_cache_record {
    int32_t ray_id;
    int32_t hit_count;
};

// One thread's records. The arrays lie in one allocation of the thread's own,
// padded so that no cache line holds another thread's records.
struct element_cache_block {
    uint32_t* planar_marks = nullptr;
    double* planar_distances = nullptr;
    quadric_cache_record* quadric = nullptr;
    custom_cache_record* custom = nullptr;
    attribute_hit* custom_hits = nullptr;
    attribute_value_pair* custom_values = nullptr;
    // Shared by every thread, by planar cache index (read only).
    const facet_test_record* facets = nullptr;

    planar_cache_record planar(int32_t index) const { return {planar_marks[index], planar_distances[index]}; }
};
