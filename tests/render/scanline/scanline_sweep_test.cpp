#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

#include "compat/manual_clock.h"
#include "foundation/errors.h"
#include "platform/offscreen_class.h"
#include "platform/offscreen_pixels.h"
#include "render/renderer_class.h"
#include "render/scanline/scanline_buckets.h"
#include "render/scanline/scanline_samples.h"
#include "render/scanline/scanline_sweep_class.h"
#include "render/scanline/screen_polygon.h"
#include "scene/figure_class.h"
#include "scene/texture_class.h"
#include "support/part_tree.h"
#include "support/recorded_tile_display.h"

namespace {

struct corner {
    double x, y;
};

// A small scan-line rendering whose screen polygons the tests place by hand.
struct scanline_sweep_test : ::testing::Test, part_tree_builder {
    scanline_sweep_test()
    {
        surface_start_up();
        owner = &figure;
        settings().method = 2;
        settings().width = 12;
        settings().height = 8;
        settings().show_texture = false;
        settings().antialiasing = false;
    }

    rendering_settings_record& settings() { return figure.current_rendering_settings(); }

    renderer_class& start()
    {
        renderer = std::make_unique<renderer_class>(&figure);
        renderer->prepare_image();
        renderer->tile_display = &display;
        return *renderer;
    }
    // Empty buckets for a run over the renderer's region, doubled or not.
    scanline_sweep_input input(bool doubled = false)
    {
        const rectangle& r = renderer->region;
        scanline_sweep_input in;
        in.renderer = renderer.get();
        in.states = &renderer->states;
        in.buckets = &buckets;
        in.left = doubled ? 2 * r.left : r.left;
        in.top = doubled ? 2 * r.top : r.top;
        in.right = doubled ? 2 * r.right - 2 : r.right - 1;
        in.bottom = doubled ? 2 * r.bottom - 2 : r.bottom - 1;
        in.smooth = renderer->setting.show_texture;
        in.doubled = doubled;
        in.pixel_inverse = mat4_identity;
        buckets.reset(in.bottom - in.top + 2);
        top = in.top;
        return in;
    }
    screen_polygon& add_polygon(std::initializer_list<corner> corners, double depth, const rgb& color = rgb_white)
    {
        screen_polygon& p = buckets.new_polygon();
        scanline_ring ring;
        p.first_row = INT32_MAX;
        p.last_row = INT32_MIN;
        for (const corner& c : corners) {
            scanline_vertex v;
            v.x = c.x;
            v.y = c.y;
            v.depth = depth;
            ring.push_back(v);
            p.first_row = std::min(p.first_row, scanline_first_row(c.y));
            p.last_row = std::max(p.last_row, scanline_last_row(c.y));
        }
        p.rings.push_back(ring);
        p.head = &p;
        p.flat_color = color;
        p.plane[2] = 1.0;
        buckets.append(p.first_row - top, &p);
        return p;
    }
    screen_polygon& add_rectangle(double x0, double y0, double x1, double y1, double depth,
                                  const rgb& color = rgb_white)
    {
        return add_polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, depth, color);
    }
    // A polygon that shows an area light's colour (smooth mode needs no shape for it).
    screen_polygon& add_light(double x0, double y0, double x1, double y1, double depth, const rgb& color)
    {
        screen_polygon& p = add_rectangle(x0, y0, x1, y1, depth);
        p.light = true;
        p.emitted = color;
        p.flipped = true;  // facing the view: shows its colour
        return p;
    }
    void sweep(const scanline_sweep_input& in)
    {
        scanline_sweep_class sweep(in);
        sweep.run();
        computed = sweep.computed_samples();
        marked = sweep.marked_samples();
    }

    uint32_t pixel(int32_t x, int32_t y)
    {
        uint32_t p = 0;
        figure.rendered_image->read_pixels(x, y, 1, 1, &p, 0);
        return p;
    }
    int32_t alpha(int32_t x, int32_t y) { return int32_t(pixel(x, y) >> 24); }
    int32_t red(int32_t x, int32_t y) { return int32_t(pixel(x, y) >> 16 & 0xFF); }
    int32_t green(int32_t x, int32_t y) { return int32_t(pixel(x, y) >> 8 & 0xFF); }
    // The columns of row y whose alpha is not 0.
    std::vector<int32_t> covered(int32_t y)
    {
        std::vector<int32_t> out;
        for (int32_t x = 0; x < figure.rendered_image->width; ++x)
            if (alpha(x, y) != 0)
                out.push_back(x);
        return out;
    }

    figure_class figure;
    std::unique_ptr<renderer_class> renderer;
    recorded_tile_display display;
    scanline_buckets buckets;
    int32_t top = 0;
    int64_t computed = 0;
    int64_t marked = 0;
};

using columns = std::vector<int32_t>;

}  // namespace

// ---- Edges, crossings and spans

TEST_F(scanline_sweep_test, spans_and_edges_cover_what_lies_past_their_start_up_to_their_end)
{
    start();
    const scanline_sweep_input in = input();
    // x 2.0 .. 5.0 covers columns 3 to 5; a vertex on row 3.0 starts on
    // row 4 and an edge ending on 5.0 includes row 5.
    add_rectangle(2.0, 3.0, 5.0, 5.0, -0.5);
    // 2.2 .. 2.8 covers no column.
    add_rectangle(8.2, 1.0, 8.8, 7.0, -0.5);
    sweep(in);
    for (int32_t y = 0; y < 8; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(covered(y), (y == 4 || y == 5) ? (columns{3, 4, 5}) : columns());
    }
}

TEST_F(scanline_sweep_test, a_polygon_that_begins_above_the_region_is_crossed_where_it_enters)
{
    start();
    const scanline_sweep_input in = input();
    // A triangle from far above: its left edge steps one column a row.
    add_polygon({{0.0, -5.0}, {0.0, 5.0}, {10.0, 5.0}}, -0.5);
    sweep(in);
    for (int32_t y = 0; y < 8; ++y) {
        SCOPED_TRACE(y);
        // x runs from 0 to (y + 5), the last whole column at or before it.
        columns expected;
        if (y <= 5)
            for (int32_t x = 1; x <= std::min(y + 5, 11); ++x)
                expected.push_back(x);
        EXPECT_EQ(covered(y), expected);
    }
}

TEST_F(scanline_sweep_test, crossings_are_put_back_in_order_where_edges_cross)
{
    start();
    const scanline_sweep_input in = input();
    // A bow tie: its slanted edges swap sides at y = 4; left in the row-2
    // order, row 6 would pair them wrongly and fill columns 1 to 10.
    add_polygon({{0.25, 0.5}, {10.75, 7.5}, {10.75, 0.5}, {0.25, 7.5}}, -0.5);
    sweep(in);
    EXPECT_EQ(covered(2), (columns{1, 2, 9, 10}));
    EXPECT_EQ(covered(6), (columns{1, 2, 9, 10}));
}

TEST_F(scanline_sweep_test, an_inner_ring_leaves_a_hole)
{
    start();
    const scanline_sweep_input in = input();
    screen_polygon& p = add_rectangle(0.5, 0.5, 8.5, 6.5, -0.5);
    scanline_ring hole;
    for (const corner& c : {corner{2.5, 2.5}, corner{2.5, 4.5}, corner{5.5, 4.5}, corner{5.5, 2.5}}) {
        scanline_vertex v;
        v.x = c.x;
        v.y = c.y;
        v.depth = -0.5;
        hole.push_back(v);
    }
    p.rings.push_back(hole);
    sweep(in);
    EXPECT_EQ(covered(1), (columns{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(covered(3), (columns{1, 2, 6, 7, 8}));
    EXPECT_EQ(covered(5), (columns{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(scanline_sweep_test, a_polygon_of_horizontal_edges_only_draws_nothing)
{
    start();
    const scanline_sweep_input in = input();
    add_polygon({{1.0, 2.5}, {6.0, 2.5}, {9.0, 2.5}}, -0.5);
    sweep(in);
    for (int32_t y = 0; y < 8; ++y)
        EXPECT_TRUE(covered(y).empty());
}

// ---- Flat mode

TEST_F(scanline_sweep_test, flat_mode_keeps_the_nearest_and_the_later_of_equal_depth)
{
    settings().z = true;
    start();
    figure.rendered_image->allocate_depth_buffer();
    const scanline_sweep_input in = input();
    add_rectangle(0.5, 0.5, 4.5, 4.5, -0.5, rgb(1, 0, 0));
    add_rectangle(0.5, 0.5, 4.5, 4.5, -0.5, rgb(0, 1, 0));  // equal depth, later: wins
    add_rectangle(2.5, 0.5, 6.5, 4.5, -0.8, rgb(0, 0, 1));  // nearer, from column 3
    add_rectangle(0.5, 0.5, 6.5, 4.5, -0.2, rgb(1, 1, 1));  // farther: hidden
    sweep(in);
    EXPECT_EQ(pixel(1, 1), make_pixel(0, 255, 0, 255));
    EXPECT_EQ(pixel(3, 1), make_pixel(255, 0, 0, 255));
    EXPECT_EQ(pixel(5, 1), make_pixel(255, 0, 0, 255));
    EXPECT_FLOAT_EQ(figure.rendered_image->get_depth(1, 1), 0.5f);
    EXPECT_FLOAT_EQ(figure.rendered_image->get_depth(3, 1), 0.2f);
    // Flat mode never draws the background: uncovered stays clear.
    settings().show_background = true;
    EXPECT_EQ(pixel(8, 1), 0u);
    EXPECT_FLOAT_EQ(figure.rendered_image->get_depth(8, 1), 1.0f);
}

TEST_F(scanline_sweep_test, flat_depth_is_interpolated_along_the_span)
{
    settings().z = true;
    start();
    figure.rendered_image->allocate_depth_buffer();
    const scanline_sweep_input in = input();
    // Depth -0.9 at x = 0 to -0.1 at x = 8: nearer on the left.
    screen_polygon& slope = add_rectangle(0.0, 0.5, 8.0, 2.5, -0.9, rgb(1, 0, 0));
    for (scanline_vertex& v : slope.rings[0])
        v.depth = -0.9 + 0.1 * v.x;
    add_rectangle(0.0, 0.5, 8.0, 2.5, -0.5, rgb(0, 1, 0));
    sweep(in);
    EXPECT_EQ(red(1, 1), 255);
    EXPECT_EQ(red(3, 1), 255);
    EXPECT_EQ(green(5, 1), 255);
    EXPECT_EQ(green(7, 1), 255);
    EXPECT_NEAR(figure.rendered_image->get_depth(2, 1), 1.0f - 0.7f, 1e-6);
}

// ---- Smooth mode

TEST_F(scanline_sweep_test, smooth_mode_leaves_uncovered_pixels_clear_unless_the_background_shows)
{
    settings().show_texture = true;
    settings().z = true;
    for (bool background : {false, true}) {
        SCOPED_TRACE(background);
        settings().show_background = background;
        figure.backgrounds[0].color = rgb(0.2f, 0.4f, 0.6f);
        figure.backgrounds[1].color = rgb(0.2f, 0.4f, 0.6f);
        start();
        figure.rendered_image->allocate_depth_buffer();
        sweep(input());
        EXPECT_FLOAT_EQ(figure.rendered_image->get_depth(3, 3), 1.0f);
        // Nothing in front: the transmission stays whole, alpha 0 either way.
        EXPECT_EQ(alpha(3, 3), 0);
        EXPECT_EQ(green(3, 3), background ? 102 : 0);
    }
}
