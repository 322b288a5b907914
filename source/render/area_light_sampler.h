#pragma once
// The polygon of an area light and one sample-point set per ray-tracer
// thread, so that every worker draws its own well-spread points on the light
// without a lock. The polygon is sampled in its own plane (z = 0 after
// to_plane); drawn points go back to the world through from_plane.

#include <cstdint>

#include "foundation/mat4.h"
#include "foundation/sample_point_set.h"
#include "foundation/small_array_template.h"
#include "foundation/vec2.h"
#include "foundation/vec3.h"

struct rendering_settings_record;

// Pairs of floats, four inline.
using pair_list = small_array_template<vec2, 4>;

class area_light_sampler {
public:
    // Sets kept inside the object; more go to one heap block.
    static constexpr int32_t inline_sets = 2;
    // Candidates a thread rejects before it takes the centroid.
    static constexpr int32_t rejection_limit = 1000;

    area_light_sampler() = default;
    area_light_sampler(const area_light_sampler& other);
    area_light_sampler(area_light_sampler&& other) noexcept;
    area_light_sampler& operator=(const area_light_sampler& other);
    ~area_light_sampler();

    // Builds the plane data and one set per thread; false when the polygon
    // cannot be a light.
    bool prepare(const rendering_settings_record& setting);
    // Draws the thread's next point and keeps its world position in the set.
    void next_sample(int32_t thread);
    // Empties the thread's drawn points, so the next ones spread afresh.
    void reset_samples(int32_t thread);
    sample_point_set& sampler_at(int32_t index);
    const sample_point_set& sampler_at(int32_t index) const;
    // Exactly count sets, each with the rectangle (-1, -1, 1, 1), no
    // points; the earlier sets are destroyed.
    void resize_samplers(int32_t count);
    void clear();

    int32_t sampler_count() const { return set_count_; }
    bool uses_heap() const { return heap_sets_ != nullptr; }
    // The thread's current sample in the world.
    const vec3& sample_position(int32_t thread) const { return sampler_at(thread).position; }

    small_array_template<vec3, 4> polygon;  // in the world
    pair_list plane_points;                 // the polygon in plane coordinates
    mat4 to_plane;
    mat4 from_plane;
    vec3 centroid;
    bool fills_box = false;  // drawn points need no inside test

private:
    void free_sets();
    void copy_sets(const area_light_sampler& other);

    int32_t set_count_ = 0;
    sample_point_set* heap_sets_ = nullptr;
    sample_point_set inline_sets_[inline_sets];
};
