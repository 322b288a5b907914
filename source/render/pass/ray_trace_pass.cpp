/*
 * Runs one ray-traced frame. ray_trace_pass releases the previous state and builds a fresh
 * ray_trace_frame in the renderer context. It fills the thresholds, camera, per-worker scratch,
 * elements, scene box, grid and shading context in that order. It then traces from the eye once to
 * record each light's visibility, and only after that starts the tile workers. A guard releases
 * the state on every exit unless setup_only keeps it. camera_rays_of gathers the camera fields
 * from the renderer.
 */
#include "render/pass/ray_trace_pass.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "foundation/errors.h"
#include "render/build_raytracing_elements.h"
#include "render/pass/ray_tracing_thread.h"
#include "render/pass/tile_samples.h"
#include "render/raytrace/acceleration_grid_builder.h"
#include "render/raytrace/raytracing_element_store.h"
#include "render/raytrace/raytracing_grid_class.h"
#include "render/renderer_class.h"
#include "render/shading/hit_point_evaluation.h"
#include "render/shading/setup_ti_class.h"
#include "render/tiles/ray_tracer_class.h"
#include "render/tiles/tile_master.h"
#include "scene/camera_class.h"
#include "scene/figure_class.h"
#include "scene/rendering_settings_record.h"

namespace {

// The depth of field's focal depth (the focus point's image depth within
// [-10, 1]) and lens size factor.
void depth_of_field(const renderer_class& renderer, const camera_rays& camera, const vec3& focus_point,
                    float& focal_depth, float& size_factor)
{
    const vec3 p = project_point(focus_point, camera.world_to_pixel);
    // A non-finite projection counts as depth 1, which turns depth of field off in camera_ray.
    focal_depth = std::isfinite(p.z) ? std::clamp(p.z, -10.0f, 1.0f) : 1.0f;
    // The larger image side less one, for example 799 for an 800 by 600 setting.
    size_factor = static_cast<float>(std::max(renderer.setting.width, renderer.setting.height) - 1);
}

ray_counts counted_rays(const ray_trace_frame& frame)
{
    ray_counts sum;
    for (const tracer_scratch& t : frame.threads) {
        sum.primary += t.counts.primary;
        sum.shadow += t.counts.shadow;
        sum.reflected += t.counts.reflected;
        sum.refracted += t.counts.refracted;
        sum.shadow_through += t.counts.shadow_through;
        sum.passed += t.counts.passed;
    }
    return sum;
}

}  // namespace

void evaluate_lights_at_eye(ray_tracer_class& tracer)
{
    // evaluate_light stores each light's result in this worker's scratch.visibility.
    ray_tracing_thread thread(tracer);
    light_query query;
    query.point = thread.frame.camera.position;
    query.states = tracer.states;
    thread.evaluate_lights(query);
}

camera_rays camera_rays_of(const renderer_class& renderer)
{
    camera_rays rays;
    rays.pixel_to_world = renderer.pixel_to_world;
    rays.world_to_pixel = renderer.world_to_pixel;
    rays.camera_matrix = renderer.camera_matrix;
    rays.camera_inverse = renderer.camera_matrix.inverse();
    rays.position = vec3(float(renderer.eye[0]), float(renderer.eye[1]), float(renderer.eye[2]));
    rays.view_direction = renderer.view_direction;
    const rendering_settings_record& setting = renderer.setting;
    // The image's own size: a resume renders at the kept image's, whatever the
    // setting says now (the extra border is not part of the picture).
    const int32_t border = renderer.extra_border ? 1 : 0;
    // With extra_border the stored image is one wider than the picture, so an 801-wide image gives
    // width 800. An image no larger than the border falls back to the setting's size, at least 1.
    rays.width = renderer.image_size.x > border ? renderer.image_size.x - border : std::max(setting.width, 1);
    rays.height = renderer.image_size.y > border ? renderer.image_size.y - border : std::max(setting.height, 1);
    rays.panorama = setting.panorama;
    rays.spherical_panorama = setting.use_spherical_panorama != 0;
    rays.sideways = setting.sideways;
    rays.fisheye_distortion = setting.fisheye_distortion;
    rays.pixel_footprint = renderer.pixel_footprint;
    if (const camera_class* camera = renderer.camera.get()) {
        // Any nonzero distant makes the rays parallel. camera_distance stays 1 unless the camera
        // has a positive distance.
        rays.parallel = camera->distant != 0;
        rays.focus_point = camera->focus_point;
        if (camera->distance && *camera->distance > 0.0f)
            rays.camera_distance = *camera->distance;
    }
    return rays;
}

ray_counts ray_trace_pass(renderer_class& renderer, bool setup_only)
{
    return ray_trace_pass(renderer, renderer.states, camera_rays_of(renderer), setup_only);
}

void release_ray_trace_state(renderer_class& renderer)
{
    release_node(renderer.grid_root);
    // The pointers are nulled so that a later call, such as the exit guard's, does not release
    // them again.
    renderer.grid_root = nullptr;
    delete renderer.context.elements;
    renderer.context.elements = nullptr;
    renderer.context.frame.reset();
}

ray_counts ray_trace_pass(renderer_class& renderer, const csg_state_list& states, const camera_rays& camera,
                          bool setup_only)
{
    figure_class& figure = *renderer.figure;
    const rendering_settings_record& setting = renderer.setting;
    // The rendering servers of the setting's flags are not there: such a
    // setting renders here, instead of sleeping until stopped.
    if (!setup_only) {
        const rectangle& region = renderer.rendered_region;
        start_tiles(renderer, region.left, region.top);
    }

    // Anything a previous setup_only pass kept is released before the new frame replaces it.
    release_ray_trace_state(renderer);
    renderer.context.frame = std::make_unique<ray_trace_frame>();
    ray_trace_frame& frame = *renderer.context.frame;
    // The destructor runs on a normal return and on an exception such as abort_error. With
    // setup_only the state is kept for the caller.
    struct release_on_exit {
        renderer_class& renderer;
        bool keep;
        ~release_on_exit()
        {
            if (!keep)
                release_ray_trace_state(renderer);
        }
    } release{renderer, setup_only};

    prepare_pass_thresholds(frame, setting);
    frame.camera = camera;
    float focal_depth = 1.0f, size_factor = 0.0f;
    // focal_depth and size_factor are passed on only to start_ray_tracers.
    depth_of_field(renderer, camera, camera.focus_point, focal_depth, size_factor);

    run_setup_ti(&figure);
    const int32_t threads = std::max(renderer.thread_count(), 1);
    frame.threads.resize(static_cast<size_t>(threads));
    // Copies of the boolean state live one per ray down the deepest chain: a
    // shadow ray's refractions at twice the depth limit, and the rays above.
    const size_t live_states = static_cast<size_t>(2 * frame.depth_limit + 4);
    for (tracer_scratch& t : frame.threads) {
        // Each light starts white (unshadowed) until it is evaluated.
        t.visibility.assign(static_cast<size_t>(renderer.lights.size()), rgb_white);
        while (t.states.size() < live_states)
            t.states.emplace_back(states);
    }

    build_raytracing_elements(renderer);
    // The elements must exist before their boxes are fitted and grown, and the grid is built over
    // the fitted box. This step also sets epsilon.
    renderer.scene_box = fit_scene_box(renderer.context.elements, setting, frame.epsilon);
    build_acceleration_grid(renderer, &figure);
    frame.grid = renderer.grid_root;
    frame.limits = walk_limits_of(renderer);

    frame.shading = make_shading_context(renderer);
    frame.shading.pixel_footprint = camera.pixel_footprint;
    frame.shading.camera_distance = camera.camera_distance;
    frame.radiosity_scale = shading_radiosity_scale(frame.shading);

    run_camera_tracer(renderer, &states, evaluate_lights_at_eye);
    if (figure.stop_flag.is_set())
        throw abort_error();
    // Each light takes the visibility that worker 0 recorded from the eye.
    for (int32_t i = 0; i < renderer.lights.size(); ++i)
        renderer.lights[i].secondary_color = frame.threads[0].visibility[static_cast<size_t>(i)];

    if (!setup_only) {
        // The set-up's time is not the rendering's.
        if (renderer.clock_start >= 0)
            renderer.restart_clock();
        start_ray_tracers(renderer, &states, focal_depth, size_factor, render_tile_samples);
    }
    // The counts include the shadow rays traced from the eye as well as the workers' rays.
    return counted_rays(frame);
}
