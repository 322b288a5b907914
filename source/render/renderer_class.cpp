#include "render/renderer_class.h"

#include "compat/tick_count.h"
#include "foundation/abort_request.h"
#include "foundation/errors.h"
#include "foundation/gdi_lock.h"
#include "foundation/lock_guard.h"
#include "foundation/matrix_builders.h"
#include "foundation/projective_inverse.h"
#include "platform/offscreen_class.h"
#include "render/apply_frame_render_flags.h"
#include "render/light_list.h"
#include "render/pass/ray_trace_pass.h"
#include "render/raytrace/raytracing_grid_class.h"
#include "render/render_utilities.h"
#include "scene/camera_class.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/view_projection.h"
#include "scene/world_matrices.h"

namespace {

// True when more than the interval has passed since then, or the clock went
// back (a wrapped or reset tick count).
bool interval_passed(uint32_t now, uint32_t then)
{
    const int32_t elapsed = static_cast<int32_t>(now - then);
    return elapsed < 0 || elapsed > renderer_class::poll_interval;
}

// Methods of the setting.
enum : int32_t {
    method_ray_tracing = 0,
    method_distribution = 1,
    method_scan_line = 2,
};

// The figure's camera for the frame: its camera part's, else its current one.
const camera_class& figure_camera(const figure_class& figure)
{
    return figure.camera_joint ? figure.camera_joint->camera : *figure.cameras.current_camera();
}

}  // namespace

renderer_class::renderer_class(figure_class* figure_)
    : figure(figure_), setting(figure_->current_rendering_settings()), context(&setting)
{
    // A press of the abort key before this rendering stops only the one it was meant for.
    clear_abort_request();
}

renderer_class::~renderer_class()
{
    release_node(grid_root);
}

int32_t renderer_class::tick()
{
    const uint32_t now = GetTickCount();
    if (interval_passed(now, last_tick_time)) {
        last_tick_time = now;
        if (figure->allow_abort && is_abort_requested())
            figure->stop_flag.set();
    }
    return poll_interval;
}

void renderer_class::check()
{
    tick();
    if (figure->stop_flag.is_set())
        throw abort_error();
    if (!post_processing && (setting.method == 0 || setting.method == 1) && !figure->rendering_active.is_set())
        throw no_error();
    last_check_time = GetTickCount();
}

void renderer_class::check_when_due()
{
    if (interval_passed(GetTickCount(), last_check_time))
        check();
}

void renderer_class::update_clock()
{
    if (clock_start < 0)
        return;
    const uint32_t now = GetTickCount();
    if (static_cast<int32_t>(now - last_clock_update) <= 500)
        return;
    figure->settings.elapsed_time += static_cast<int32_t>(now - static_cast<uint32_t>(clock_start));
    clock_start = now;
    last_clock_update = GetTickCount();
}

void renderer_class::restart_clock()
{
    clock_start = GetTickCount();
    update_clock();
}

int32_t renderer_class::thread_count() const
{
    return render_thread_count(setting);
}

void renderer_class::prepare_image()
{
    const bool ray_traced = setting.method == method_ray_tracing;
    extra_border = (ray_traced || (setting.method == method_scan_line && setting.show_texture)) && setting.antialiasing;
    const int32_t border = extra_border ? 1 : 0;
    image_size = {setting.width + border, setting.height + border};
    figure->correction.update();
    const rectangle whole{0, 0, image_size.x, image_size.y};
    const bool partial = !area.is_empty();
    region = whole;
    if (partial)
        region = rectangle{area.left, area.top, area.right + border, area.bottom + border}.intersection(whole);
    if (region.is_empty())
        throw zolve_error(414, "source/Draw", __LINE__);

    lock_guard drawing(&gdi_lock, "source/Draw", 636);
    lock_guard image_hold(&figure->image_lock, "source/Draw", __LINE__);
    lock_guard kept_hold(&figure->kept_image_lock, "source/Draw", __LINE__);
    if (!partial)
        figure->kept_image = nullptr;
    if (!partial && setting.method != method_scan_line)
        check_image_size({region.width(), region.height()});
    auto* image = new offscreen_class(region.width(), region.height(), 32);
    figure->rendered_image = image;
    // Addressed in image pixels.
    image->set_origin({region.left, region.top});
    image->mark_filled();
    if (setting.z)
        image->allocate_depth_buffer();
    if (setting.real_color)
        image->allocate_color_buffer();
    figure->resume.render_all = render_all;
    rendered_region = region;
}

void renderer_class::prepare_frame()
{
    figure->advance_render_stamp();  // the skin caches of the rendering threads take the new pose

    // The region's device square onto its pixels.
    const float l = float(region.left), t = float(region.top), r = float(region.right), b = float(region.bottom);
    device_to_pixel = mat4_identity;
    device_to_pixel.m[0][0] = ((r - l) - 0.001f) * 0.5f;
    device_to_pixel.m[1][1] = ((b - t) - 0.001f) * -0.5f;
    device_to_pixel.m[3][0] = (l + r - 1.0f) * 0.5f;
    device_to_pixel.m[3][1] = (t + b - 1.0f) * 0.5f;

    states = csg_state_list(figure);
    apply_frame_render_flags(*figure, render_all);

    camera = std::make_unique<camera_class>(figure_camera(*figure));
    const float width = float(image_size.x), height = float(image_size.y);
    pixel_footprint = fit_view_projection(image_size, *figure, camera->distant != 0, *camera->distance * 0.1f,
                                          *camera->zoom, width, height * setting.pixel_ratio, projection);
    projection = projection * translation_matrix({0.0f, 0.5f / height, 0.0f});
    if ((setting.method == method_ray_tracing || setting.method == method_distribution) && setting.panorama)
        pixel_footprint = 0.0f;
    projection = projection * window_to_viewport_matrix(-1, 1, 1, -1, 0, 0, width, height) *
                 window_to_viewport_matrix(l, t, r, b, -1, 1, 1, -1);

    // Turned a quarter for sideways renderings.
    part_class* joint = figure->camera_joint;
    camera_matrix = camera->transformed(joint ? shape_world_matrix(joint) : mat4_identity).render_view_matrix(*figure);
    view_direction = transform_vector({0.0f, 0.0f, -1.0f}, camera_matrix.inverse()).normalized();

    world_to_device = camera_matrix * projection;
    world_to_pixel = world_to_device * device_to_pixel;
    // The full inverse: the affine one is exact only up to a factor here.
    if (!projective_inverse(world_to_pixel, pixel_to_world))
        pixel_to_world = world_to_pixel.inverse();
    // (0, 0, -1, 0) as a row through pixel_to_world: minus its third row.
    for (int c = 0; c < 4; ++c)
        eye[c] = -double(pixel_to_world.m[2][c]);
    if (eye[3] > 0.0) {
        for (int c = 0; c < 3; ++c)
            eye[c] /= eye[3];
        eye[3] = 1.0;
    }
}

ray_counts renderer_class::run_pass()
{
    ray_counts rays;
    figure->rendering_active.set();
    try {
        switch (setting.method) {
        case method_ray_tracing:
        case method_distribution:
            build_light_list(*this);
            rays = ray_trace_pass(*this, false);
            break;
        case method_scan_line:
            build_light_list(*this);
            scanline_pass(states, camera_matrix, projection);
            break;
        default: throw zolve_error(414, "source/Draw", __LINE__);
        }
    } catch (const no_error&) {
    } catch (const abort_error&) {
    }
    return rays;
}
