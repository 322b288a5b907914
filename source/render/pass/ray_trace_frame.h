#pragma once
// What a ray-traced frame keeps from its set-up to its end and every worker
// reads: the thresholds, the scene box and ray offset, the grid, the shading
// context and the camera, with one scratch record per worker thread.

#include <cstdint>
#include <deque>
#include <vector>

#include "foundation/bounding_box.h"
#include "foundation/ray_sample.h"
#include "foundation/rgb.h"
#include "render/pass/cache_line_allocator.h"
#include "render/pass/camera_ray.h"
#include "render/pass/hit_surface_cache.h"
#include "render/raytrace/hit_record.h"
#include "render/raytrace/trace_in_grid.h"
#include "render/shading/shading_context.h"
#include "scene/csg_state_list.h"

class raytracing_element_store;
struct rendering_settings_record;

// Rays traced by one worker, by kind (for the benchmarks).
struct ray_counts {
    int64_t primary = 0;
    int64_t shadow = 0;
    int64_t reflected = 0;
    int64_t refracted = 0;        // refracted rays; not shadow rays
    int64_t shadow_through = 0;   // shadow rays continued through a transparent surface
    int64_t passed = 0;  // continued through an invisible surface
};

// A hit of a cell in distance order: its element and its record.
struct sorted_hit {
    double distance;
    const raytracing_element_class* element;
    int32_t record;
};

template <class T>
using scratch_vector = std::vector<T, cache_line_allocator<T>>;

// One worker's own state; on its own cache lines, and so are its blocks.
struct alignas(cache_line_size) tracer_scratch {
    // One triple per light: its shadow transmission at the point being shaded.
    scratch_vector<rgb> visibility;
    // Hits of a cell beyond the room on the stack; grows, never shrinks.
    scratch_vector<hit_record> hits;
    scratch_vector<sorted_hit> hit_order;
    // The sub-sample grid of an anti-aliased tile (up to 65 x 65).
    scratch_vector<ray_sample> subsamples;
    // Copies of the boolean state, one per live ray (a stack): reused
    // blocks, so copying per ray allocates nothing after the first rays.
    std::deque<csg_state_list, cache_line_allocator<csg_state_list>> states;
    int32_t states_used = 0;
    ray_counts counts;
    // Surfaces the same all over their shape, by shape.
    hit_surface_cache surfaces;
};

struct ray_trace_frame {
    int32_t depth_limit = 1;  // ray cast level + 1
    // Red, green, blue, alpha: the colour-range test's thresholds.
    float level_threshold[4] = {};
    float relative_threshold[4] = {};
    double epsilon = 0.0;  // secondary rays start this far from their surface
    grid_walk_limits limits;
    const raytracing_grid_class* grid = nullptr;
    shading_context shading;
    float radiosity_scale = 1.0f;  // multiplies background colours
    camera_rays camera;
    // The figure's switch that turns off the back-face rule of the light
    // visibility; clear in every figure so far.
    bool back_face_rule = true;
    std::vector<tracer_scratch> threads;
};

// Depth limit and colour-range thresholds from the setting.
void prepare_pass_thresholds(ray_trace_frame& frame, const rendering_settings_record& setting);
// The scene box over the store's element boxes, both grown by a thousandth
// of the extent, and the ray offset; [-1, 1] on every axis without elements.
bounding_box fit_scene_box(raytracing_element_store* store, const rendering_settings_record& setting,
                           double& epsilon);
