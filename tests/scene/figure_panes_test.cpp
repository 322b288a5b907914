/*
 * Checks how a figure splits its window into panes and maps between world points and pane pixels:
 * the pixel divider for a window size, the top, front and side projections and their inverses, the
 * view layouts kept as relative divider values, the drag mode chosen from modifier keys, the
 * 45-degree constraint, snapping, the perspective pane's ray onto the working plane, and values
 * derived from the view scale. sized_window stands in for the modelling window, giving a fixed
 * client size and collecting repaint masks. Each mapping test first calls open_in_window, which
 * installs that window, then lays out the panes and updates the pane transforms in that order.
 * Refusals are checked through expect_zolve_error with a code, a location and a number.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "compat/keyboard.h"
#include "foundation/preference_values.h"
#include "platform/keys.h"
#include "platform/map_point_between_rects.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/pane_transforms.h"
#include "support/expect_zolve_error.h"
#include "support/modified_document.h"

namespace {

// A modelling window of a fixed client size, counting its repaint requests.
class sized_window : public pane_repaint_notice {
public:
    sized_window(int32_t width, int32_t height) : width_(width), height_(height) {}
    // Masks are ORed together, so requested holds the union of every repaint asked for; -1 means
    // all bits.
    void invalidate_panes(int32_t mask) override { requested |= mask; }
    window_place client_place() const override
    {
        window_place place;
        place.size = {width_, height_};
        return place;
    }
    int32_t requested = 0;

private:
    int32_t width_, height_;
};

// A new figure in a window of the given client size, laid out and transformed.
void open_in_window(figure_class& figure, int32_t width, int32_t height)
{
    // The figure's owning pointer takes the window.
    figure.figure_window.owned_pointer_reset(new sized_window(width, height));
    figure.layout_panes();
    figure.update_pane_transforms();
}

TEST(figure_panes, a_new_figure_in_800_by_600_maps_the_origin_as_laid_out)
{
    figure_class figure;
    open_in_window(figure, 800, 600);
    // For 800 by 600 the divider lands at pixel (407, 292) and pane 1 spans 16..406 by 1..291; the
    // origin maps to (210, 145) there.
    EXPECT_EQ(figure.panes.divider, (point{407, 292}));
    EXPECT_EQ(figure.pane_rect(1), (rectangle{16, 1, 406, 291}));

    float top[2], front[2];
    world_to_top_pixel(figure, {0, 0, 0}, false, top);
    world_to_front_pixel(figure, {0, 0, 0}, false, front);
    EXPECT_FLOAT_EQ(top[0], 210.0f);
    EXPECT_FLOAT_EQ(top[1], 145.0f);
    // The front pane lies below the divider at y 292, so its origin sits lower, at y 439.
    EXPECT_FLOAT_EQ(front[0], 210.0f);
    EXPECT_FLOAT_EQ(front[1], 439.0f);

    // A sphere of radius 1000 at the origin reaches 100 pixels either way.
    world_to_top_pixel(figure, {1000, 0, 0}, false, top);
    EXPECT_NEAR(top[0], 310.0f, 1.0f);
    world_to_top_pixel(figure, {-1000, 0, 0}, false, top);
    EXPECT_NEAR(top[0], 110.0f, 1.0f);

    // Back from pixels, each pane writing only its own plane.
    vec3 p{7, 7, 7};
    // Pane 1 sets x and z from the pixel and leaves y at 7; pane 3, the perspective one, is
    // refused with draw2 112.
    ortho_pane_to_world(figure, 1, 310.0f, 145.0f, p);
    EXPECT_NEAR(p.x, 1000.0f, 0.01f);
    EXPECT_EQ(p.y, 7.0f);
    EXPECT_NEAR(p.z, 0.0f, 0.01f);
    expect_zolve_error(414, "draw2", 112, [&] { ortho_pane_to_world(figure, 3, 0, 0, p); });
}

TEST(figure_panes, side_z_grows_leftwards_and_top_z_downwards)
{
    figure_class figure;
    open_in_window(figure, 640, 480);
    float a[2], b[2];
    // In the side pane a larger z moves left; in the top pane a larger z moves down.
    world_to_side_pixel(figure, {0, 0, 0}, false, a);
    world_to_side_pixel(figure, {0, 0, 500}, false, b);
    EXPECT_LT(b[0], a[0]);
    world_to_top_pixel(figure, {0, 0, 0}, false, a);
    world_to_top_pixel(figure, {0, 0, 500}, false, b);
    EXPECT_GT(b[1], a[1]);
}

TEST(figure_panes, odd_and_even_panes_put_grid_points_on_pixel_centres)
{
    // Widths 800 and 801 give transform rectangles of odd and even width.
    for (int32_t width : {800, 801, 803}) {
        SCOPED_TRACE(width);
        figure_class figure;
        open_in_window(figure, width, 600);
        float p[2];
        // For each width the origin and a point one pixel away both land on whole pixel values.
        world_to_top_pixel(figure, {0, 0, 0}, false, p);
        EXPECT_FLOAT_EQ(p[0], std::floor(p[0]));
        world_to_top_pixel(figure, {10, 0, 0}, false, p);  // one pixel at scale 10000 in mm
        EXPECT_FLOAT_EQ(p[0], std::floor(p[0]));
    }
}

// Each layout 0 to 4 reads back after being set; 2 and 3 store extreme divider values, and setting
// a layout marks the document modified and asks the window to repaint every pane.
TEST(figure_panes, layouts_round_trip_and_an_unknown_kind_is_refused)
{
    figure_class figure;
    modified_document document;
    figure.document = &document;
    open_in_window(figure, 800, 600);
    for (int32_t kind = 0; kind < 5; ++kind) {
        SCOPED_TRACE(kind);
        figure.set_view_layout(kind);
        EXPECT_EQ(figure.view_layout(), kind);
    }
    figure.set_view_layout(2);
    EXPECT_EQ(figure.settings.divider, (point{0x7fff, 0}));
    figure.set_view_layout(3);
    EXPECT_EQ(figure.settings.divider, (point{0, 0x7fff}));
    EXPECT_TRUE(figure.is_modified());
    auto* window = static_cast<sized_window*>(figure.figure_window.get());
    EXPECT_EQ(window->requested, -1);
    // Layout 5 is refused with figure1 368.
    expect_zolve_error(414, "figure1", 368, [&] { figure.set_view_layout(5); });
    figure.settings.divider = {100, 0x7fff};
    // A divider matching no preset reads back as layout 4.
    EXPECT_EQ(figure.view_layout(), 4);
    // The document dies before the figure, so the pointer is cleared first.
    figure.document = nullptr;
}

TEST(figure_panes, the_relative_divider_survives_a_pixel_round_trip)
{
    figure_class figure;
    open_in_window(figure, 800, 600);
    figure.panes.divider = {407, 292};
    // Storing the pixel divider as a relative one and laying out again gives back (407, 292).
    figure.store_relative_divider();
    figure.layout_panes();
    EXPECT_EQ(figure.panes.divider, (point{407, 292}));
    // Mapping from an empty source rectangle gives the target's top-left corner.
    EXPECT_EQ(map_point_between_rects({5, 5}, {0, 0, 0, 0}, {10, 20, 30, 40}), (point{10, 20}));
}

TEST(figure_panes, drag_modes_follow_the_modifier_keys)
{
    figure_class figure;
    struct row {
        uint32_t keys;
        int32_t mode;
    };
    // Shift alone gives 1, space 2, space and shift 3; X+Z+Shift falls back to 1 and Ctrl alone to
    // 0, while Ctrl+Shift matches Z+Shift and Space+Ctrl matches Space+Z+X.
    const row rows[] = {
        {0, 0},
        {modifier_shift, 1},
        {modifier_space, 2},
        {modifier_space | modifier_shift, 3},
        {modifier_x | modifier_shift, 4},
        {modifier_z | modifier_shift, 5},
        {modifier_ctrl | modifier_shift, 5},
        {modifier_space | modifier_z | modifier_x, 6},
        {modifier_space | modifier_ctrl, 6},
        {modifier_space | modifier_x, 7},
        {modifier_z | modifier_x | modifier_shift, 1},
        {modifier_ctrl, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.keys);
        EXPECT_EQ(figure.pane_drag_mode(r.keys), r.mode);
    }
    // A line under way keeps X+Shift and Z+Shift for the tool.
    figure.line_being_made.assign(new line_class(&figure));
    EXPECT_EQ(figure.pane_drag_mode(modifier_x | modifier_shift), 0);
    EXPECT_EQ(figure.pane_drag_mode(modifier_z | modifier_shift), 0);
    // Released before teardown.
    figure.line_being_made.assign(nullptr);
}

TEST(figure_panes, the_45_degree_constraint)
{
    struct row {
        vec3 point;
        vec3 expected;
    };
    // Points from the origin snap to the nearest 45-degree direction: 30 degrees (100, 57.735)
    // goes to the diagonal (100, 100), 10 degrees to the x axis, 120 degrees (-50, 86.6) to the
    // 135-degree diagonal (-86.6, 86.6).
    const row rows[] = {
        {{100, 57.735f, 0}, {100, 100, 0}},
        {{100, 17.633f, 0}, {100, 0, 0}},
        {{-50, 86.6f, 0}, {-86.6f, 86.6f, 0}},
        {{0, 30, 100}, {0, 0, 100}},    // yz plane, near the z axis
        {{-40, 0, -40}, {-40, 0, -40}}, // xz plane, on the diagonal
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.point.x);
        vec3 p = r.point;
        constrain_45_degrees({0, 0, 0}, p);
        EXPECT_NEAR(p.x, r.expected.x, 0.01f);
        EXPECT_NEAR(p.y, r.expected.y, 0.01f);
        EXPECT_NEAR(p.z, r.expected.z, 0.01f);
    }
    // Octants are eighths of a turn: 0 and 6.2 radians, just under a full turn, both give 0, and
    // pi gives 4.
    EXPECT_EQ(octant_of_angle(0.0f), 0);
    EXPECT_EQ(octant_of_angle(6.2f), 0);
    EXPECT_EQ(octant_of_angle(3.1415927f), 4);

    int32_t reference[2] = {10, 10};
    int32_t pixel[2] = {20, 12};
    // Without Shift the pixel is left as it is; with Shift, (20, 12) from (10, 10) is mostly
    // horizontal, so y drops to the reference's 10.
    constrain_pixel_45(reference, pixel, 0);
    EXPECT_EQ(pixel[1], 12);
    constrain_pixel_45(reference, pixel, modifier_shift);
    EXPECT_EQ(pixel[0], 20);
    EXPECT_EQ(pixel[1], 10);
}

TEST(figure_panes, screen_to_world_constrains_only_with_shift)
{
    figure_class figure;
    open_in_window(figure, 800, 600);
    // Clears any key left down by earlier tests so Shift state is known.
    reset_key_table();
    // Pixel (310, 203) of the top pane: x 1000, z 580, from the origin.
    vec3 out{0, 0, 0}, reference{1, 1, 1};
    // Without Shift the point is not constrained and the call returns false, keeping z at 580.
    EXPECT_FALSE(figure.screen_to_world(1, 310, 203, out, nullptr, true, &reference));
    EXPECT_NEAR(out.z, 580.0f, 0.01f);
    set_key_down(VK_SHIFT, true);
    EXPECT_FALSE(figure.screen_to_world(1, 310, 203, out, nullptr, false, &reference));
    // With Shift and the constrain flag set, the point goes to the diagonal (1000, 1000) from the
    // origin, and the reference passed in is overwritten with that origin.
    EXPECT_TRUE(figure.screen_to_world(1, 310, 203, out, nullptr, true, &reference));
    EXPECT_NEAR(out.x, 1000.0f, 0.01f);
    EXPECT_NEAR(out.z, 1000.0f, 0.01f);
    EXPECT_EQ(reference, vec3(0, 0, 0));
    // A placed point is the reference, its depth taken from the pointed point.
    figure.placed_points.append({1000, 50, 0});
    out = {0, 0, 0};
    EXPECT_TRUE(figure.screen_to_world(1, 310, 203, out, nullptr, true, &reference));
    EXPECT_EQ(reference, vec3(1000, 0, 0));
    // Lets go of Shift for later tests.
    reset_key_table();
}

TEST(figure_panes, snapping_rounds_the_pane_plane_only)
{
    figure_class figure;
    open_in_window(figure, 800, 600);
    // Scale 10000 in mm: 10 mm a pixel, 50 with Snap.
    figure.settings.snap = 0;
    // Without Snap, x and z round to 10 units, one pixel (14 to 10, 26 to 30), and y, off the
    // pane's plane, stays 14.
    vec3 p = figure.snap_point(1, {14, 14, 26}, nullptr);
    EXPECT_EQ(p, vec3(10, 14, 30));
    figure.settings.snap = 1;
    // With Snap the step is 50: 26 and 74 both go to 50.
    p = figure.snap_point(1, {26, 14, 74}, nullptr);
    EXPECT_EQ(p, vec3(50, 14, 50));
    const vec3 reference{3, 3, 3};
    // Snapping is relative to the reference: 29 - 3 = 26, rounded to 50, plus 3 gives 53; pane 2
    // leaves z alone.
    p = figure.snap_point(2, {29, 29, 29}, &reference);
    EXPECT_EQ(p, vec3(53, 53, 29));
    figure.working_plane = 3;
    // Pane 3 with working plane 3 leaves the point unchanged; working plane 4 is refused with
    // figure3 340.
    EXPECT_EQ(figure.snap_point(3, {26, 14, 74}, nullptr), vec3(26, 14, 74));
    figure.working_plane = 4;
    expect_zolve_error(414, "figure3", 340, [&] { figure.snap_point(3, {0, 0, 0}, nullptr); });
}

TEST(figure_panes, the_perspective_pane_finds_the_cursor_plane_or_leaves_the_point)
{
    figure_class figure;
    open_in_window(figure, 800, 600);
    const rectangle& r = figure.panes.perspective_pixels;
    const float cx = (r.left + r.right) / 2.0f, cy = (r.top + r.bottom) / 2.0f;
    // The XZ plane through the origin, pointed at the pane's middle: y stays 0.
    figure.working_plane = 1;
    vec3 out{5, 5, 5};
    // A ray through the pixel below the pane's middle meets the XZ working plane, so y comes out
    // near 0.
    perspective_pane_to_world(cx, cy + 40.0f, out, figure, true);
    EXPECT_NEAR(out.y, 0.0f, 0.5f);
    // A plane seen edge-on is never met: the output keeps what it held.
    figure.camera_view_matrix = mat4_identity;
    figure.fitted_projection = mat4_identity;
    figure.settings.local_transformation = mat4_identity;
    figure.working_plane = 1;  // y = 0, seen along z by the identity camera
    out = {5, 5, 5};
    perspective_pane_to_world(cx, cy, out, figure, true);
    EXPECT_EQ(out, vec3(5, 5, 5));
    figure.working_plane = 7;
    // Working plane 7 is refused with figure3 187.
    expect_zolve_error(414, "figure3", 187, [&] { perspective_pane_to_world(cx, cy, out, figure, true); });
}

TEST(figure_panes, scale_derivatives)
{
    figure_class figure;
    struct row {
        int32_t scale;
        int32_t unit;
        int32_t digit;
        float world_per_pixel;
    };
    // The leading digit is the first digit of scale1000; for unit 0 world_per_pixel is scale1000 /
    // 1000 (10000 to 10, 20 to 0.02), and unit 1 multiplies that by ten (500 to 5).
    const row rows[] = {{10000, 0, 1, 10.0f}, {20, 0, 2, 0.02f}, {500, 1, 5, 5.0f}, {100000000, 2, 1, 100000000.0f}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.scale);
        figure.settings.units[0].scale1000 = r.scale;
        figure.settings.units[0].unit = r.unit;
        EXPECT_EQ(figure.scale_leading_digit(), r.digit);
        EXPECT_FLOAT_EQ(figure.world_per_pixel(), r.world_per_pixel);
    }
    figure.settings.units[0] = unit_record{};
    figure.settings.units[0].scale1000 = 10000;
    // The centre rounds to the 10-unit pixel grid: 14.9 to 10, -15.1 to -20, and 5.0 to 10.
    figure.settings.units[0].precise_center = {14.9f, -15.1f, 5.0f};
    const vec3 c = figure.snap_view_centre();
    EXPECT_FLOAT_EQ(c.x, 10.0f);
    EXPECT_FLOAT_EQ(c.y, -20.0f);
    EXPECT_FLOAT_EQ(c.z, 10.0f);
}

}  // namespace
