/*
 * Drives one rendering of a figure. run takes the renderer's lock and names itself the figure's
 * running renderer. It then sizes the image with prepare_image and opens the plug-ins. Each frame
 * of the range loads movie frames, poses the parts and builds the matrices in prepare_frame, then
 * runs run_pass with the lock released, and ends with post_process and keep_frame. Workers call
 * check or check_when_due, where tick turns an abort request into the figure's stop flag and check
 * turns that flag into abort_error, which run_pass swallows. After the frames, run restores the
 * figure's flags, ends the plug-ins and drops the rendered image.
 */
#include "render/renderer_class.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "compat/tick_count.h"
#include "foundation/catch_ladder.h"
#include "foundation/abort_request.h"
#include "foundation/errors.h"
#include "foundation/gdi_lock.h"
#include "foundation/lock_guard.h"
#include "foundation/matrix_builders.h"
#include "foundation/projective_inverse.h"
#include "platform/offscreen_class.h"
#include "render/apply_frame_render_flags.h"
#include "render/frame_camera.h"
#include "render/image_size_dialog_class.h"
#include "render/light_list.h"
#include "render/pass/ray_trace_pass.h"
#include "render/raytrace/raytracing_grid_class.h"
#include "render/render_utilities.h"
#include "render/rendering_plugins.h"
#include "render/rendering_window_notice.h"
#include "scene/background_hemisphere.h"
#include "scene/camera_class.h"
#include "scene/current_camera.h"
#include "scene/figure_class.h"
#include "scene/mapping_class.h"
#include "scene/motion_evaluation.h"
#include "scene/part_class.h"
#include "scene/plugin_attribute_list.h"
#include "scene/rendering_setting_data.h"
#include "scene/texture_class.h"
#include "scene/shape_walk.h"
#include "scene/view_projection.h"
#include "scene/world_matrices.h"

namespace {

// True when more than the interval has passed since then, or the clock went
// back (a wrapped or reset tick count).
bool interval_passed(uint32_t now, uint32_t then)
{
    // The unsigned difference read as signed stays right across a wrap: then 0xFFFFFFF0 and now 5
    // give 21. A then that lies ahead of now gives a negative value and counts as passed. With now
    // 1000 and then 850, 150 > 100 passes.
    const int32_t elapsed = static_cast<int32_t>(now - then);
    return elapsed < 0 || elapsed > renderer_class::tick_interval;
}

// Methods of the setting.
enum : int32_t {
    // The values are the setting's method codes; check compares against the raw 0 and 1.
    method_ray_tracing = 0,
    method_distribution = 1,
    method_scan_line = 2,
};

}  // namespace

// context takes the address of this object's own setting copy, so setting must stay declared
// before context for it to exist first; copying is deleted so that address never points into
// another renderer.
renderer_class::renderer_class(figure_class* figure_)
    : ktthread_class("renderer", same_thread), figure(figure_), setting(figure_->current_rendering_settings()),
      context(&setting)
{
    // A press of the abort key before this rendering stops only the one it was meant for.
    clear_abort_request();
    // Starting from now, the first update_clock within 500 ms adds nothing.
    last_clock_update = GetTickCount();
}

// The thread kind maps onto the base class's flags: calling_thread runs on the caller's thread,
// joinable_thread makes it joinable.
renderer_class::renderer_class(figure_class* figure_, const rectangle& area_, bool resume_requested_,
                               bool render_all_, const animation_settings_record& parameters_, bool quiet_,
                               thread_kind kind)
    : ktthread_class("renderer", kind == calling_thread ? same_thread : 0, kind == joinable_thread, 384000),
      figure(figure_), setting(figure_->current_rendering_settings()), resume_requested(resume_requested_),
      quiet(quiet_), parameters(parameters_), context(&setting), area(area_), render_all(render_all_)
{
    clear_abort_request();
    // A frame is never split into two fields.
    parameters.interlace = 0;
    last_clock_update = GetTickCount();
}

renderer_class::~renderer_class()
{
    release_node(grid_root);
}

int32_t renderer_class::tick()
{
    // Does the work at most once per tick_interval; between those moments a call costs one tick
    // read.
    const uint32_t now = GetTickCount();
    if (interval_passed(now, last_tick_time)) {
        last_tick_time = now;
        update_clock();
        if (image_window)
            image_window->tick_busy_light();
        // The stop flag, not an exception, carries the abort: check throws from it on the workers'
        // own call paths.
        if (figure->allow_abort && is_abort_requested())
            figure->stop_flag.set();
    }
    // Returned unchanged, so poll_interval gives the thread base a constant 100 ms.
    return tick_interval;
}

void renderer_class::check()
{
    // tick first, so an abort request seen now is already the stop flag tested next.
    tick();
    if (figure->stop_flag.is_set())
        throw abort_error();
    // Methods 0 and 1 stop a worker once the tiles are handed out (rendering_active cleared).
    // Effectors run in post_process with post_processing set, so their checks are not cut short.
    if (!post_processing && (setting.method == 0 || setting.method == 1) && !figure->rendering_active.is_set())
        throw no_error();
    // Set only when no exception was thrown, so a throwing check leaves check_when_due due again.
    last_check_time = GetTickCount();
}

void renderer_class::check_when_due()
{
    if (interval_passed(GetTickCount(), last_check_time))
        check();
}

void renderer_class::update_clock()
{
    // A negative clock_start means the clock is stopped (stop_clock sets -1).
    if (clock_start < 0)
        return;
    const uint32_t now = GetTickCount();
    // Updates are throttled to every 500 ms since the last one.
    if (static_cast<int32_t>(now - last_clock_update) <= 500)
        return;
    // The image window's toolbar reads it on the user-interface thread.
    std::atomic_ref<int32_t> elapsed(figure->settings.elapsed_time);
    // Adds the span since clock_start and moves clock_start to now, so each span counts once:
    // clock_start 1000 and now 1700 add 700, then clock_start is 1700.
    const int32_t passed = static_cast<int32_t>(now - static_cast<uint32_t>(clock_start));
    elapsed.store(elapsed.load(std::memory_order_relaxed) + passed, std::memory_order_relaxed);
    clock_start = now;
    if (image_window)
        image_window->refresh_elapsed_time();
    // The tick is read again after the window refresh, so the 500 ms throttle starts once the
    // refresh returns.
    last_clock_update = GetTickCount();
}

void renderer_class::start_clock()
{
    std::atomic_ref<int32_t>(figure->settings.elapsed_time).store(0, std::memory_order_relaxed);
    // The update_clock that follows normally adds nothing, being within 500 ms of the last update.
    clock_start = GetTickCount();
    update_clock();
}

void renderer_class::stop_clock()
{
    update_clock();
    clock_start = -1;
}

void renderer_class::restart_clock()
{
    // Unlike start_clock, leaves the figure's elapsed time as it is, so a resumed rendering adds
    // to it.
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
    // The border is one extra column and row for anti-aliased ray tracing or textured scan lines:
    // a 640 by 480 setting gives a 641 by 481 buffer.
    extra_border = (ray_traced || (setting.method == method_scan_line && setting.show_texture)) && setting.antialiasing;
    const int32_t border = extra_border ? 1 : 0;
    {
        // kept_image is read under its own lock, which keep_frame also takes.
        lock_guard kept_hold(&figure->kept_image_lock, "source/Draw", __LINE__);
        // Without a kept image there is nothing to continue.
        if (resume_requested && !figure->kept_image)
            resume_requested = resuming = false;
        // A kept image without tiles to continue is a finished one, its
        // border already cut: it gets it back, or every such request would
        // shrink the image.
        if (resume_requested)
            image_size = figure->kept_image->size() + point{resuming ? 0 : border, resuming ? 0 : border};
        else if (!image_size_fits(setting.width, setting.height, setting.image_scale))
            // A size from a document that the dialogs would refuse.
            throw zolve_error(943, "source/Draw", __LINE__, 0, "Image is too large.");
        else
            image_size = {setting.width + border, setting.height + border};
    }
    // Sizes come from documents and dialogs: a buffer must be addressable
    // with 32-bit offsets.
    const int64_t w = image_size.x, h = image_size.y;
    // The product is taken in 64 bits: 23170 squared times 4 is 2147395600 and fits, while 23171
    // squared times 4 is 2147580964 and is refused.
    if (w < 1 || h < 1 || w * h * 4 > INT32_MAX)
        throw zolve_error(943, "source/Draw", __LINE__, 0, "Image is too large.");
    // The correction's derived values are updated before any pass reads them.
    figure->correction.update();
    const rectangle whole{0, 0, image_size.x, image_size.y};
    const bool partial = !area.is_empty();
    region = whole;
    // The area gets the border on its right and bottom and is clipped to the buffer: area
    // 10,10,100,100 in a 641 by 481 buffer gives region 10,10,101,101.
    if (partial)
        region = rectangle{area.left, area.top, area.right + border, area.bottom + border}.intersection(whole);
    if (region.is_empty())
        throw zolve_error(414, "source/Draw", __LINE__);

    // Lock order gdi, image, kept image, the same as in keep_frame.
    lock_guard drawing(&gdi_lock, "source/Draw", 636);
    lock_guard image_hold(&figure->image_lock, "source/Draw", __LINE__);
    lock_guard kept_hold(&figure->kept_image_lock, "source/Draw", __LINE__);
    // A resume draws into the kept buffer itself and takes render_all from the figure's resume
    // record, so the continued tiles match the earlier ones.
    if (resuming) {
        figure->rendered_image = figure->kept_image;
        render_all = figure->resume.render_all != 0;
        rendered_region = region;
        return;
    }
    // A partial rendering keeps the kept image, because keep_frame copies the region into it.
    if (!partial)
        figure->kept_image = nullptr;
    if (!partial && setting.method != method_scan_line)
        check_image_size({region.width(), region.height()});
    // Only the region gets a buffer; set_origin lets the passes address it in whole-image pixels.
    auto* image = new offscreen_class(region.width(), region.height(), 32);
    figure->rendered_image = image;
    // Addressed in image pixels.
    image->set_origin({region.left, region.top});
    image->mark_filled();
    if (setting.z)
        image->allocate_depth_buffer();
    if (setting.real_color)
        image->allocate_color_buffer();
    // Stored for a later resume, which reads it back above.
    figure->resume.render_all = render_all;
    rendered_region = region;
}

void renderer_class::prepare_frame()
{
    figure->advance_render_stamp();  // the skin caches of the rendering threads take the new pose

    // The region's device square onto its pixels.
    const float l = float(region.left), t = float(region.top), r = float(region.right), b = float(region.bottom);
    device_to_pixel = mat4_identity;
    // Device -1..1 maps to the region's pixel centres: with l 0 and r 640, x = -1 gives -0.4995
    // and x = 1 gives 639.4995. The 0.001 keeps both ends inside the pixels. The negative y scale
    // puts device +1 at the top row.
    device_to_pixel.m[0][0] = ((r - l) - 0.001f) * 0.5f;
    device_to_pixel.m[1][1] = ((b - t) - 0.001f) * -0.5f;
    device_to_pixel.m[3][0] = (l + r - 1.0f) * 0.5f;
    device_to_pixel.m[3][1] = (t + b - 1.0f) * 0.5f;

    // With a frame range the parts are posed at the frame, then posed again after
    // sequence_time_changed_hook has been told of that frame.
    pose_parts();
    if (frame_range_switch) {
        sequence_time_changed_hook(figure, current_frame);
        pose_parts();
    }
    // Built after posing, from the posed parts.
    states = csg_state_list(figure);
    apply_frame_render_flags(*figure, render_all);

    camera = std::make_unique<camera_class>(current_camera(*figure));
    // The frame camera is set for the frame index rounded to the nearest whole frame.
    if (frame_range_switch)
        set_frame_camera(parameters, *camera, int32_t(std::lround(current_frame)), parameters.total_frames - 1,
                         *figure);
    const float width = float(image_size.x), height = float(image_size.y);
    // fit_view_projection fills projection and returns the pixel footprint. The height is scaled
    // by the pixel ratio so non-square pixels keep the picture's proportions.
    pixel_footprint = fit_view_projection(image_size, *figure, camera->distant != 0, *camera->distance * 0.1f,
                                          *camera->zoom, width, height * setting.pixel_ratio, projection);
    // Moves the view down half a pixel row, by 0.5 over the buffer height.
    projection = projection * translation_matrix({0.0f, 0.5f / height, 0.0f});
    if ((setting.method == method_ray_tracing || setting.method == method_distribution) && setting.panorama)
        pixel_footprint = 0.0f;
    // NDC goes to whole-image pixels, then the region's pixels go to the device square, so -1..1
    // covers only the region; device_to_pixel undoes the last step.
    projection = projection * window_to_viewport_matrix(-1, 1, 1, -1, 0, 0, width, height) *
                 window_to_viewport_matrix(l, t, r, b, -1, 1, 1, -1);

    // Turned a quarter for sideways renderings.
    part_class* joint = figure->camera_joint;
    // A camera attached to a part follows that part's world matrix.
    camera_matrix = camera->transformed(joint ? shape_world_matrix(joint) : mat4_identity).render_view_matrix(*figure);
    // The camera's -z axis taken into the world through the inverse camera matrix.
    view_direction = transform_vector({0.0f, 0.0f, -1.0f}, camera_matrix.inverse()).normalized();

    world_to_device = camera_matrix * projection;
    world_to_pixel = world_to_device * device_to_pixel;
    // The full inverse: the affine one is exact only up to a factor here.
    if (!projective_inverse(world_to_pixel, pixel_to_world))
        pixel_to_world = world_to_pixel.inverse();
    // (0, 0, -1, 0) as a row through pixel_to_world: minus its third row.
    for (int c = 0; c < 4; ++c)
        eye[c] = -double(pixel_to_world.m[2][c]);
    // A positive w is a finite eye, divided through to w = 1. Otherwise the row stays a direction,
    // for a parallel camera.
    if (eye[3] > 0.0) {
        for (int c = 0; c < 3; ++c)
            eye[c] /= eye[3];
        eye[3] = 1.0;
    }
}

ray_counts renderer_class::run_pass()
{
    ray_counts rays;
    // Set before the pass so that check does not throw no_error at once.
    figure->rendering_active.set();
    struct add_rays {
        ray_counts& rays;
        ray_counts* total;
        // The destructor adds this pass's counts to rays_traced on every exit: the plug-in return,
        // a swallowed stop, or an exception that propagates.
        ~add_rays()
        {
            if (!total)
                return;
            total->primary += rays.primary;
            total->shadow += rays.shadow;
            total->reflected += rays.reflected;
            total->refracted += rays.refracted;
            total->shadow_through += rays.shadow_through;
            total->passed += rays.passed;
        }
    } adding{rays, rays_traced};
    try {
        // A renderer plug-in replaces the built-in methods; only the light list is built for it,
        // and it reports no rays.
        if (renderer_plugin) {
            build_light_list(*this);
            renderer_plugin->render();
            return rays;
        }
        switch (setting.method) {
        case method_ray_tracing:
        case method_distribution:
            build_light_list(*this);
            rays = ray_trace_pass(*this, false);
            break;
        case method_scan_line:
            build_light_list(*this);
            // Effectors that need ray-traced data get a ray-tracing pass before the scan lines.
            if (effectors_want_ray_tracing)
                rays = ray_trace_pass(*this, true);
            scanline_pass(states, camera_matrix, projection);
            break;
        // This zolve_error is not caught below and leaves run_pass; only no_error and abort_error
        // end a pass quietly.
        default: throw zolve_error(414, "source/Draw", __LINE__);
        }
    } catch (const no_error&) {
    } catch (const abort_error&) {
    }
    return rays;
}

frame_range renderer_class::frames_of(const animation_settings_record& parameters, bool range)
{
    frame_range frames;
    if (range) {
        // Example: start -3, end 50, 40 frames gives first 0 and last 39. An end before the start
        // or past the total also falls back to the last frame.
        frames.first = float(std::max(parameters.start_frame, 0));
        int32_t last = parameters.end_frame;
        if (last < 0 || float(last) < frames.first || last >= parameters.total_frames)
            last = parameters.total_frames - 1;
        frames.last = float(last);
    }
    // Also NaN.
    frames.step = parameters.step_frames > 0.0f ? parameters.step_frames : 1.0f;
    return frames;
}

namespace {

// Keeps the frame as the figure's kept image: the whole image (cut to the
// setting's size once finished), or the region copied into it.
void keep_frame(renderer_class& renderer, bool partial, bool depth_added, bool colour_added)
{
    figure_class& figure = *renderer.figure;
    // A stopped frame keeps its whole buffer with the border, so a resume continues at the same
    // size (prepare_image adds no border when resuming).
    const bool stopped = figure.stop_flag.is_set();
    const int32_t border = renderer.extra_border ? 1 : 0;
    lock_guard drawing(&gdi_lock, "source/Draw", __LINE__);
    lock_guard image_hold(&figure.image_lock, "source/Draw", __LINE__);
    lock_guard kept_hold(&figure.kept_image_lock, "source/Draw", __LINE__);
    offscreen_class* image = figure.rendered_image.get();
    // A frame without a rendered image keeps nothing.
    if (!image)
        return;
    if (!partial) {
        if (!renderer.extra_border || stopped) {
            figure.kept_image = figure.rendered_image;
            return;
        }
        // The border only served the corners' samples: the top-left of the
        // image is kept as it is (a stretched copy would move every pixel
        // off the buffers copied row by row).
        const point size{renderer.image_size.x - 1, renderer.image_size.y - 1};
        shared_pointer_template<offscreen_class> kept(new offscreen_class(size.x, size.y, 32));
        const rectangle kept_rect{0, 0, size.x, size.y};
        kept->copy_rect_from(*image, kept_rect, kept_rect);
        // Buffers an effector added are not copied into the kept image.
        if (image->has_depth_buffer() && !depth_added) {
            kept->allocate_depth_buffer();
            for (int32_t y = 0; y < size.y; ++y)
                for (int32_t x = 0; x < size.x; ++x)
                    kept->set_depth(x, y, image->get_depth(x, y));
        }
        if (image->has_color_buffer() && !colour_added) {
            kept->allocate_color_buffer();
            for (int32_t y = 0; y < size.y; ++y)
                for (int32_t x = 0; x < size.x; ++x)
                    kept->set_real_color(x, y, image->get_real_color(x, y));
        }
        kept->mark_filled();
        figure.kept_image = kept;
        return;
    }
    const point size{renderer.image_size.x - border, renderer.image_size.y - border};
    offscreen_class* kept = figure.kept_image.get();
    // A kept image smaller than the setting's size, or none, is replaced by a new one; only the
    // newly rendered region lands in it.
    if (!kept || kept->width < size.x || kept->height < size.y) {
        if (renderer.setting.method != method_scan_line)
            check_image_size(size);
        kept = new offscreen_class(size.x, size.y, 32);
        kept->mark_filled();
        figure.kept_image = kept;
    }
    const rectangle& region = renderer.region;
    // The region less its border, copied at the same image coordinates into the kept image.
    const rectangle copied{region.left, region.top, region.right - border, region.bottom - border};
    kept->copy_rect_from(*image, copied, copied);
    // The region's buffer is dropped once its pixels are in the kept image.
    figure.rendered_image = nullptr;
}

}  // namespace

namespace {

// Every movie picture of the background's layers and of the surfaces of the
// tree (each surface once) loads the frame.
void load_movie_frames(figure_class& figure, int32_t frame)
{
    for (background_hemisphere& hemisphere : figure.backgrounds)
        for (background_layer& layer : hemisphere.layers)
            if (layer.image && layer.image->is_movie())
                layer.image->load_movie_frame(frame);
    // The set records each surface once, so a surface shared by several shapes loads its frame
    // only once.
    std::unordered_set<const texture_class*> done;
    walk_subtree(figure.root_part.get(), [&](shape_class* shape) {
        texture_class* surface = shape->surface.get();
        if (!surface || !done.insert(surface).second)
            return;
        for (int32_t i = 0; i < surface->layers.count; ++i) {
            offscreen_class* picture = surface->layers[i].mapping_image.get();
            if (picture && picture->is_movie())
                picture->load_movie_frame(frame);
        }
    });
}

// "%d / %d", with " ( %d - %d )" for a part of the sequence.
std::string frame_title(float frame, const frame_range& frames, int32_t total_frames)
{
    char text[96];
    // snprintf gives the length written, where the range text is appended. Frame 5 of 24 gives "5
    // / 23"; with a range of 10 to 20, frame 12 gives "12 / 23 ( 10 - 20 )".
    int n = std::snprintf(text, sizeof text, "%d / %d", int32_t(frame), total_frames - 1);
    if (frames.first != 0.0f || frames.last != float(total_frames - 1))
        std::snprintf(text + n, sizeof text - size_t(n), " ( %d - %d )", int32_t(frames.first), int32_t(frames.last));
    return text;
}

}  // namespace

void copy_image_centered(offscreen_class& destination, const rectangle& frame, const offscreen_class& source)
{
    // Source columns and rows from, frame ones at; a wider source is cut by
    // half its excess, a narrower one placed at half the room.
    auto place = [](int32_t source_size, int32_t frame_size, int32_t& from, int32_t& at) {
        // An 800-pixel source in a 640-pixel frame starts at column 80 and is placed at 0, which
        // copies 640. A 500-pixel source starts at 0 and is placed at 70, which copies 500.
        from = source_size > frame_size ? (source_size - frame_size) / 2 : 0;
        at = source_size > frame_size ? 0 : (frame_size - source_size) / 2;
    };
    const int32_t frame_width = frame.right - frame.left, frame_height = frame.bottom - frame.top;
    int32_t from_x, at_x, from_y, at_y;
    place(source.width, frame_width, from_x, at_x);
    place(source.height, frame_height, from_y, at_y);
    const int32_t w = std::min(source.width - from_x, frame_width - at_x);
    const int32_t h = std::min(source.height - from_y, frame_height - at_y);
    // Frame offsets become destination coordinates here.
    at_x += frame.left;
    at_y += frame.top;
    // The overlap within the destination's own pixels.
    const rectangle target = rectangle{at_x, at_y, at_x + w, at_y + h}.intersection(
        {destination.origin_x, destination.origin_y, destination.origin_x + destination.width,
         destination.origin_y + destination.height});
    if (target.is_empty())
        return;
    // Source pixels are read in the source's own addressing, hence its origin added back.
    for (int32_t y = target.top; y < target.bottom; ++y)
        for (int32_t x = target.left; x < target.right; ++x)
            destination.set_pixel(x, y, source.get_pixel(x - at_x + from_x + source.origin_x,
                                                         y - at_y + from_y + source.origin_y));
}

void renderer_class::pose_parts()
{
    walk_subtree(figure->root_part.get(), [&](shape_class* shape) {
        part_class* part = as_part(shape);
        // Parts of joint type 0 keep their render value.
        if (!part || part->joint.type == 0)
            return;
        part->joint.render_value =
            frame_range_switch ? evaluate_part_motion(current_frame, part, true, true) : part->joint.value;
    });
}

void renderer_class::open_plugins()
{
    const rendering_setting_data* data = static_cast<const figure_class*>(figure)->rendering_setting_data_at(
        figure->current_rendering_setting);
    if (setting.renderer_id != 0) {
        renderer_plugin.reset(open_renderer_plugin(setting.renderer_id));
        if (renderer_plugin) {
            memory_stream_class* values = nullptr;
            // The renderer's stored values come from the entry with its id, the last such entry
            // when several match; null when there is none.
            if (data)
                for (int32_t i = 0; i < data->renderers.count; ++i)
                    if (data->renderers.unchecked(i).id == setting.renderer_id)
                        values = data->renderers.unchecked(i).stream;
            renderer_plugin->begin_rendering(*this, values);
        }
    }
    if (!data)
        return;
    std::vector<memory_stream_class*> values;
    for (int32_t i = 0; i < data->effectors.count; ++i) {
        const plugin_attribute_entry& entry = data->effectors.unchecked(i);
        // Entries with id 0, and effectors that fail to open, are skipped without taking a slot,
        // so effectors and values stay index-aligned.
        if (entry.id == 0)
            continue;
        std::unique_ptr<rendering_effector_plugin> effector(open_effector_plugin(entry.id));
        if (!effector)
            continue;
        // Latched: once one effector needs ray tracing, the flag stays set.
        if (!effectors_want_ray_tracing)
            effectors_want_ray_tracing = effector->needs_ray_tracing();
        offscreen_class* image = figure->rendered_image.get();
        // Buffers added here are flagged so keep_frame leaves them out of the cropped copy.
        if (image && !image->has_depth_buffer() && effector->needs_depth_buffer()) {
            image->allocate_depth_buffer();
            depth_added = true;
        }
        if (image && !image->has_color_buffer() && effector->needs_real_color_buffer()) {
            image->allocate_color_buffer();
            colour_added = true;
        }
        effectors.push_back(std::move(effector));
        values.push_back(entry.stream);
    }
    // Every effector is begun only after all are opened and all buffers added.
    for (size_t i = 0; i < effectors.size(); ++i)
        effectors[i]->begin_rendering(*this, values[i]);
}

void renderer_class::post_process()
{
    // Keeps check from throwing no_error while effectors run with the tiles handed out; restoring
    // clears it on any exit.
    post_processing = true;
    struct restore {
        bool& flag;
        ~restore() { flag = false; }
    } restoring{post_processing};
    run_final([&] {
        for (auto& effector : effectors)
            effector->apply();
    });
    if (!effectors.empty() && image_window)
        image_window->redraw_view();
    offscreen_class* backdrop = figure->backdrop_picture.get();
    if (figure->backdrop_on && backdrop) {
        // The backdrop movie plays the frame at the current frame, truncated.
        if (backdrop->is_movie())
            backdrop->load_movie_frame(int32_t(current_frame));
        lock_guard image_hold(&figure->image_lock, "source/Draw", __LINE__);
        if (offscreen_class* image = figure->rendered_image.get())
            copy_image_centered(*image, {0, 0, image_size.x, image_size.y}, *backdrop);
    }
    if (figure->backdrop_on && backdrop && image_window)
        image_window->redraw_view();
}

void renderer_class::run()
{
    std::optional<lock_guard> held;
    // Held in an optional so the frame loop can release it around each pass.
    held.emplace(&lock, "source/Draw", __LINE__);
    // Another rendering of this figure is under way.
    if (figure->rendering_flag.is_set()) {
        renderer_class* marked = this;
        // Clears the figure's running renderer only if it names this renderer, leaving another
        // one's entry alone.
        figure->running_renderer.compare_exchange_strong(marked, nullptr, std::memory_order_acq_rel);
        return;
    }

    resuming = resume_requested;
    figure->stop_flag.clear();
    // The previous renderer is restored at the end, so nested renderings unwind in order.
    renderer_class* outer_renderer = figure->running_renderer.exchange(this, std::memory_order_acq_rel);
    // Named by its start already.
    if (outer_renderer == this)
        outer_renderer = nullptr;
    setting.radiosity = 0;
    figure->set_modified(false);
    figure->rendering_started.set();
    image_window = rendering_window_of(figure);
    if (image_window) {
        image_window->refresh_toolbar();
        if (!tile_display)
            tile_display = image_window->tile_display();
    }
    {
        lock_guard tiles(&figure->tile_lock, "source/Draw", __LINE__);
        // Resuming needs tiles left to render; otherwise the rendering starts afresh.
        if (resuming && figure->tiles.empty())
            resuming = false;
    }
    const bool partial = !area.is_empty();
    const frame_range frames = frames_of(parameters, frame_range_switch);
    const bool was_rendering = figure->rendering_flag.is_set();
    std::string saved_title;

    run_final([&] {
        figure->rendering_flag.set();
        if (image_window)
            image_window->start_busy_light();
        {
            lock_guard tiles(&figure->tile_lock, "source/Draw", __LINE__);
            figure->rendering_active.set();
        }
        start_time = GetTickCount();
        lights.clear();
        prepare_image();
        if (image_window) {
            // Outside the image locks: the window takes them to draw.
            if (!resuming) {
                image_window->redraw_view();
                // Scaled by image_scale over 16: a scale of 8 shows 640 pixels as 320, a scale of
                // 16 shows them 1:1.
                image_window->set_view_content_size(
                    {image_size.x * setting.image_scale / 16, image_size.y * setting.image_scale / 16});
            }
            image_window->refresh_toolbar();
            if (frame_range_switch)
                saved_title = image_window->window_title();
        }
        current_frame = frames.first;
        open_plugins();
        // Float frames at the step: first 0, last 2, step 1 renders 0, 1 and 2.
        while (current_frame <= frames.last) {
            ++figure->frame_counter;
            for (auto& effector : effectors)
                effector->begin_frame();
            if (frame_range_switch && image_window)
                image_window->set_window_title(frame_title(current_frame, frames, parameters.total_frames));
            // Outside a range the movies use the figure's current frame rounded, or 0 when that
            // frame is not valid.
            const int32_t movie_frame =
                frame_range_switch ? int32_t(current_frame)
                : figure->settings.current_frame_is_good ? int32_t(std::lround(figure->settings.current_frame))
                                                          : 0;
            load_movie_frames(*figure, movie_frame);
            prepare_frame();
            // Reported from the request, even when resuming fell back to a fresh start.
            report_rendering_to_script(resume_requested ? rendering_report::resumed : rendering_report::started);
            if (image_window) {
                image_window->redraw_view();
                image_window->reset_pending_updates();
            }
            // A resumed rendering does not call start_clock, which would zero the figure's elapsed
            // time.
            if (!resuming)
                start_clock();
            figure->rendering_active.set();
            for (auto& effector : effectors)
                effector->before_pass();
            // The lock is released for the pass; retake's destructor takes it again even when
            // run_pass throws.
            held.reset();
            {
                struct retake {
                    std::optional<lock_guard>& held;
                    lock_class* lock;
                    ~retake() { held.emplace(lock, "source/Draw", __LINE__); }
                } retaking{held, &lock};
                run_pass();
            }
            // The last second of tiles would otherwise show their workers'
            // colours for as long as the effectors take.
            if (image_window)
                image_window->flush_pending_updates();
            stop_clock();
            // A stopped frame skips the effectors and the backdrop.
            if (!figure->stop_flag.is_set())
                post_process();
            if (keep_final_image) {
                lock_guard image_hold(&figure->image_lock, "source/Draw", __LINE__);
                final_image = figure->rendered_image;
            }
            // After post-processing, so the kept image holds the effectors' and the backdrop's
            // work.
            keep_frame(*this, partial, depth_added, colour_added);
            if (image_window) {
                image_window->redraw_view();
                lock_guard kept_hold(&figure->kept_image_lock, "source/Draw", __LINE__);
                if (const offscreen_class* kept = figure->kept_image.get())
                    image_window->set_view_content_size(
                        {kept->width * setting.image_scale / 16, kept->height * setting.image_scale / 16});
            }
            states = csg_state_list();
            if (figure->stop_flag.is_set())
                break;
            current_frame += frames.step;
        }
    });
    // Takes the lock again if the frame loop was left while it was released, so the end steps
    // below run under it.
    if (!held)
        held.emplace(&lock, "source/Draw", __LINE__);

    // The movies are set back to frame 0 after the rendering.
    run_final([&] { load_movie_frames(*figure, 0); });
    if (frame_range_switch && image_window)
        image_window->set_window_title(saved_title);
    run_final([&] {
        {
            lock_guard tiles(&figure->tile_lock, "source/Draw", __LINE__);
            // Cleared under the tile lock, the same lock under which run set it at the start.
            figure->rendering_active.clear();
        }
        running.store(false, std::memory_order_release);
        update_clock();
        figure->set_modified(false);
        figure->applied_correction = figure->correction;
        switch (setting.method) {
        case method_ray_tracing:
        // The applied correction is marked good for ray tracing, and for scan lines only with
        // textures shown.
        case method_distribution: figure->applied_correction.good = true; break;
        case method_scan_line: figure->applied_correction.good = setting.show_texture != 0; break;
        default: throw zolve_error(414, "source/Draw", __LINE__);
        }
    });
    if (image_window) {
        image_window->reset_pending_updates();
        image_window->stop_busy_light();
    }
    // Restores the flag's state from before the start.
    figure->rendering_flag.set(was_rendering);
    run_final([&] {
        for (auto& effector : effectors)
            effector->end_rendering();
        if (renderer_plugin)
            renderer_plugin->end_rendering();
    });
    if (image_window)
        image_window->redraw_view();
    {
        lock_guard image_hold(&figure->image_lock, "source/Draw", __LINE__);
        // The rendered image goes; final_image still holds the last frame when keep_final_image
        // asked for it.
        figure->rendered_image = nullptr;
    }
    if (figure->stop_flag.is_set()) {
        report_rendering_to_script(rendering_report::stopped);
        // A stopped partial rendering cannot be resumed.
        if (partial) {
            // A stopped partial rendering loses its tiles, so no later request resumes it.
            lock_guard tiles(&figure->tile_lock, "source/Draw", __LINE__);
            figure->tiles.clear();
        }
    }
    if (frame_range_switch)
        sequence_time_changed_hook(
            figure, figure->settings.current_frame_is_good ? figure->settings.current_frame : -1.0f);
    effectors.clear();
    renderer_plugin.reset();
    if (image_window)
        image_window->refresh_toolbar();
    // Puts back the renderer that was running before this one.
    figure->running_renderer.store(outer_renderer, std::memory_order_release);
}
