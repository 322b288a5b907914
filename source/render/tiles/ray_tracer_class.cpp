#include "render/tiles/ray_tracer_class.h"

#include <memory>
#include <vector>

#include "foundation/errors.h"
#include "foundation/lock_guard.h"
#include "foundation/random16.h"
#include "render/raytrace/raytracing_element_store.h"
#include "render/renderer_class.h"
#include "render/tiles/brief_lock_hold.h"
#include "scene/figure_class.h"

ray_tracer_class::ray_tracer_class(renderer_class* renderer_, const csg_state_list* states_, float focal_depth_,
                                   float size_factor_, bool refine_, int32_t thread_index_, bool camera_mode_,
                                   tile_sampler sampler_, camera_evaluator evaluator_)
    : ktthread_class("ray_tracer", 0, true, stack_size),
      renderer(renderer_),
      figure(renderer_->figure),
      thread_index(thread_index_),
      setting(&renderer_->setting),
      focal_depth(focal_depth_),
      size_factor(size_factor_),
      refine(refine_),
      states(states_),
      camera_mode(camera_mode_),
      sampler(sampler_),
      evaluator(evaluator_)
{
    const rendering_settings_record& s = renderer->setting;
    if (s.method == 0 && s.antialiasing && s.over_sampling > 1)
        jitter = 0.35f / static_cast<float>(s.over_sampling);
    points.ellipse = true;
    points.x0 = -1.0f;
    points.y0 = -1.0f;
    points.x1 = 1.0f;
    points.y1 = 1.0f;
    if (const raytracing_element_store* elements = renderer->context.elements)
        tracer = elements->tracer(thread_index);
    else
        tracer.thread_index = thread_index;
}

ray_tracer_class::~ray_tracer_class()
{
    join_started();
}

void ray_tracer_class::join_started()
{
    if (started_)
        join();
    started_ = false;
}

void ray_tracer_class::resume()
{
    started_ = true;
    ktthread_class::resume();
}

void ray_tracer_class::run()
{
    // The worker's own stream: shared draws would serialise the workers.
    thread_random_stream random_stream;
    try {
        if (camera_mode) {
            if (evaluator)
                evaluator(*this);
        } else {
            render_tiles();
        }
    } catch (const abort_error&) {
    } catch (const no_error&) {
    } catch (...) {
        // Kept for the owner: dropped, it would let a pass in which every
        // worker failed count as finished.
        failure = std::current_exception();
    }
}

namespace {

// Ends the rendering of a tile another worker has finished.
struct tile_not_wanted {};

}  // namespace

void ray_tracer_class::render_tiles()
{
    ray_sample input[(tile_side + 1) * (tile_side + 1)];
    lock_class* tile_lock = &figure->tile_lock;
    const rectangle& region = renderer->rendered_region;
    // The tile rendered last is marked done in the same hold of the tile
    // lock that claims the next: one hold a tile, where the lock is busiest.
    // Its samples were written before, outside the lock.
    int32_t finished = -1;
    bool sampled = false;
    bool waited_in_vain = false;
    rectangle tile;
    for (;;) {
        int32_t index, pass;
        uint32_t round;
        bool wait = false;
        {
            brief_lock_hold hold(tile_lock);
            if (finished >= 0)
                finish_tile(finished, tile_pass_, sampled);
            if (figure->stop_flag.is_set())
                throw abort_error();
            if (!figure->rendering_active.is_set())
                throw no_error();
            bool again = false;
            index = claim_tile(*renderer, tile, nullptr, &again);
            pass = figure->resume.pass;
            round = renderer->tile_round;
            const bool pending = any_tile_pending(*renderer);
            // Tiles still pending but none startable yet (the anti-aliasing
            // pass waits for the tiles on the left and above): the next
            // finished tile frees one, so wait for it rather than render a
            // busy tile twice; only a tile that holds everything up for long
            // (its worker ended, or is not getting a core) is rendered again.
            // A written tile is only waiting for its done mark: wait for it too.
            wait = again && (pending || tile_written(*renderer, index)) && !waited_in_vain;
            // A tile rendered again, or any tile once none is pending, may be
            // finished by another worker first.
            watching_ = index >= 0 && (again || !pending);
            finished_seen_ = renderer_tiles_finished();
        }
        if (wait) {
            waited_in_vain = !wait_for_finished_tile(finished_seen_);
            finished = -1;
            continue;
        }
        waited_in_vain = false;
        if (index < 0)
            return;
        finished = index;
        tile_index_ = index;
        tile_pass_ = pass;
        sampled = !tile.intersection(region).is_empty();
        if (!sampled)
            continue;
        // Outside the tile lock, which every worker waits for.
        if (tile_reads_input(pass))
            read_tile_input(*renderer, tile, input);
        show_tile(*renderer, pass, region.left, region.top, tile, 0, nullptr, thread_index);
        try {
            sampler(*this, samples, input, pass, tile, focal_depth, size_factor, refine);
        } catch (const tile_not_wanted&) {
            finished = -1;
            continue;
        }
        // Written before the tile is marked done: the tiles that read it in
        // the anti-aliasing pass wait for that mark.
        if (!take_tile_write(*renderer, index, round)) {
            finished = -1;  // another worker wrote it first and marks it done
            continue;
        }
        try {
            show_tile(*renderer, pass, region.left, region.top, tile, 0, samples, thread_index);
        } catch (...) {
            // Kept, the mark would have the others render the busy tile again
            // and drop it, for ever.
            give_back_tile_write(*renderer, index, round);
            throw;
        }
    }
}

void ray_tracer_class::finish_tile(int32_t index, int32_t pass, bool sampled)
{
    if (figure->resume.pass != pass || index >= figure->tiles.size())
        return;  // the pass moved on
    int32_t& state = figure->tiles.unchecked(index);
    // A written tile stays busy until this mark: no other worker marks it.
    if (sampled && state != tile_busy)
        return;
    state = tile_done;
    // Only written under the tile lock: no read-modify-write needed (wraps).
    renderer->tiles_finished.store(renderer_tiles_finished() + 1, std::memory_order_relaxed);
    std::lock_guard<std::mutex> hold(renderer->tile_wait_mutex);
    if (renderer->tile_waiters > 0)
        renderer->tile_finished_signal.notify_all();
}

bool ray_tracer_class::wait_for_finished_tile(uint32_t seen)
{
    std::unique_lock<std::mutex> hold(renderer->tile_wait_mutex);
    ++renderer->tile_waiters;
    const bool finished = renderer->tile_finished_signal.wait_for(hold, longest_tile_wait, [&] {
        return renderer_tiles_finished() != seen || figure->stop_flag.is_set() ||
               !figure->rendering_active.is_set();
    });
    --renderer->tile_waiters;
    return finished;
}

uint32_t ray_tracer_class::renderer_tiles_finished() const
{
    return renderer->tiles_finished.load(std::memory_order_relaxed);
}

void ray_tracer_class::check_tile_wanted_slowly()
{
    bool wanted;
    {
        brief_lock_hold hold(&figure->tile_lock);
        finished_seen_ = renderer_tiles_finished();
        wanted = figure->resume.pass == tile_pass_ && tile_index_ < figure->tiles.size() &&
                 figure->tiles.unchecked(tile_index_) == tile_busy;
    }
    if (!wanted)
        throw tile_not_wanted();
}

namespace {

using worker_list = std::vector<std::unique_ptr<ray_tracer_class>>;

// Waits for the workers, last made first, and gives the failure of the
// first one that failed (in thread order), if any.
std::exception_ptr join_workers(worker_list& workers)
{
    std::exception_ptr first;
    for (size_t j = workers.size(); j-- > 0;) {
        workers[j]->join_started();
        if (workers[j]->failure)
            first = workers[j]->failure;
        workers[j].reset();
    }
    workers.clear();
    return first;
}

}  // namespace

void start_ray_tracers(renderer_class& renderer, const csg_state_list* states, float focal_depth, float size_factor,
                       tile_sampler sampler)
{
    worker_list workers;
    std::exception_ptr failure;
    try {
        prepare_tile_writes(renderer);
        const int32_t count = renderer.thread_count();
        workers.reserve(static_cast<size_t>(count));
        for (int32_t j = 0; j < count; ++j) {
            workers.push_back(std::make_unique<ray_tracer_class>(&renderer, states, focal_depth, size_factor, true,
                                                                 j, false, sampler));
            workers.back()->resume();
        }
    } catch (...) {
        // The workers already running still finish the tiles.
        failure = std::current_exception();
    }
    if (std::exception_ptr worker_failure = join_workers(workers); !failure)
        failure = worker_failure;
    figure_class& figure = *renderer.figure;
    if (failure)
        std::rethrow_exception(failure);  // the unfinished tiles stay for a resume
    if (figure.stop_flag.is_set())
        throw abort_error();
    lock_guard hold(&figure.tile_lock, "source/Draw", __LINE__);
    figure.tiles.clear();
}

void run_camera_tracer(renderer_class& renderer, const csg_state_list* states, camera_evaluator evaluator)
{
    worker_list workers;
    workers.push_back(std::make_unique<ray_tracer_class>(&renderer, states, 0.0f, 0.0f, false, 0, true, nullptr,
                                                         evaluator));
    workers.back()->resume();
    if (std::exception_ptr failure = join_workers(workers))
        std::rethrow_exception(failure);
}
