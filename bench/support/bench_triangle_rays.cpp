/*
 * Sets up a scene's frame and its ray-trace pass without rendering tiles, then walks single camera
 * rays through the pass's grid to their nearest hit, with no shading. The constructor prepares the
 * frame, builds the light list, sets up the pass, copies the renderer's CSG states, and makes a
 * tracer and thread on the calling thread whose camera gives one ray per pixel. nearest reuses
 * that thread and those states for every ray.
 */
#include "bench/support/bench_triangle_rays.h"

#include "bench/support/bench_rendering.h"
#include "render/light_list.h"
#include "render/pass/camera_ray.h"
#include "render/pass/ray_trace_pass.h"
#include "render/pass/ray_tracing_thread.h"
#include "render/pass/tile_samples.h"
#include "render/raytrace/raytracing_element_store.h"
#include "render/raytrace/trace_in_grid.h"
#include "render/renderer_class.h"
#include "render/tiles/ray_tracer_class.h"
#include "scene/csg_state_list.h"

namespace {

// The walk's action: the nearest hit of the cell, nothing shaded.
struct nearest_hit_action {
    ray_tracing_thread* thread;
    csg_state_list* states;
    cell_hit hit;

    // hit is a member, so each cell's call sees the hit left by the cells walked before it.
    bool operator()(const raytracing_list_class& list, const vec3& origin, const vec3& direction, double near,
                    double far)
    {
        return thread->intersect_cell_list(nullptr, true, false, hit, *states, origin, direction, near, far, list);
    }
};

}  // namespace

bench_triangle_rays::bench_triangle_rays(const bench_scene& scene, int32_t width, int32_t height)
{
    bench_render_options options;
    options.width = width;
    options.height = height;
    rendering_ = std::make_unique<bench_rendering>(scene, options);
    renderer_class& renderer = rendering_->prepare();
    build_light_list(renderer);
    ray_trace_pass(renderer, true);
    states_ = std::make_unique<csg_state_list>(renderer.states);
    tracer_ = std::make_unique<ray_tracer_class>(&renderer, states_.get(), 1.0f, float(width - 1), true, 0, false,
                                                 render_tile_samples);
    thread_ = std::make_unique<ray_tracing_thread>(*tracer_);
    const camera_rays& camera = thread_->frame.camera;
    rays_.reserve(size_t(width) * size_t(height));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            bench_ray ray;
            // Pixels for which camera_ray fails are skipped, so rays() can hold fewer than width x
            // height entries.
            if (camera_ray(camera, float(x), float(y), false, 1.0f, 1.0f, vec2(), ray.origin, ray.direction))
                rays_.push_back({ray.origin, ray.direction.normalized()});
        }
}

bench_triangle_rays::~bench_triangle_rays()
{
    // The thread goes before the tracer it was built over; the states and rendering outlive both.
    thread_.reset();
    tracer_.reset();
}

double bench_triangle_rays::nearest(const bench_ray& ray)
{
    const ray_trace_frame& frame = thread_->frame;
    // Without a grid every ray counts as a miss.
    if (!frame.grid)
        return -1.0;
    thread_->tracer.tracer.next_ray();
    nearest_hit_action action{thread_.get(), states_.get(), {}};
    const grid_ray walk{ray.origin, ray.direction, 0.0, -1.0, 0, false};
    if (!trace_in_grid(frame.limits, action, walk, *frame.grid, grid_cell_index()))
        return -1.0;
    // The distance comes from the hit record that the walk's action kept.
    return action.hit.record.distance;
}

int64_t bench_triangle_rays::triangle_count() const
{
    const raytracing_element_store* store = rendering_->renderer().context.elements;
    // Zero when the renderer has no element store.
    return store ? store->elements().count : 0;
}
