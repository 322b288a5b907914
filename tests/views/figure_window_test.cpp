/*
 * Paints figures in an 800 x 600 modelling window and checks pixels at known places. It covers the
 * four panes and their divider, repaints of chosen panes, the single-pane layouts and selection
 * colours. It also checks pointer shapes, held redraws, activation, the view commands, and print
 * placement and printing. Each test adds spheres through the fixture, repaints, waits for idle and
 * reads the host window's pixels. Some tests use several pixel snapshots taken at different
 * moments, so each paint step must be followed by run_until_idle before pixels are read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "compat/automation.h"
#include "compat/cursors.h"
#include "compat/gl/gl_context.h"
#include "foundation/ktthread_class.h"
#include "foundation/preference_values.h"
#include "platform/cursors.h"
#include "scene/disk_class.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/shape_modification_class.h"
#include "scene/sphere_class.h"
#include "support/model_seams_environment.h"
#include "support/pixel_compare.h"
#include "scene/pane_transforms.h"
#include "compat/keyboard.h"
#include "platform/keys.h"
#include "shell/dispatch_command.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/offscreen_class.h"
#include "views/figure_window_class.h"
#include "views/modelling_window_fixture.h"

namespace {

// Colours are compared without the top byte, so these constants hold RGB only.
constexpr uint32_t rgb_mask = 0x00FFFFFFu;
constexpr uint32_t white = 0xFFFFFFu;
constexpr uint32_t black = 0x000000u;
constexpr uint32_t inactive_grey = 0xD9D9D9u;

// A new figure shown in its own 800 x 600 modelling window, painted.
class figure_window_test : public figure_window_fixture {
protected:
    pixel_buffer pixels() { return window_pixels(window_->host_window()); }
    static uint32_t colour(const pixel_buffer& p, int x, int y) { return p.at(x, y) & rgb_mask; }
    // Looks in the 3 x 3 block around a point, so a projected point that rounds one pixel off
    // still matches.
    static bool near(const pixel_buffer& p, int x, int y, uint32_t c)
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (colour(p, x + dx, y + dy) == c)
                    return true;
        return false;
    }
    // Scales uniformly by radius and puts the position in the bottom row of the matrix. It then
    // adds the sphere at the end of the root part's children.
    sphere_class* add_sphere(float radius, vec3 at = {0, 0, 0})
    {
        auto* sphere = new sphere_class(figure_);
        sphere->transformation = mat4(radius);
        sphere->transformation.m[3][0] = at.x;
        sphere->transformation.m[3][1] = at.y;
        sphere->transformation.m[3][2] = at.z;
        figure_->root_part->insert_child(sphere, -1);
        return sphere;
    }
    void repaint()
    {
        window_->redraw();
        run_until_idle();
    }

};

// A sphere of radius 1000 shows in the panes around the divider at (407, 292). The divider lines
// are black, the bottom ruler margin is white, and grey is found near the circle in three panes. A
// pixel inside the circle stays white.
TEST_F(figure_window_test, four_panes_around_the_divider_with_the_wireframes)
{
    add_sphere(1000.0f);
    repaint();
    const pixel_buffer p = pixels();
    EXPECT_EQ(figure_->panes.divider, (point{407, 292}));
    // Divider lines in black, the panes white, the sphere's circle in grey.
    EXPECT_EQ(colour(p, 407, 100), black);
    EXPECT_EQ(colour(p, 600, 292), black);
    EXPECT_EQ(colour(p, 407, 590), white);  // the bottom ruler margin
    EXPECT_TRUE(near(p, 310, 145, inactive_grey));
    EXPECT_TRUE(near(p, 110, 145, inactive_grey));
    EXPECT_TRUE(near(p, 310, 439, inactive_grey));
    EXPECT_EQ(colour(p, 280, 215), white);
    save("figure_window_shared");
}

// A sphere added beside the first shows up in every pane, but only mask 2 (the top pane) is
// repainted. That takes one swap, and the read-back stays within the top pane plus two pixels on
// each side. Changed pixels must lie inside the pane, with one extra column on the left and one
// extra row on the top. A paint with an empty mask then changes nothing.
TEST_F(figure_window_test, a_paint_of_one_pane_leaves_the_others_and_an_empty_one_changes_nothing)
{
    add_sphere(1000.0f);
    repaint();
    const pixel_buffer before = pixels();
    // A sphere beside the first shows in every pane; only the top pane repaints.
    add_sphere(300.0f, {1500, 0, 0});
    const gl_swap_counts counted = gl_swap_counters();
    window_->invalidate_panes(2);
    run_until_idle();
    const pixel_buffer after = pixels();
    const rectangle top = figure_->pane_rect(1);
    // It reaches the window in one present of that pane alone.
    EXPECT_EQ(gl_swap_counters().swaps - counted.swaps, 1);
    EXPECT_LE(gl_swap_counters().pixels_read_back - counted.pixels_read_back,
              static_cast<long long>(top.width() + 4) * (top.height() + 4));
    int changed_inside = 0, changed_outside = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            if (colour(before, x, y) == colour(after, x, y))
                continue;
            const bool inside = x >= top.left - 1 && x <= top.right && y >= top.top - 1 && y <= top.bottom;
            (inside ? changed_inside : changed_outside) += 1;
        }
    EXPECT_GT(changed_inside, 0);
    EXPECT_EQ(changed_outside, 0);

    window_->dirty_pane_mask = 0;
    window_->paint(true);
    const pixel_buffer again = pixels();
    EXPECT_EQ(again.pixels(), after.pixels());
}

// Repainting any pair or triple of panes without changing the scene must leave every pixel as the
// full paint left it.
TEST_F(figure_window_test, a_paint_of_two_panes_draws_the_contents_of_both)
{
    add_sphere(1000.0f);
    repaint();
    const pixel_buffer before = pixels();
    for (int32_t panes : {1 | 8, 2 | 4, 1 | 2 | 4}) {
        SCOPED_TRACE(panes);
        window_->invalidate_panes(panes);
        run_until_idle();
        EXPECT_EQ(count_differing_colours(pixels(), before), 0);
    }
}

// Layouts 1, 3 and 0 each report back as set. With layout 1 the top pane fills the window: the
// sphere's edge at x = 1000 is grey, and the centre pixels are not a black divider.
TEST_F(figure_window_test, layouts_fill_the_window_with_one_pane)
{
    add_sphere(1000.0f);
    struct row {
        int32_t kind;
        const char* name;
    };
    for (const row& r : {row{1, "figure_window_top"}, row{3, "figure_window_pers"}, row{0, "figure_window_side"}}) {
        SCOPED_TRACE(r.name);
        figure_->set_view_layout(r.kind);
        run_until_idle();
        EXPECT_EQ(figure_->view_layout(), r.kind);
        save(r.name);
    }
    figure_->set_view_layout(1);
    run_until_idle();
    // The top pane fills the window: the origin in the middle, no divider line across it.
    const pixel_buffer p = pixels();
    float at[2];
    world_to_top_pixel(*figure_, {1000, 0, 0}, false, at);
    EXPECT_TRUE(near(p, static_cast<int>(at[0]), static_cast<int>(at[1]), inactive_grey));
    EXPECT_EQ(colour(p, 400, 300) == black && colour(p, 400, 301) == black, false);
}

// The selected sphere draws black while colored_wireframe is off. With the setting at 2 it draws
// in its own hue: 1.0, 0.2, 0.2 becomes 0xFF3333.
TEST_F(figure_window_test, the_selection_draws_in_the_active_colour_and_colored_wireframes_keep_the_hue)
{
    sphere_class* selected = add_sphere(800.0f);
    sphere_class* other = add_sphere(400.0f, {-1200, 0, 0});
    other->base_color = {0.0f, 0.4f, 1.0f};
    selected->base_color = {1.0f, 0.2f, 0.2f};
    figure_->selection.append(selected);
    repaint();
    pixel_buffer p = pixels();
    float at[2];
    world_to_top_pixel(*figure_, {800, 0, 0}, false, at);
    EXPECT_TRUE(near(p, static_cast<int>(at[0]), static_cast<int>(at[1]), black));
    save("figure_window_selection");
    preference_values.colored_wireframe = 2;
    repaint();
    p = pixels();
    EXPECT_TRUE(near(p, static_cast<int>(at[0]), static_cast<int>(at[1]), 0xFF3333u));
    save("figure_window_colored");
}

// On the divider crossing the pointer shows the size-all cursor, on a divider line the one-way
// size cursor, and in a pane with Space the scroll cursor. Space with Z or X gives the zoom
// cursors. Holding keys without moving the pointer changes the cursor only at the next idle step.
TEST_F(figure_window_test, cursors_follow_the_divider_and_the_keys)
{
    struct row {
        int32_t x, y;
        bool space;
        char key;  // 'X', 'Z' or none
        HCURSOR cursor;
    };
    // Zoom cursors as in every other window: Space+Z 116, Space+X 117.
    const row rows[] = {
        {407, 292, false, 0, size_all_cursor}, {405, 100, false, 0, size_we_cursor},
        {200, 294, false, 0, size_ns_cursor},  {200, 100, true, 0, scroll_cursor},
        {200, 100, true, 'Z', zoom_in_cursor}, {200, 100, true, 'X', zoom_out_cursor},
        {200, 100, false, 0, point_cursor_112},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.x << " " << r.y << " " << (r.key ? r.key : '-'));
        set_key_down(VK_SPACE, r.space);
        set_key_down('X', r.key == 'X');
        set_key_down('Z', r.key == 'Z');
        window_->pointer_moved(r.x, r.y);
        EXPECT_EQ(GetCursor(), r.cursor);
    }
    // Keys alone change the cursor at the next idle step.
    set_key_down(VK_SPACE, true);
    window_->idle();
    EXPECT_EQ(GetCursor(), scroll_cursor);
    reset_key_table();
}

// An image smaller than the page is enlarged by the largest whole factor that fits and then
// centred. For 640 x 480 on 4800 x 6600 the factor is 7, giving 4480 x 3360 at (160, 1620). A
// larger image is divided by the smallest divisor that fits. 7200 x 480 is halved to 3600 x 240 at
// (600, 3180), and 9600 x 13200 is halved to fill the page exactly. A zero width gives an empty
// rectangle.
TEST(print_placement, whole_multiples_or_the_smallest_divisor_that_fits)
{
    struct row {
        int32_t width, height;
        rectangle expected;
    };
    const row rows[] = {
        {640, 480, {160, 1620, 4640, 4980}},
        {7200, 480, {600, 3180, 4200, 3420}},  // 1.5 pages wide: halved, not cut off
        {9600, 13200, {0, 0, 4800, 6600}},
        {0, 480, {0, 0, 0, 0}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.width);
        EXPECT_EQ(print_placement(4800, 6600, r.width, r.height), r.expected);
    }
}

}  // namespace

namespace {

// While redraw_hold_count is non-zero, neither redraw nor paint changes the window. Once the hold
// is cleared, the added sphere appears.
TEST_F(figure_window_test, held_redraws_neither_ask_nor_paint)
{
    repaint();
    const pixel_buffer before = pixels();
    figure_->redraw_hold_count = 1;
    add_sphere(1000.0f);
    window_->redraw();
    run_until_idle();
    window_->paint(true);
    EXPECT_EQ(pixels().pixels(), before.pixels());
    figure_->redraw_hold_count = 0;
    repaint();
    EXPECT_NE(pixels().pixels(), before.pixels());
}

// Creating another figure makes this window's figure inactive, so presses with either first
// argument are refused. activated() makes it active again.
TEST_F(figure_window_test, only_the_active_figure_takes_presses)
{
    figure_class other;
    // The new figure went first in the list: this window's figure is not active.
    ASSERT_NE(active_figure(), figure_);
    EXPECT_FALSE(window_->mouse_down(1, 200, 100, 0, 0, false));
    EXPECT_FALSE(window_->mouse_down(0, 200, 100, 0, 0, false));
    window_->activated();
    EXPECT_EQ(active_figure(), figure_);
}

}  // namespace

namespace {

TEST_F(figure_window_test, the_view_mode_commands_set_and_check_the_layout)
{
    // Each command from 32837 to 32841 is handled, and it sets the layout to its offset from
    // 32837, so layouts 0 to 4.
    for (uint16_t id = 32837; id <= 32841; ++id) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(dispatch_command(id, 0));
        EXPECT_EQ(figure_->view_layout(), id - 32837);
    }
}

}  // namespace

namespace {

// A 60 x 40 image on a 480 x 660 page is enlarged 8 times to 480 x 320, with its top at row (660 -
// 320) / 2 = 170. So row 171 is red and row 160 is still white.
TEST_F(figure_window_test, print_puts_the_rendered_image_on_the_page_at_its_placement)
{
    // A red 60 x 40 image on a white page of 480 x 660: enlarged 8 times,
    // 480 x 320, centred at (0, 170).
    auto* image = new offscreen_class(60, 40, 32);
    image->fill(rgb{1.0f, 0.0f, 0.0f});
    figure_->rendered_image.assign(image);
    offscreen_class page(480, 660, 32);
    page.fill(rgb{1.0f, 1.0f, 1.0f});
    {
        ktgraphic_context_class context(page);
        window_->print(&context);
    }
    const rgb inside = page.get_pixel_colour(240, 330);
    EXPECT_EQ(inside.x, 1.0f);
    EXPECT_EQ(inside.y, 0.0f);
    const rgb above = page.get_pixel_colour(240, 160);
    EXPECT_EQ(above.y, 1.0f);
    const rgb top_row = page.get_pixel_colour(240, 171);
    EXPECT_EQ(top_row.y, 0.0f);
    // Without an image nothing is printed.
    figure_->rendered_image.assign(nullptr);
    page.fill(rgb{1.0f, 1.0f, 1.0f});
    {
        ktgraphic_context_class context(page);
        window_->print(&context);
    }
    EXPECT_EQ(page.get_pixel_colour(240, 330).y, 1.0f);
}

}  // namespace
