/*
 * Checks the tile scheduler of a rendering: `start_tiles` picks the first pass and its tile table
 * from the region, and `set_pass` rebuilds the table for a given pass and origin. `claim_tile`
 * hands out tile indices and returns -1 once the last pass is finished. `show_tile` paints a
 * worker colour or writes samples into the rendered image, and
 * `take_tile_write`/`give_back_tile_write` decide who writes a tile in each round. One fixture
 * figure and renderer carry all state between calls, and `start` must run before any claim. Tests
 * play the workers by writing `tile_done` into `figure.tiles` directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/errors.h"

#include "foundation/ray_sample.h"
#include "platform/offscreen_class.h"
#include "render/renderer_class.h"
#include "support/recorded_tile_display.h"
#include "render/tiles/tile_master.h"
#include "scene/figure_class.h"

namespace {

// Error 414 thrown in the named file (the line is the thrower's own).
void expect_internal_error(const char* file, const std::function<void()>& call)
{
    // Only a `zolve_error` is caught: reaching `ADD_FAILURE` means the call returned normally, and
    // any other exception escapes the test.
    try {
        call();
        ADD_FAILURE() << "no error";
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, 414);
        // `rfind(prefix, 0) == 0` is a starts-with test, so the location must begin with the given
        // text followed by a space, whatever follows.
        EXPECT_EQ(std::string(error.location).rfind(std::string(file) + " ", 0), 0u) << error.location;
    }
}

// A test may call `start` several times; each call resets the region and restarts the tile table
// on the same figure and renderer.
struct tile_master_test : ::testing::Test {
    // A renderer over the region with the figure's rendering under way.
    renderer_class& start(const rectangle& region)
    {
        // Both the region and the rendered region are set, and `rendering_active` is raised before
        // `start_tiles`, because later tests expect the final claim to clear it.
        renderer.region = region;
        renderer.rendered_region = region;
        figure.rendering_active.set();
        start_tiles(renderer, region.left, region.top);
        return renderer;
    }

    // Drops the claimed rectangle and keeps only the index, -1 when nothing is left to hand out.
    int32_t claim()
    {
        rectangle tile;
        return claim_tile(renderer, tile, input);
    }

    figure_class figure;
    renderer_class renderer{&figure};
    ray_sample input[81];
};

}  // namespace

// Going by the rows, the smaller side picks the pass: 14 keeps pass 3, 13 or 5 gives pass 2, 4 or
// 2 gives pass 1, and 1 gives pass 0. Tiles cover 8 x 8 pass samples, so 24 x 18 samples make 3 x
// 3 = 9 tiles and 1 x 50 makes 1 x 7.
TEST_F(tile_master_test, the_first_pass_is_the_coarsest_the_region_has_room_for)
{
    struct row {
        int32_t width, height, pass, pass_width, pass_height, tiles;
    };
    const row rows[] = {
        {640, 480, 3, 24, 18, 9},  // 3 x 3 tiles
        {14, 14, 3, 1, 1, 1},      {13, 100, 2, 1, 11, 2}, {100, 13, 2, 11, 1, 2},
        {5, 5, 2, 1, 1, 1},        {4, 40, 1, 1, 13, 2},  {2, 2, 1, 1, 1, 1},
        {1, 50, 0, 1, 50, 7},      {50, 1, 0, 50, 1, 7},  {8, 8, 2, 1, 1, 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.width << " x " << r.height);
        // The region is offset by (10, 20) to show that the pass origin comes from the region's
        // left and top.
        start({10, 20, 10 + r.width, 20 + r.height});
        EXPECT_EQ(figure.resume.pass, r.pass);
        EXPECT_EQ(figure.resume.width, r.pass_width);
        EXPECT_EQ(figure.resume.height, r.pass_height);
        EXPECT_EQ(figure.resume.origin_x, 10);
        EXPECT_EQ(figure.resume.origin_y, 20);
        EXPECT_EQ(figure.tiles.size(), r.tiles);
    }
}

TEST_F(tile_master_test, pass_zero_of_640_by_480_has_80_by_60_tiles_and_edge_tiles_are_cut)
{
    start({0, 0, 640, 480});
    // -1, -1 gives no new origin; at pass 0, 640 x 480 pixels in 8 x 8 tiles make 80 x 60.
    set_pass(renderer, 0, -1, -1);
    EXPECT_EQ(figure.tiles.size(), 80 * 60);

    // From origin (5, 7), 20 columns split 8, 8, 4 and 10 rows split 8, 2, with indices in row
    // order, three to a row, so index 3 starts the second row at y 15.
    start({0, 0, 20, 10});
    set_pass(renderer, 0, 5, 7);  // a new origin
    rectangle tile;
    int32_t indices[4];
    rectangle tiles[4];
    for (int32_t i = 0; i < 4; ++i) {
        indices[i] = claim_tile(renderer, tile, input);
        tiles[i] = tile;
    }
    EXPECT_EQ(indices[0], 0);
    EXPECT_EQ(tiles[0], (rectangle{5, 7, 13, 15}));
    EXPECT_EQ(tiles[2], (rectangle{21, 7, 25, 15}));  // 20 wide: the third tile has 4 columns
    EXPECT_EQ(tiles[3], (rectangle{5, 15, 13, 17}));  // 10 high: the second row has 2
}

// Valid passes are 0 to 5. `pass_scale` is 1, 3, 9 and 27 for passes 0 to 3 (see the 640 x 480, 24
// x 24 and 200 x 100 cases), and pass 4 goes back to 1.
TEST_F(tile_master_test, pass_numbers_outside_0_to_5_are_internal_errors)
{
    start({0, 0, 64, 64});
    expect_internal_error("source/Drawmstr", [&] { set_pass(renderer, 6, 0, 0); });
    expect_internal_error("source/Drawmstr", [&] { set_pass(renderer, -1, 0, 0); });
    expect_internal_error("source/image_", [&] { show_tile(renderer, 6, 0, 0, {0, 0, 8, 8}, 0, nullptr, 0); });
    EXPECT_EQ(pass_scale(3), 27);
    EXPECT_EQ(pass_scale(4), 1);
}

// At pass 0, 16 x 8 pixels make two tiles. Each claim marks a tile busy; with none pending, the
// first busy one is handed out again until it is done.
TEST_F(tile_master_test, busy_tiles_are_handed_out_again_once_none_is_pending)
{
    start({0, 0, 16, 8});
    set_pass(renderer, 0, -1, -1);
    EXPECT_EQ(claim(), 0);
    EXPECT_EQ(claim(), 1);
    EXPECT_EQ(claim(), 0);  // both busy: the first busy one again
    figure.tiles[0] = tile_done;
    EXPECT_EQ(claim(), 1);
}

// Method 0 without antialiasing stops after pass 0, antialiasing adds pass 4, and method 1 adds
// pass 5 either way. Pass 4 is one sample narrower than the region (23 here), and pass 5 is 24.
TEST_F(tile_master_test, the_passes_follow_each_other_and_the_last_ends_the_rendering)
{
    struct row {
        int32_t method;
        bool antialiasing;
        int32_t after_pass_0;  // -1: the rendering ends
    };
    const row rows[] = {{0, false, -1}, {0, true, 4}, {1, false, 5}, {1, true, 5}};
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "method " << r.method << " antialiasing " << r.antialiasing);
        renderer.setting.method = r.method;
        renderer.setting.antialiasing = r.antialiasing;
        start({0, 0, 24, 24});  // one tile in passes 3, 2 and 1, then 3 x 3
        std::vector<int32_t> passes;
        // Each claimed tile is finished at once, so the pass recorded at each claim moves on as
        // soon as the previous pass's tiles are all done.
        for (int32_t index; (index = claim()) >= 0;) {
            passes.push_back(figure.resume.pass);
            figure.tiles[index] = tile_done;
        }
        std::vector<int32_t> expected{3, 2, 1};
        expected.insert(expected.end(), 9, 0);
        if (r.after_pass_0 >= 0)
            expected.insert(expected.end(), 9, r.after_pass_0);  // 23 or 24 samples wide: 3 x 3
        EXPECT_EQ(passes, expected);
        EXPECT_FALSE(figure.rendering_active.is_set());
        EXPECT_EQ(claim(), -1);
    }
}

TEST_F(tile_master_test, an_antialiasing_tile_waits_for_its_left_and_upper_neighbours_and_reads_their_samples)
{
    renderer.setting.antialiasing = true;
    start({0, 0, 17, 17});
    // The image must exist before the claim of tile 3, which reads its samples from it.
    figure.rendered_image = new offscreen_class(17, 17);
    figure.rendered_image->set_pixel(8, 8, 0xff'33'66'99u);
    // Pass 4 here is 16 x 16 samples, one fewer than the region, so 2 x 2 tiles. A tile is held
    // back until its left and upper neighbours are done; while none qualifies, the first
    // qualifying busy tile is repeated.
    set_pass(renderer, 4, -1, -1);  // 16 x 16: 2 x 2 tiles
    EXPECT_EQ(claim(), 0);
    EXPECT_EQ(claim(), 0);  // 1 and 2 wait for 0, 3 for 1 and 2
    figure.tiles[0] = tile_done;
    EXPECT_EQ(claim(), 1);
    EXPECT_EQ(claim(), 2);
    EXPECT_EQ(claim(), 1);  // 3 waits for 1 and 2
    figure.tiles[1] = tile_done;
    figure.tiles[2] = tile_done;
    rectangle tile;
    EXPECT_EQ(claim_tile(renderer, tile, input), 3);
    EXPECT_EQ(tile, (rectangle{8, 8, 16, 16}));
    // Samples are read as 8-bit channels over 255, so 0x33 becomes 0.2.
    EXPECT_FLOAT_EQ(input[0].red, 0x33 / 255.0f);  // pixel (8, 8) is the block's first
    EXPECT_FLOAT_EQ(input[0].blue, 0x99 / 255.0f);
}

TEST_F(tile_master_test, antialiasing_claims_follow_index_order_over_any_order_of_finishing)
{
    renderer.setting.antialiasing = true;
    start({0, 0, 200, 100});
    set_pass(renderer, 4, -1, -1);  // 199 x 99: 25 x 13 tiles
    const int32_t per_row = 25, count = 25 * 13;
    ASSERT_EQ(figure.tiles.size(), count);
    // The rule as written: the first pending tile whose left and upper
    // neighbours are done, else the first such busy one.
    const auto expected = [&] {
        // Pending tiles are searched before busy ones; a left-column tile has no left neighbour
        // and a first-row tile no upper one.
        for (int32_t state : {tile_pending, tile_busy})
            for (int32_t i = 0; i < count; ++i)
                if (figure.tiles[i] == state && (i % per_row == 0 || figure.tiles[i - 1] == tile_done) &&
                    (i < per_row || figure.tiles[i - per_row] == tile_done))
                    return i;
        return -1;
    };
    // A fixed seed keeps the random order of finishing the same on every run.
    uint32_t seed = 12345;
    const auto next_random = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    int32_t done = 0, claims = 0;
    while (done < count) {
        std::vector<int32_t> busy;
        for (int32_t i = 0; i < count; ++i)
            if (figure.tiles[i] == tile_busy)
                busy.push_back(i);
        // When something is busy, one step in three finishes a random busy tile; every other step
        // claims a tile and checks it against the rule.
        if (!busy.empty() && next_random(3) == 0) {
            figure.tiles[busy[next_random(uint32_t(busy.size()))]] = tile_done;
            ++done;
            continue;
        }
        const int32_t want = expected();
        rectangle tile;
        ASSERT_EQ(claim_tile(renderer, tile, nullptr), want) << "claim " << claims;
        ++claims;
    }
    // There are more claims than tiles because blocked claims hand busy tiles out again.
    EXPECT_GT(claims, count);
}

TEST_F(tile_master_test, a_resumed_rendering_keeps_its_pass_and_done_tiles_and_renders_busy_ones_again)
{
    start({0, 0, 200, 100});
    // At pass 2, 200 x 100 becomes 22 x 11 samples: 3 x 2 tiles of 8 x 8.
    set_pass(renderer, 2, -1, -1);  // 22 x 11: 3 x 2 tiles
    figure.tiles[0] = tile_done;
    figure.tiles[1] = tile_busy;
    figure.tiles[4] = tile_done;

    renderer.resuming = true;
    // Called directly, not through `start`, so the existing pass and table are kept.
    start_tiles(renderer, 0, 0);
    EXPECT_EQ(figure.resume.pass, 2);
    const int32_t expected[] = {tile_done, tile_pending, tile_pending, tile_pending, tile_done, tile_pending};
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(figure.tiles[i], expected[i]) << i;
    EXPECT_EQ(claim(), 1);

    renderer.resuming = false;  // a new rendering starts over
    start_tiles(renderer, 0, 0);
    // Without `resuming`, the coarsest pass for the region is chosen again.
    EXPECT_EQ(figure.resume.pass, 3);
}

TEST_F(tile_master_test, a_resumed_antialiasing_table_with_done_tiles_out_of_row_order_still_claims_every_tile)
{
    // A stored table need not have the done tiles of a row at its start.
    renderer.setting.antialiasing = true;
    start({0, 0, 41, 9});
    // 41 x 9 becomes 40 x 8 samples at pass 4, one row of five tiles. Tile 1 qualifies because
    // tile 0 is done; tile 3 qualifies because tile 2 is.
    set_pass(renderer, 4, -1, -1);  // 40 x 8: one row of 5 tiles
    ASSERT_EQ(figure.tiles.size(), 5);
    for (int32_t i : {0, 2, 4})
        figure.tiles[i] = tile_done;
    renderer.resuming = true;
    start_tiles(renderer, 0, 0);
    EXPECT_EQ(claim(), 1);
    figure.tiles[1] = tile_done;
    EXPECT_EQ(claim(), 3);
    figure.tiles[3] = tile_done;
    // With every tile done and no later pass, the claim ends the rendering.
    EXPECT_EQ(claim(), -1);
    EXPECT_FALSE(figure.rendering_active.is_set());
}

TEST_F(tile_master_test, a_tile_shows_the_worker_colour_then_its_samples_at_the_pass_scale)
{
    recorded_tile_display display;
    renderer.tile_display = &display;
    // The tile's screen rectangle is half its pixel size, per the expected window rectangles.
    renderer.setting.image_scale = 8;  // half size on the screen
    start({3, 3, 40, 40});
    figure.rendered_image = new offscreen_class(37, 37);
    figure.rendered_image->set_origin({3, 3});

    const rgb colors[] = {rgb_white, rgb_red, rgb_green, rgb_blue, rgb_blue};
    for (int32_t thread = 0; thread < 5; ++thread)
        show_tile(renderer, 1, 3, 3, {5, 3, 13, 11}, 0, nullptr, thread);
    ASSERT_EQ(display.entries.size(), 5u);
    for (int32_t thread = 0; thread < 5; ++thread) {
        // Pass 1 samples 2..9 x 0..7 are image pixels 9..32 x 3..26, halved on the screen.
        EXPECT_EQ(display.entries[thread].window_rect, (rectangle{4, 1, 16, 13}));
        EXPECT_EQ(display.entries[thread].color, colors[thread]);
        EXPECT_FALSE(display.entries[thread].written);
    }

    // Black fill, so any written red pixel stands out.
    figure.rendered_image->fill_block(3, 3, 37, 37, 0xff'00'00'00u, 0);
    ray_sample samples[64];
    for (ray_sample& s : samples)
        s.red = s.alpha = 1.0f;
    // Red and alpha at 1.0 are written as the opaque red word 0xff'ff'00'00.
    show_tile(renderer, 1, 3, 3, {5, 3, 13, 11}, 0, samples, 0);
    ASSERT_EQ(display.entries.size(), 6u);
    EXPECT_TRUE(display.entries[5].written);
    const offscreen_class& image = *figure.rendered_image;
    EXPECT_EQ(image.get_pixel(9, 3), 0xff'ff'00'00u);  // sample (2, 0): pixels 9..11 x 3..5
    EXPECT_EQ(image.get_pixel(8, 3), 0xff'00'00'00u);
    EXPECT_EQ(image.get_pixel(32, 26), 0xff'ff'00'00u);  // the last sample (10, 7)
    EXPECT_EQ(image.get_pixel(33, 29), 0xff'00'00'00u);
    // Pass sample (4, 1) lies at the centre of a pass 2 sample: its pixels
    // 15..17 x 6..8 are not written; those of sample (3, 1) are.
    EXPECT_EQ(image.get_pixel(16, 7), 0xff'00'00'00u);
    EXPECT_EQ(image.get_pixel(14, 7), 0xff'ff'00'00u);
}

TEST_F(tile_master_test, a_tiles_samples_are_written_by_the_first_to_finish_it_in_its_round)
{
    start({0, 0, 100, 70});
    prepare_tile_writes(renderer);
    // 100 x 70 at pass 0 is 13 x 9 tiles of 8 (12.5 and 8.75 rounded up), the largest table of any
    // pass.
    EXPECT_EQ(renderer.tile_write_count, 13 * 9);  // pass 0 has the most tiles
    const uint32_t round = renderer.tile_round;
    set_pass(renderer, 0, -1, -1);
    // Each `set_pass` starts a new round, so writers holding the old round number can be told
    // apart.
    EXPECT_EQ(renderer.tile_round, round + 1);

    struct step {
        int32_t index;
        uint32_t round;
        bool give_back, taken;
    };
    const step steps[] = {
        {4, round, false, true},       // first in its round
        {4, round, false, false},      // the same round: already written
        {4, round + 1, false, true},   // a later pass's tile of that index
        {4, round, false, false},      // a stale worker of the earlier pass
        {5, round + 1, true, true},    // given back by a failing writer...
        {5, round + 1, false, true},   // ...the next one writes it
        {5, round + 1, false, false},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const step& s = steps[i];
        SCOPED_TRACE(i);
        // A take succeeds only for the first taker of an index in the newest round. An older round
        // is refused, and a given-back tile can be taken again once.
        EXPECT_EQ(take_tile_write(renderer, s.index, s.round), s.taken);
        if (s.give_back)
            give_back_tile_write(renderer, s.index, s.round);
    }
}
