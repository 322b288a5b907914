#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

#include "compat/manual_clock.h"
#include "compat/tick_count.h"
#include "foundation/errors.h"
#include "platform/offscreen_class.h"
#include "platform/offscreen_pixels.h"
#include "render/renderer_class.h"
#include "render/rendering_light_class.h"
#include "render/scanline/scanline_antialiasing_class.h"
#include "render/scanline/scanline_buckets.h"
#include "render/scanline/scanline_samples.h"
#include "render/scanline/scanline_sweep_class.h"
#include "render/scanline/screen_polygon.h"
#include "render/shading/setup_ti_class.h"
#include "scene/figure_class.h"
#include "scene/shape_edits.h"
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
        p.flipped = false;  // not flipped: shows its colour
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
    settings().show_background = true;  // flat mode still draws none
    figure.backgrounds[0].color = rgb(0.2f, 0.4f, 0.6f);
    figure.backgrounds[1].color = rgb(0.2f, 0.4f, 0.6f);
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

TEST_F(scanline_sweep_test, a_visible_light_shows_its_colour_unless_its_shape_is_flipped)
{
    settings().show_texture = true;
    // A light lets the walk go on: with transparency affecting alpha it
    // would leave alpha 0.
    settings().transparency_affects_alpha = false;
    start();
    const scanline_sweep_input in = input();
    add_light(0.5, 0.5, 3.5, 3.5, -0.5, rgb(0.4f, 0.6f, 0.8f));
    screen_polygon& back = add_light(4.5, 0.5, 7.5, 3.5, -0.5, rgb(0.4f, 0.6f, 0.8f));
    back.flipped = true;  // a flipped shape's light: its facing equals the flag
    sweep(in);
    EXPECT_EQ(pixel(2, 2), make_pixel(204, 153, 102, 255));
    EXPECT_EQ(pixel(6, 2), make_pixel(0, 0, 0, 255));
}

TEST_F(scanline_sweep_test, a_half_transparent_polygon_gives_half_alpha_only_when_transparency_affects_it)
{
    settings().show_texture = true;
    part_class* part = add_part(figure.root_part.get());
    sphere_class* ball = add_sphere(part);
    ball->surface.assign(new texture_class());
    ball->surface->transparency = 0.5f;
    for (bool affects : {true, false}) {
        SCOPED_TRACE(affects);
        settings().transparency_affects_alpha = affects;
        start();
        const scanline_sweep_input in = input();
        add_rectangle(0.5, 0.5, 5.5, 5.5, -0.5).shape = ball;
        sweep(in);
        EXPECT_EQ(alpha(2, 2), affects ? 128 : 255);
    }
}

TEST_F(scanline_sweep_test, spans_are_walked_front_to_back_whatever_their_order)
{
    settings().show_texture = true;
    part_class* part = add_part(figure.root_part.get());
    const rgb colors[3] = {rgb(1, 0, 0), rgb(0, 1, 0), rgb(0, 0, 1)};
    sphere_class* balls[3];
    for (int32_t i = 0; i < 3; ++i) {
        balls[i] = add_sphere(part);
        set_shape_base_color(balls[i], colors[i], 1.0f);
        balls[i]->surface.assign(new texture_class());
        balls[i]->surface->highlight = 0.0f;
    }
    start();
    run_setup_ti(&figure);
    rendering_light_class light;
    light.distant = true;
    light.position = vec3(0, 0, 1);
    light.intensity = 1.0f;
    renderer->lights.append(std::move(light));
    const scanline_sweep_input in = input();
    // Farther first: the nearer ones hide it.
    add_rectangle(0.5, 0.5, 6.5, 3.5, -0.2).shape = balls[0];
    add_rectangle(2.5, 0.5, 4.5, 3.5, -0.7).shape = balls[1];
    add_rectangle(3.5, 0.5, 8.5, 3.5, -0.4).shape = balls[2];
    sweep(in);
    auto strongest = [&](int32_t x) {
        const uint32_t p = pixel(x, 1);
        const int32_t r = int32_t(p >> 16 & 0xFF), g = int32_t(p >> 8 & 0xFF), b = int32_t(p & 0xFF);
        return r > g && r > b ? 'r' : g > r && g > b ? 'g' : b > r && b > g ? 'b' : '-';
    };
    EXPECT_EQ(strongest(1), 'r');
    EXPECT_EQ(strongest(3), 'g');
    EXPECT_EQ(strongest(4), 'g');
    EXPECT_EQ(strongest(5), 'b');
    EXPECT_EQ(strongest(8), 'b');
    EXPECT_EQ(alpha(5, 1), 255);
}

// ---- Progress and abort

TEST_F(scanline_sweep_test, rows_are_reported_at_most_once_a_second_and_once_more_at_the_end)
{
    install_manual_clock();
    settings().image_scale = 32;
    start();
    sweep(input());
    // The clock stood still: only the forced report, every row, scaled.
    ASSERT_EQ(display.entries.size(), 1u);
    EXPECT_EQ(display.entries[0].window_rect, (rectangle{0, 0, 24, 16}));
    EXPECT_TRUE(display.entries[0].written);

    display.entries.clear();
    start();
    set_manual_clock_auto_advance(600);
    sweep(input());
    set_manual_clock_auto_advance(0);
    // Each row takes two readings of the clock (check and report): every
    // report is due, and the last adds nothing.
    ASSERT_EQ(display.entries.size(), 8u);
    for (int32_t y = 0; y < 8; ++y)
        EXPECT_EQ(display.entries[static_cast<size_t>(y)].window_rect, (rectangle{0, 2 * y, 24, 2 * y + 2}));
    uninstall_manual_clock();
}

TEST_F(scanline_sweep_test, a_stop_ends_the_sweep_at_the_next_due_check)
{
    settings().show_texture = true;
    start();
    const scanline_sweep_input in = input();
    add_light(0.5, 0.5, 6.5, 3.5, -0.2, rgb(1, 0, 0));
    figure.stop_flag.set();
    renderer->last_check_time = GetTickCount() - 1000;
    EXPECT_THROW(sweep(in), abort_error);
    figure.stop_flag.clear();
    EXPECT_EQ(alpha(1, 1), 0);  // no row was written
}

// ---- The doubled pass

namespace {

ray_sample grey(float v, float alpha = 1.0f)
{
    ray_sample s;
    s.red = s.green = s.blue = v;
    s.alpha = alpha;
    return s;
}

}  // namespace

TEST(scanline_antialiasing, samples_are_similar_strictly_within_a_fifth_and_never_against_zero)
{
    struct row {
        float a, b;
        bool similar;
    };
    const row rows[] = {
        {0.5f, 0.5f, true}, {0.5f, 0.41f, true}, {0.4f, 0.5f, false}, {0.5f, 0.4f, false},
        {0.4f, 0.0f, false}, {0.0f, 0.0f, false}, {0.0f, 0.4f, false}, {0.62f, 0.5f, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.a << " " << r.b);
        EXPECT_EQ(scanline_antialiasing_class::similar(grey(r.a), grey(r.b)), r.similar);
    }
    // Alpha is compared too.
    EXPECT_FALSE(scanline_antialiasing_class::similar(grey(0.5f, 1.0f), grey(0.5f, 0.5f)));
}

TEST(scanline_antialiasing, the_filter_weighs_what_takes_part_and_takes_alpha_out)
{
    ray_sample samples[9];
    const ray_sample* block[9];
    for (int32_t i = 0; i < 9; ++i) {
        samples[i] = grey(0.0f);
        block[i] = &samples[i];
    }
    for (int32_t i : {0, 2, 6, 8})
        samples[i] = grey(0.6f);
    samples[4] = grey(0.9f);
    for (int32_t i : {1, 3, 5, 7})
        samples[i] = grey(0.3f);
    // All nine: the mean.
    EXPECT_NEAR(scanline_antialiasing_class::filter(block, true).red, (4 * 0.6f + 0.9f + 4 * 0.3f) / 9, 1e-6);
    // Corners and centre: the centre counts twice.
    for (int32_t i : {1, 3, 5, 7})
        samples[i].flags = sample_not_needed;
    EXPECT_NEAR(scanline_antialiasing_class::filter(block, true).red, (4 * 0.6f + 2 * 0.9f) / 6, 1e-6);
    // Corners alone.
    samples[4].flags = sample_not_needed;
    const ray_sample corners = scanline_antialiasing_class::filter(block, true);
    EXPECT_NEAR(corners.red, 0.6f, 1e-6);
    EXPECT_EQ(corners.flags, sample_known);
    // Not premultiplied: the colour is divided by alpha.
    for (int32_t i : {0, 2, 6, 8})
        samples[i] = grey(0.2f, 0.5f);
    EXPECT_NEAR(scanline_antialiasing_class::filter(block, false).red, 0.4f, 1e-6);
    EXPECT_NEAR(scanline_antialiasing_class::filter(block, true).red, 0.2f, 1e-6);
}

TEST_F(scanline_sweep_test, a_sharp_edge_marks_only_the_samples_of_its_block)
{
    settings().show_texture = true;
    settings().antialiasing = true;
    start();  // 13 x 9 with the border
    ASSERT_EQ(renderer->region, (rectangle{0, 0, 13, 9}));
    offscreen_class& image = *figure.rendered_image;
    image.fill_block(0, 0, 13, 9, make_pixel(128, 128, 128, 255), 0);
    // Column 4 and on darker in rows 0 to 1: a vertical edge in block 3 of
    // row 0; row 1 onwards lighter from column 8: a corner in block 7.
    image.fill_block(4, 0, 9, 2, make_pixel(60, 60, 60, 255), 0);
    image.fill_block(8, 1, 5, 1, make_pixel(200, 200, 200, 255), 0);
    scanline_antialiasing_class doubled(*renderer);
    EXPECT_EQ(doubled.begin_row(0), 0);
    std::vector<int32_t> row1, row2;
    for (int32_t c = 0; c < doubled.columns(); ++c) {
        if (doubled.sample(1, c).flags == sample_to_compute)
            row1.push_back(c);
        if (doubled.sample(2, c).flags == sample_to_compute)
            row2.push_back(c);
    }
    // Block 3: left and right sides alike, top and bottom not: the centre.
    // Block 7: one corner differs: centre, its left, right and lower samples.
    // Blocks 8 to 11: top and bottom alike, the sides not: the centre.
    EXPECT_EQ(row1, (std::vector<int32_t>{7, 14, 15, 16, 17, 19, 21, 23}));
    EXPECT_EQ(row2, (std::vector<int32_t>{15}));
    EXPECT_EQ(doubled.marked, 9);
}

TEST_F(scanline_sweep_test, anti_aliasing_an_even_area_computes_nothing_and_keeps_the_first_pass)
{
    settings().show_texture = true;
    settings().antialiasing = true;
    settings().transparency_affects_alpha = false;
    start();
    add_light(-1.0, -1.0, 20.0, 20.0, -0.5, rgb(0.4f, 0.6f, 0.8f));
    // Buckets of the first run first: input() resets them.
    scanline_sweep_input first = input();
    add_light(-1.0, -1.0, 20.0, 20.0, -0.5, rgb(0.4f, 0.6f, 0.8f));
    sweep(first);
    std::vector<uint32_t> before(13 * 9);
    figure.rendered_image->read_pixels(0, 0, 13, 9, before.data(), 0);

    scanline_sweep_input second = input(true);
    EXPECT_EQ(second.right - second.left + 1, 2 * 13 - 1);
    EXPECT_EQ(second.bottom - second.top + 1, 2 * 9 - 1);
    add_light(-1.0, -1.0, 40.0, 40.0, -0.5, rgb(0.4f, 0.6f, 0.8f));
    renderer->doubled_pass = true;
    sweep(second);
    EXPECT_EQ(marked, 0);
    EXPECT_EQ(computed, 0);
    std::vector<uint32_t> after(13 * 9);
    figure.rendered_image->read_pixels(0, 0, 13, 9, after.data(), 0);
    EXPECT_EQ(after, before);
    EXPECT_EQ(before[0], make_pixel(204, 153, 102, 255));
}

TEST_F(scanline_sweep_test, anti_aliasing_refines_black_neighbours_but_not_the_extra_border)
{
    settings().show_texture = true;
    settings().antialiasing = true;
    start();
    sweep(input());
    // A first pass of nothing, but a marker in the border column and row.
    offscreen_class& image = *figure.rendered_image;
    image.fill_block(12, 0, 1, 9, make_pixel(1, 2, 3, 4), 0);
    image.fill_block(0, 8, 13, 1, make_pixel(1, 2, 3, 4), 0);
    scanline_sweep_input second = input(true);
    sweep(second);
    // Every block is refined: a zero is never similar. Eight block rows,
    // each the whole odd row (25) and the odd columns below (12).
    EXPECT_EQ(marked, computed);
    EXPECT_EQ(computed, 8 * (25 + 12));
    EXPECT_EQ(pixel(12, 3), make_pixel(1, 2, 3, 4));
    EXPECT_EQ(pixel(5, 8), make_pixel(1, 2, 3, 4));
    // Inside, the black blocks filter to black: the border column only
    // reaches the last block's corners.
    EXPECT_EQ(pixel(3, 3), 0u);
}
