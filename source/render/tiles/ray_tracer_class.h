#pragma once
// One ray-tracer worker: a thread that claims tiles of the figure's tile list
// (in index order), has the pass's routine fill each tile's samples, and
// writes them into the image. The workers of a pass share the elements, the
// grid and the lights; each traces with its own cache block, ray ids,
// random stream and sample points.

#include <chrono>
#include <cstdint>
#include <exception>

#include "foundation/ktthread_class.h"
#include "foundation/ray_sample.h"
#include "foundation/rectangle.h"
#include "foundation/sample_point_set.h"
#include "render/raytrace/tracer_state.h"
#include "render/tiles/tile_master.h"

class csg_state_list;
class figure_class;
class renderer_class;
class ray_tracer_class;
struct rendering_settings_record;

// The ray work of one tile, called once a tile: fills the 8 x 8 samples
// (rows of 8) of the tile (pass samples moved by the origin) in the pass;
// passes 4 and 5 read the 9 x 9 image samples at its top-left corner.
using tile_sampler = void (*)(ray_tracer_class& tracer, ray_sample* out, const ray_sample* input, int32_t pass,
                              const rectangle& tile, float focal_depth, float size_factor, bool refine);
// What a worker in camera mode does instead of rendering tiles.
using camera_evaluator = void (*)(ray_tracer_class& tracer);

// On cache lines of its own: each worker writes its samples and ray ids here.
class alignas(64) ray_tracer_class : public ktthread_class {
public:
    // Room for deep recursion: reflections and refractions down to cast
    // level 100, shadow rays twice that, through nested grids.
    static constexpr uint32_t stack_size = 16u << 20;
    // How long an idle worker waits for a tile it may start before it
    // renders a busy one again: many tiles' time on a free core (tests on a
    // loaded machine give it longer).
    static inline std::chrono::milliseconds longest_tile_wait{20};

    // A suspended worker; resume starts it, destroying it waits for it.
    ray_tracer_class(renderer_class* renderer, const csg_state_list* states, float focal_depth, float size_factor,
                     bool refine, int32_t thread_index, bool camera_mode, tile_sampler sampler,
                     camera_evaluator evaluator = nullptr);
    ~ray_tracer_class() override;

    void run() override;
    bool is_rendering_thread() override { return true; }
    void resume();
    // Waits for a started worker to end; nothing for one never started.
    void join_started();

    // Claims and renders tiles until none is left (returns), the rendering
    // is over (no_error) or stopped (abort_error).
    void render_tiles();
    // Called by the tile routine before each primary ray: on a tile rendered
    // a second time or claimed once no tile was pending, ends the tile's
    // rendering (its result would be dropped) when another worker has
    // finished it or the pass moved on.
    void check_tile_wanted()
    {
        if (watching_ && renderer_tiles_finished() != finished_seen_)
            check_tile_wanted_slowly();
    }

    renderer_class* renderer;
    figure_class* figure;
    ray_sample samples[tile_side * tile_side];
    // Primary rays are moved by a random point of the disc of this radius.
    float jitter = 0.0f;
    tracer_state tracer;
    sample_point_set points;  // over the unit disc
    bool distribution = false;  // a pixel is being sampled by distribution
    int32_t thread_index;
    const rendering_settings_record* setting;
    float focal_depth;
    float size_factor;
    bool refine;
    const csg_state_list* states;  // the frame's boolean-part states
    bool camera_mode;
    tile_sampler sampler;
    camera_evaluator evaluator;
    // The first failure other than abort_error and no_error, rethrown by the
    // owner after the join.
    std::exception_ptr failure;

private:
    // Under the tile lock: marks the tile done (its samples already written,
    // when it was rendered), unless the pass moved on.
    void finish_tile(int32_t index, int32_t pass, bool sampled);
    uint32_t renderer_tiles_finished() const;
    void check_tile_wanted_slowly();
    // Waits until a tile is marked done after the count seen (or the
    // rendering ends or stops); false after longest_tile_wait without.
    bool wait_for_finished_tile(uint32_t seen);

    bool started_ = false;
    // The tile being rendered, watched when another worker may finish it.
    bool watching_ = false;
    int32_t tile_index_ = -1;
    int32_t tile_pass_ = 0;
    uint32_t finished_seen_ = 0;
};

// Runs the pass's workers (the setting's number of threads) over the tiles
// and waits for them. A worker's failure is rethrown here after every worker
// ended, the unfinished tiles kept; so is abort_error after a stop. Otherwise
// the tile list is emptied.
void start_ray_tracers(renderer_class& renderer, const csg_state_list* states, float focal_depth, float size_factor,
                       tile_sampler sampler);
// Runs one worker of thread index 0 in camera mode to its end, rethrowing
// its failure.
void run_camera_tracer(renderer_class& renderer, const csg_state_list* states, camera_evaluator evaluator);
