#pragma once
// One rendering of a figure as the passes, the light list and the element
// conversion read it: the figure, a copy of its current rendering setting,
// the light list, the eye, the render context, the scene box and the root of
// the acceleration grid, with the progress check every pass calls.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "foundation/bounding_box.h"
#include "foundation/ktthread_class.h"
#include "foundation/list_template.h"
#include "foundation/lock_class.h"
#include "foundation/mat4.h"
#include "foundation/point.h"
#include "foundation/rectangle.h"
#include "foundation/shared_pointer_template.h"
#include "foundation/vec3.h"
#include "render/render_context.h"
#include "render/rendering_light_class.h"
#include "scene/animation_settings_record.h"
#include "scene/csg_state_list.h"
#include "scene/rendering_settings_record.h"

class camera_class;
struct ray_counts;
class figure_class;
class offscreen_class;
class raytracing_grid_class;
class rendering_effector_plugin;
class rendering_renderer_plugin;
class rendering_window_notice;
class tile_display_sink;

// The frames a rendering renders: first to last at the step.
struct frame_range {
    float first = 0.0f;
    float last = 0.0f;
    float step = 1.0f;
};

class renderer_class : public ktthread_class {
public:
    // Poll interval of tick and the least time between two checks.
    static constexpr int32_t tick_interval = 100;

    // How the rendering runs: its own self-deleting thread (the program's),
    // a thread the owner joins and deletes, or the caller's thread (run_here).
    enum thread_kind { own_thread, joinable_thread, calling_thread };

    // Copies the figure's current rendering setting; runs on the calling thread.
    explicit renderer_class(figure_class* figure);
    // A rendering of the area (empty: the whole image) with the parameter
    // record's frames, its thread suspended until resume.
    renderer_class(figure_class* figure, const rectangle& area, bool resume_requested, bool render_all,
                   const animation_settings_record& parameters, bool quiet, thread_kind kind = own_thread);
    renderer_class(const renderer_class&) = delete;
    renderer_class& operator=(const renderer_class&) = delete;
    ~renderer_class() override;

    // The rendering: set-up, every frame, and the end, which always runs.
    // Failures are reported, never thrown.
    void run() override;
    int poll_interval() override { return tick(); }
    bool is_rendering_thread() override { return true; }
    // The frames of the parameter record: one frame 0 without the range
    // switch; a step of 0 or less is 1.
    static frame_range frames_of(const animation_settings_record& parameters, bool range);

    // At most every 100 ms: watches the abort key; answers the interval.
    int32_t tick();
    // Runs tick; abort_error once the figure is told to stop, no_error when
    // a ray-tracing rendering has no more tiles to hand out.
    void check();
    // check when more than 100 ms have passed since the last one, or the
    // clock went back.
    void check_when_due();
    // The setting's number of ray-tracer threads within 1..8.
    int32_t thread_count() const;

    // Frame steps of a rendering that is not resumed, on the renderer's
    // thread. Sizes the image (one more column and row for anti-aliased ray
    // tracing), updates the correction's derived values, cuts the region
    // (414 when empty; copied to rendered_region) and gives the figure a new
    // image for it (943 for a whole ray-traced image 4002 or more wide); the
    // kept image goes with a whole-image rendering.
    void prepare_image();
    // Per frame: counts the frame, builds the boolean-part states, sets the
    // shapes' render flags (only the selection unless render_all), takes the
    // camera and computes the matrices, the viewing axis and the eye.
    void prepare_frame();
    // The frame's pass by the setting's method, with the tiles handed out
    // (the rendering-active flag set): the light list, then the ray-tracing
    // pass on the workers or the scan-line pass; another method is 414. A
    // stop or the end of the tiles ends it quietly. The rays traced, by kind
    // (none for scan lines).
    ray_counts run_pass();

    // Per frame: each joint part's rendering pose, the motion at the frame
    // in a frame range, else its editing pose.
    void pose_parts();
    // The setting's renderer plug-in and effectors, opened and begun (an
    // effector may add the image's depth or real-colour buffer).
    void open_plugins();
    // After a pass that was not stopped: the effectors, then the backdrop
    // picture centred over the image.
    void post_process();

    // The scan-line method's pass over one frame: converts the shapes into
    // screen polygons and sweeps the region; with smooth shading and
    // anti-aliasing a doubled run follows. Throws on failure or abort.
    void scanline_pass(const csg_state_list& frame_states, const mat4& frame_camera, const mat4& frame_projection);

    // The elapsed-time clock (the figure's elapsed time): adds the time since
    // the clock's start when more than 500 ms have passed since the last update.
    void update_clock();
    // Starts the clock again from now, for a rendering that resumes.
    void restart_clock();
    // The figure's elapsed time from 0.
    void start_clock();
    void stop_clock();

    // Fields.
    figure_class* figure;
    rendering_settings_record setting;
    bool resume_requested = false;
    bool quiet = false;  // started by a plug-in: no status messages in the image window
    // The caller's animation settings (interlace cleared) and whether its
    // frame range is rendered (documents do not store the switch).
    animation_settings_record parameters;
    bool frame_range_switch = false;
    std::atomic<bool> running{true};  // cleared when the rendering ends
    lock_class lock{true};             // held by run except during the pass
    uint32_t start_time = 0;
    // Where run adds the rays of its passes; none counts nothing.
    ray_counts* rays_traced = nullptr;
    list_template<rendering_light_class> lights;
    bool any_shadow_map = false;  // some light takes its shadows from a map
    bool any_ray_shadow = false;  // some light does not
    // The eye in the world (w = 1), or the viewing direction of a parallel
    // camera (w = 0).
    double eye[4] = {0.0, 0.0, 0.0, 1.0};
    render_context context;
    bounding_box scene_box;
    raytracing_grid_class* grid_root = nullptr;  // one reference; built by the pass
    bool post_processing = false;
    // The plug-ins of the rendering, in the setting's order.
    std::unique_ptr<rendering_renderer_plugin> renderer_plugin;
    std::vector<std::unique_ptr<rendering_effector_plugin>> effectors;
    bool effectors_want_ray_tracing = false;  // a scan-line rendering traces first
    bool depth_added = false;                  // by an effector: not kept with a cropped copy
    bool colour_added = false;
    // With keep_final_image the last frame's rendered image, which the end
    // drops, is kept here.
    bool keep_final_image = false;
    shared_pointer_template<offscreen_class> final_image;
    uint32_t last_tick_time = 0;
    uint32_t last_check_time = 0;
    bool resuming = false;  // continues the figure's stopped rendering
    // The rendered region of the image in pixels, and the copy the passes and
    // the tile display read.
    rectangle region;
    rectangle rendered_region;
    // Where the workers show their tiles; none draws nothing.
    tile_display_sink* tile_display = nullptr;
    // The figure's image window, noted at the start; none shows nothing.
    rendering_window_notice* image_window = nullptr;
    // No tile before it is pending (the tile master's scan start). Written
    // at every claim, so it has a cache line of its own: the workers read the
    // fields around it for every ray.
    alignas(64) int32_t first_pending_tile = 0;
    // In the anti-aliasing pass the done tiles of every row are its first
    // ones (the tile master then finds a row's front by halving). A resumed
    // table need not be so.
    bool tile_rows_in_order = true;
    // Tiles marked done so far (under the tile lock). A worker on a tile
    // that another may render too watches it between rays, to stop when the
    // other has finished that tile.
    std::atomic<uint32_t> tiles_finished{0};
    // A worker that finds no tile it may start while tiles are still pending
    // (the anti-aliasing pass's order) waits here for the next finished tile
    // instead of rendering a busy one a second time.
    std::mutex tile_wait_mutex;
    std::condition_variable tile_finished_signal;
    int32_t tile_waiters = 0;  // under tile_wait_mutex
    // Passes set and resumes of this rendering, counted under the tile lock
    // from 1: the round a tile was claimed in.
    uint32_t tile_round = 1;
    // For each tile index, the latest round in which a worker took the
    // writing of that tile's samples: the first to finish a tile writes it
    // outside the tile lock, a later one drops its result. Sized before the
    // workers start, never while they run.
    std::unique_ptr<std::atomic<uint32_t>[]> tile_writes;
    int32_t tile_write_count = 0;

    // The area asked for in image pixels; empty for the whole image.
    alignas(64) rectangle area;
    bool render_all = true;  // else only the selection and its descendants
    bool extra_border = false;
    point image_size;  // the image buffer's, the extra border included
    float current_frame = 0.0f;
    csg_state_list states;  // the frame's boolean-part states
    std::unique_ptr<camera_class> camera;  // the frame's copy
    // Matrices of the frame (row vectors): world to camera, camera to the
    // region's device square, device to pixels and their products.
    mat4 camera_matrix;
    mat4 projection;
    mat4 device_to_pixel;
    mat4 world_to_device;
    mat4 world_to_pixel;
    mat4 pixel_to_world;
    float pixel_footprint = 0.0f;  // 0 for a parallel projection and a panorama
    vec3 view_direction;           // the camera's axis in the world, unit length
    bool doubled_pass = false;     // the scan-line anti-aliasing run is on
    int64_t doubled_samples_computed = 0;  // by the scan-line doubled runs (for measuring)
    int64_t clock_start = -1;      // tick count; -1 while the clock is stopped
    uint32_t last_clock_update = 0;
};

// The source picture centred over the frame (in the destination's pixel
// addressing) and copied, pixel by pixel, into the destination where it
// overlaps the destination's pixels.
void copy_image_centered(offscreen_class& destination, const rectangle& frame, const offscreen_class& source);
