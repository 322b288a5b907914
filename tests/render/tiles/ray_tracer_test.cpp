/*
 * Tests the tile ray tracer's worker threads, using test samplers in place of real tracing. Each
 * sampler logs the tiles it is given in the shared tile_log and writes a colour computed from the
 * pixel's coordinates, so the finished image can be checked exactly. The fixture's start sets the
 * region and thread count, creates a black rendered image at the region's corner, marks the
 * rendering active and builds the tile table. run then starts the workers and returns when they
 * end, rethrowing a worker's error or the stop as an exception. The tests cover claim order, full
 * coverage, anti-aliasing waits, per-worker random streams, duplicate rendering, failures, stops,
 * camera mode, jitter and the tile lock.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "foundation/errors.h"
#include "foundation/random16.h"
#include "foundation/ray_sample.h"
#include "platform/offscreen_class.h"
#include "render/renderer_class.h"
#include "render/tiles/ray_tracer_class.h"
#include "support/recorded_tile_display.h"
#include "scene/figure_class.h"

namespace {

// One entry per sampler call: the pass, the tile in that pass's coordinates, and the worker's
// thread index.
struct claimed_tile {
    int32_t pass;
    rectangle tile;
    int32_t thread;
};

// What the test pixel routines see; one test at a time.
struct tile_log {
    std::mutex mutex;
    std::vector<claimed_tile> tiles;
    rectangle region;
    // The throwing tile also needs its pass, left and top to match; it throws error 414, which
    // reaches the test with location "test 1".
    int32_t fail_pass = -1, fail_left = 0, fail_top = 0;  // this tile throws 414
    int32_t stop_after = -1;                              // tiles before the stop flag is set
    int32_t draws = 0;                                    // random draws per tile
    int32_t slow_pass = -1;                               // its tiles take a few milliseconds
    // Atomic because every worker increments it outside the mutex.
    std::atomic<int32_t> rendered{0};
};
// A global because the sampler's signature is fixed; the fixture sets it and clears it.
tile_log* log_in_use = nullptr;

// The colour of an image point: its x in red, its y in green.
ray_sample point_sample(int32_t x, int32_t y)
{
    // Dividing by 255 lets the tests rebuild the exact expected pixel from x and y with the same
    // function.
    ray_sample s;
    s.red = static_cast<float>(x) / 255.0f;
    s.green = static_cast<float>(y) / 255.0f;
    s.alpha = 1.0f;
    return s;
}

// Traces each pass sample at the centre of its block of image pixels, as the
// pass does.
void test_sampler(ray_tracer_class& tracer, ray_sample* out, const ray_sample*, int32_t pass, const rectangle& tile,
                  float, float, bool)
{
    tile_log& log = *log_in_use;
    {
        std::lock_guard<std::mutex> hold(log.mutex);
        // Guarded by the mutex because several workers log at once.
        log.tiles.push_back({pass, tile, tracer.thread_index});
    }
    // The error is thrown before anything is written, so the tile stays unfinished.
    if (pass == log.fail_pass && tile.left == log.fail_left && tile.top == log.fail_top)
        throw zolve_error(414, "test", 1);
    // Spends random draws per tile, so the random test can see which stream they came from.
    for (int32_t i = 0; i < log.draws; ++i)
        random16();
    if (pass == log.slow_pass)
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    // A pass sample covers an h by h block of pixels, and its point is that block's centre,
    // measured from the region's corner. For example, with h 2 and a region at left 5, sample j 1
    // of a tile at left 5 lands at x 5 + 2 + 1 = 8.
    const int32_t h = pass_scale(pass);
    const int32_t left = log.region.left, top = log.region.top;
    for (int32_t i = 0; i < tile.height(); ++i)
        for (int32_t j = 0; j < tile.width(); ++j)
            out[i * tile_side + j] =
                point_sample(left + (tile.left + j - left) * h + h / 2, top + (tile.top + i - top) * h + h / 2);
    // Counts tiles over all workers; the worker that reaches stop_after sets the stop flag.
    if (++log.rendered == log.stop_after)
        tracer.figure->stop_flag.set();
}

// The first worker on a tile waits (a while) for a second to render it too,
// then fills it; the second keeps rendering until it is told to stop.
struct duplicate_log {
    std::mutex mutex;
    std::vector<std::pair<int32_t, rectangle>> claims;
    // duplicates counts second workers on a tile; ran_out counts those that waited the full two
    // seconds without being stopped.
    std::atomic<int32_t> duplicates{0}, ran_out{0};
};
duplicate_log* duplicates_in_use = nullptr;

// Counts earlier claims of the same pass and tile position, compared by left and top.
int32_t claims_of(duplicate_log& log, int32_t pass, const rectangle& tile)
{
    std::lock_guard<std::mutex> hold(log.mutex);
    int32_t n = 0;
    for (const auto& c : log.claims)
        n += c.first == pass && c.second.left == tile.left && c.second.top == tile.top;
    return n;
}

void duplicate_sampler(ray_tracer_class& tracer, ray_sample* out, const ray_sample* input, int32_t pass,
                       const rectangle& tile, float focal_depth, float size_factor, bool refine)
{
    duplicate_log& log = *duplicates_in_use;
    // Decided before this claim is added, so the first worker on a tile sees none.
    const bool second = claims_of(log, pass, tile) > 0;
    {
        std::lock_guard<std::mutex> hold(log.mutex);
        log.claims.push_back({pass, tile});
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // The test expects ran_out to stay 0, so check_tile_wanted must leave this loop before the
    // deadline once the first worker has finished the tile.
    if (second) {
        ++log.duplicates;
        while (std::chrono::steady_clock::now() < deadline) {
            tracer.check_tile_wanted();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ++log.ran_out;
    } else {
        // The first worker holds back until a second worker has claimed the tile, or two seconds
        // pass, so that a duplicate exists before the tile is finished.
        while (claims_of(log, pass, tile) < 2 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    test_sampler(tracer, out, input, pass, tile, focal_depth, size_factor, refine);
}

// Checks that it runs on a rendering thread in camera mode as worker 0, then fails with location
// "test 2".
void failing_evaluator(ray_tracer_class& tracer)
{
    EXPECT_TRUE(current_thread()->is_rendering_thread());
    EXPECT_TRUE(tracer.camera_mode);
    EXPECT_EQ(tracer.thread_index, 0);
    throw zolve_error(414, "test", 2);
}

struct ray_tracer_test : ::testing::Test {
    ray_tracer_test() { log_in_use = &log; }
    ~ray_tracer_test() override { log_in_use = nullptr; }

    // The rendered image of the region, black, and the tiles of a new rendering.
    void start(const rectangle& region, int32_t threads)
    {
        renderer.setting.number_of_threads = threads;
        renderer.region = region;
        renderer.rendered_region = region;
        log.region = region;
        figure.rendered_image = new offscreen_class(region.width(), region.height());
        figure.rendered_image->set_origin({region.left, region.top});
        // Workers of a rendering without this flag claim nothing, as the finished-rendering test
        // shows.
        figure.rendering_active.set();
        start_tiles(renderer, region.left, region.top);
    }
    void run() { start_ray_tracers(renderer, nullptr, 0.0f, 0.0f, test_sampler); }

    figure_class figure;
    renderer_class renderer{&figure};
    tile_log log;
};

}  // namespace

TEST_F(ray_tracer_test, one_worker_claims_the_tiles_of_every_pass_in_index_order)
{
    start({0, 0, 640, 480}, 1);
    run();
    const int32_t passes[] = {3, 2, 1, 0};
    size_t next = 0;
    for (int32_t pass : passes) {
        const point size = pass_size(pass, renderer.region);
        // Tiles are 8 pixels square, rounded up per row and per column; pass 0 of 640 by 480 gives
        // 80 by 60.
        const int32_t per_row = (size.x + 7) / 8, count = per_row * ((size.y + 7) / 8);
        if (pass == 3) {
            EXPECT_EQ(count, 9);
        }
        if (pass == 0) {
            EXPECT_EQ(count, 80 * 60);
        }
        for (int32_t index = 0; index < count; ++index, ++next) {
            ASSERT_LT(next, log.tiles.size());
            EXPECT_EQ(log.tiles[next].pass, pass);
            EXPECT_EQ(log.tiles[next].tile.left, index % per_row * 8);
            ASSERT_EQ(log.tiles[next].tile.top, index / per_row * 8) << "pass " << pass << " tile " << index;
        }
    }
    // No claims beyond the four passes, and a finished rendering empties the tiles and clears the
    // active flag.
    EXPECT_EQ(next, log.tiles.size());
    EXPECT_TRUE(figure.tiles.empty());
    EXPECT_FALSE(figure.rendering_active.is_set());
}

TEST_F(ray_tracer_test, workers_together_leave_every_pixel_as_traced_and_show_each_tile_once)
{
    recorded_tile_display display;
    renderer.tile_display = &display;
    start({5, 3, 105, 73}, 4);
    run();
    const offscreen_class& image = *figure.rendered_image;
    for (int32_t y = 3; y < 73; ++y)
        for (int32_t x = 5; x < 105; ++x) {
            const ray_sample s = point_sample(x, y);
            ASSERT_EQ(image.get_pixel(x, y),
                      make_pixel(0, color_channel_byte(s.green), color_channel_byte(s.red), 255))
                << x << ", " << y;
        }
    size_t written = 0;
    for (const recorded_tile_display::entry& e : display.entries)
        written += e.written;
    // Each tile was written exactly once.
    EXPECT_EQ(written, 135u);  // 1 + 2 + 5 x 3 + 13 x 9 tiles
    EXPECT_GE(display.entries.size() - written, written);
    EXPECT_TRUE(figure.tiles.empty());
}

TEST_F(ray_tracer_test, antialiasing_workers_wait_for_the_tiles_before_theirs_instead_of_rendering_them_twice)
{
    renderer.setting.method = 0;
    renderer.setting.antialiasing = true;
    log.slow_pass = 4;
    // A loaded machine may hold a slow tile past the usual wait.
    const auto usual_wait = ray_tracer_class::longest_tile_wait;
    // Raised for this run and restored once run returns.
    ray_tracer_class::longest_tile_wait = std::chrono::seconds(10);
    start({0, 0, 41, 17}, 3);  // 5 x 2 tiles in the anti-aliasing pass
    run();
    ray_tracer_class::longest_tile_wait = usual_wait;
    std::vector<int32_t> claims(10, 0);
    for (const claimed_tile& c : log.tiles)
        if (c.pass == 4)
            ++claims[size_t(c.tile.top / 8 * 5 + c.tile.left / 8)];
    // The last tile, once nothing is pending, may be rendered again.
    for (size_t i = 0; i + 1 < claims.size(); ++i)
        EXPECT_EQ(claims[i], 1) << "tile " << i;
    EXPECT_GE(claims.back(), 1);
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 40; ++x) {
            const ray_sample s = point_sample(x, y);
            ASSERT_EQ(figure.rendered_image->get_pixel(x, y),
                      make_pixel(0, color_channel_byte(s.green), color_channel_byte(s.red), 255))
                << x << ", " << y;
        }
    EXPECT_TRUE(figure.tiles.empty());
    EXPECT_FALSE(figure.rendering_active.is_set());
}

TEST_F(ray_tracer_test, each_worker_draws_from_its_own_stream_seeded_by_two_shared_draws)
{
    reset_random16();
    log.draws = 50;
    start({0, 0, 64, 64}, 3);
    run();
    // The shared stream advanced by exactly six draws, two for each of the three workers.
    const uint16_t shared_after = random16();
    reset_random16();
    for (int32_t i = 0; i < 3 * 2; ++i)
        random16();
    // The tiles drew 50 each, none of them from the shared stream.
    EXPECT_EQ(shared_after, random16());
    EXPECT_GT(log.tiles.size(), 3u);
    // Leaves a fresh shared stream for later tests.
    reset_random16();
}

TEST_F(ray_tracer_test, a_worker_rendering_a_tile_again_stops_once_the_other_has_finished_it)
{
    duplicate_log duplicates;
    duplicates_in_use = &duplicates;
    start({0, 0, 8, 8}, 2);  // one tile in each of passes 2, 1 and 0
    start_ray_tracers(renderer, nullptr, 0.0f, 0.0f, duplicate_sampler);
    duplicates_in_use = nullptr;
    // At least one tile had a second worker, and none of them waited until the deadline.
    EXPECT_GE(duplicates.duplicates.load(), 1);
    EXPECT_EQ(duplicates.ran_out.load(), 0);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x) {
            const ray_sample s = point_sample(x, y);
            ASSERT_EQ(figure.rendered_image->get_pixel(x, y),
                      make_pixel(0, color_channel_byte(s.green), color_channel_byte(s.red), 255));
        }
    EXPECT_TRUE(figure.tiles.empty());
}

TEST_F(ray_tracer_test, a_failing_worker_makes_the_pass_report_it_and_keeps_the_unfinished_tiles)
{
    log.fail_pass = 0;
    // 64 by 16 gives 8 by 2 tiles in pass 0, so left 40 is index 5.
    log.fail_left = 40;  // tile 5 of pass 0
    log.fail_top = 0;
    start({0, 0, 64, 16}, 2);
    try {
        run();
        ADD_FAILURE() << "no error";
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, 414);
        EXPECT_STREQ(error.location, "test 1");
    }
    EXPECT_EQ(figure.resume.pass, 0);
    ASSERT_EQ(figure.tiles.size(), 16);
    EXPECT_EQ(figure.tiles[5], tile_busy);  // every worker that took it failed
    for (int32_t i = 0; i < 16; ++i) {
        if (i != 5) {
            EXPECT_EQ(figure.tiles[i], tile_done) << i;
        }
    }
    // Unlike a finished rendering, a failed one stays active and keeps its tiles.
    EXPECT_TRUE(figure.rendering_active.is_set());
}

TEST_F(ray_tracer_test, a_stop_ends_the_workers_between_tiles_and_keeps_the_tiles_for_a_resume)
{
    log.stop_after = 3;
    start({0, 0, 640, 480}, 2);
    EXPECT_THROW(run(), abort_error);
    // The stop came during the first pass, which has 9 tiles; at least the 3 that were counted are
    // done, but not all of them.
    EXPECT_EQ(figure.resume.pass, 3);
    ASSERT_EQ(figure.tiles.size(), 9);
    int32_t done = 0;
    for (int32_t i = 0; i < 9; ++i)
        done += figure.tiles[i] == tile_done;
    EXPECT_GE(done, 3);
    EXPECT_LT(done, 9);
}

TEST_F(ray_tracer_test, workers_of_a_finished_rendering_end_quietly)
{
    start({0, 0, 64, 64}, 2);
    figure.rendering_active.clear();
    EXPECT_NO_THROW(run());
    EXPECT_TRUE(log.tiles.empty());
    EXPECT_TRUE(figure.tiles.empty());
}

TEST_F(ray_tracer_test, a_camera_mode_worker_runs_the_evaluator_on_a_rendering_thread_and_reports_its_failure)
{
    try {
        run_camera_tracer(renderer, nullptr, failing_evaluator);
        ADD_FAILURE() << "no error";
    } catch (const zolve_error& error) {
        EXPECT_STREQ(error.location, "test 2");
    }
    // The evaluator ran in place of tile sampling, so no tile was logged.
    EXPECT_TRUE(log.tiles.empty());
}

TEST_F(ray_tracer_test, primary_rays_jitter_only_in_oversampled_antialiased_ray_tracing)
{
    struct row {
        int32_t method;
        bool antialiasing;
        int32_t over_sampling;
        float jitter;
    };
    // Jitter is nonzero only for method 0 with anti-aliasing and over-sampling above 1: 0.175 at 2
    // and half of that, 0.0875, at 4.
    const row rows[] = {{0, true, 2, 0.175f}, {0, true, 4, 0.0875f}, {0, true, 1, 0.0f},
                        {0, false, 4, 0.0f},  {1, true, 4, 0.0f}};
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.method << " " << r.antialiasing << " " << r.over_sampling);
        renderer.setting.method = r.method;
        renderer.setting.antialiasing = r.antialiasing;
        renderer.setting.over_sampling = r.over_sampling;
        // Only constructed; the 1 passed here becomes the thread index.
        ray_tracer_class worker(&renderer, nullptr, 0.0f, 0.0f, true, 1, false, test_sampler);  // never started
        EXPECT_FLOAT_EQ(worker.jitter, r.jitter);
        EXPECT_EQ(worker.tracer.thread_index, 1);
        EXPECT_TRUE(worker.points.ellipse);
        EXPECT_EQ(worker.points.x0, -1.0f);
        EXPECT_EQ(worker.points.y1, 1.0f);
    }
}

namespace {

// Looks, from a thread of its own, whether the tile lock is free while a
// tile's samples are shown; can be made to fail on its first update.
struct probing_display : tile_display_sink {
    explicit probing_display(figure_class& figure_) : figure(figure_) {}

    void tile_started(const rectangle&, const rgb&) override {}
    void update(const rectangle&) override
    {
        // exchange makes sure only the first update throws, even when workers race.
        if (fail_first && !failed.exchange(true))
            throw zolve_error(414, "test", 3);
        bool free = false;
        // Probed from another thread because a Windows critical section lets its owning thread
        // enter it again, so a try from the same thread would succeed even while the lock is held.
        std::thread probe([&] {
            free = TryEnterCriticalSection(&figure.tile_lock.section);
            if (free)
                LeaveCriticalSection(&figure.tile_lock.section);
        });
        probe.join();
        (free ? updates_with_lock_free : updates_with_lock_held)++;
    }

    figure_class& figure;
    bool fail_first = false;
    std::atomic<bool> failed{false};
    std::atomic<int32_t> updates_with_lock_free{0}, updates_with_lock_held{0};
};

}  // namespace

TEST_F(ray_tracer_test, a_tiles_samples_are_written_and_shown_without_the_tile_lock)
{
    probing_display display(figure);
    renderer.tile_display = &display;
    start({0, 0, 64, 48}, 1);  // one worker: nobody else takes the lock
    run();
    EXPECT_GT(display.updates_with_lock_free.load(), 0);
    EXPECT_EQ(display.updates_with_lock_held.load(), 0);
    EXPECT_TRUE(figure.tiles.empty());
}

TEST_F(ray_tracer_test, a_worker_failing_while_it_writes_a_tile_leaves_it_to_the_other)
{
    probing_display display(figure);
    display.fail_first = true;
    renderer.tile_display = &display;
    // The stop flag must stay clear, which shows the dropped tile was finished within that limit.
    log.stop_after = 1000;  // ends the test should the tile be dropped over and over
    start({0, 0, 64, 64}, 2);
    try {
        run();
        ADD_FAILURE() << "no error";
    } catch (const zolve_error& error) {
        EXPECT_STREQ(error.location, "test 3");
    }
    EXPECT_FALSE(figure.stop_flag.is_set());
    // Every pixel is right, so the other worker wrote the tile that failed.
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x) {
            const ray_sample s = point_sample(x, y);
            ASSERT_EQ(figure.rendered_image->get_pixel(x, y),
                      make_pixel(0, color_channel_byte(s.green), color_channel_byte(s.red), 255))
                << x << ", " << y;
        }
}
