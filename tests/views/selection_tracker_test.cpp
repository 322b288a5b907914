// The rubber-band selection on a real modelling window with five spheres in a
// row, driven with injected input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "compat/automation.h"
#include "compat/gl/gl_context.h"
#include "compat/keyboard.h"
#include "compat/manual_clock.h"
#include "compat/tick_count.h"
#include "compat/window_surface.h"
#include "platform/tool_window_table.h"
#include "compat/pixel_buffer.h"
#include "compat/popup_menu_tracking.h"
#include "foundation/matrix_builders.h"
#include "platform/mouse_tracker_class.h"
#include "scene/child_range.h"
#include "scene/line_class.h"
#include "scene/pane_transforms.h"
#include "scene/sphere_class.h"
#include "support/pending_tool.h"
#include "support/figure_selection.h"
#include "tools/click_handler_class.h"
#include "tools/normal_click_handler_class.h"
#include "tools/tool_commands.h"
#include "views/modelling_window_fixture.h"
#include "views/selection_tracker_class.h"

namespace {

constexpr uint32_t rgb_mask = 0x00FFFFFFu;

// A sphere that notes the pick state of the pass that draws it.
class probe_sphere : public sphere_class {
public:
    using sphere_class::sphere_class;
    // Records the pick state only for draws made during a pick pass, then draws as usual. Tests
    // read seen to learn which pick window a pass used, or that no pass ran.
    void draw_wireframe(mat4 matrix, int32_t flags, part_class* joint_part, line_batch* batch) override
    {
        if (figure->pick_state.pass_on)
            seen.push_back(figure->pick_state);
        sphere_class::draw_wireframe(matrix, flags, joint_part, batch);
    }
    std::vector<pick_state_record> seen;
};

// Set by the select_tool hook; it is a global because the hook is a lambda with no captures.
uint16_t tool_asked = 0;

class selection_tracker_test : public figure_window_fixture {
protected:
    void SetUp() override
    {
        figure_window_fixture::SetUp();
        // A manual clock lets move_to step past hold times without waiting.
        install_manual_clock();
        figure_->settings.units[0].unit = 0;
        figure_->settings.units[0].scale1000 = 1000;  // 1 mm a pixel
        for (int i = 0; i < 5; ++i) {
            auto* sphere = add(new probe_sphere(figure_));
            // Five spheres of radius 20, 75 apart, at x = -150, -75, 0, 75 and 150.
            sphere->transformation = scaling_matrix({20, 20, 20}) * translation_matrix({-150.0f + 75.0f * i, 0, 0});
            spheres_.push_back(sphere);
        }
        tool_asked = 0;
        // Records the tool id the handler asks for, so tests can see whether a click asked for
        // one.
        select_tool.install([](uint16_t id, int32_t) { tool_asked = id; });
        window_->redraw();
        run_until_idle();
    }
    void TearDown() override
    {
        // The hook and any active tracker are cleared before the window goes, and the manual clock
        // is removed last.
        select_tool.install(nullptr);
        active_tracker_holder::set(nullptr);
        figure_window_fixture::TearDown();
        uninstall_manual_clock();
    }
    void install_tool() override { new normal_click_handler_class(figure_); }
    // Converts a client point of the host window to the screen point that input injection needs.
    POINT at(int x, int y) { return screen_point_of(window_->host_window(), x, y); }
    // A move delivered after the tracker's hold time.
    void move_to(int x, int y)
    {
        inject_mouse_move(at(x, y));
        run_until_idle();
        // Advances the manual clock 300 ms, then an idle tick at the new time lets the tracker act
        // on the move.
        advance_manual_clock(300);
        window_idle_tick(GetTickCount());
        run_until_idle();
    }
    // The top pane's pixel of sphere i's centre.
    point pixel_of(int i)
    {
        float out[2];
        world_to_top_pixel(*figure_, {-150.0f + 75.0f * i, 0, 0}, false, out);
        return {static_cast<int32_t>(std::lround(out[0])), static_cast<int32_t>(std::lround(out[1]))};
    }
    // A click on sphere i's outline (its rightmost point in the top pane).
    void click(int i, std::initializer_list<UINT> keys = {})
    {
        const point p = pixel_of(i);
        // Radius 20 at one millimetre a pixel puts the outline 20 pixels right of the centre.
        inject_click(window_->host_window(), p.x + 20, p.y, 0, keys);
        run_until_idle();
    }
    void band(point from, point to, std::initializer_list<UINT> keys_at_release = {})
    {
        inject_mouse_down(at(from.x, from.y));
        run_until_idle();
        move_to(to.x, to.y);
        // Keys go down after the move and before the release and come up after it, so only their
        // state at the release counts.
        for (UINT key : keys_at_release)
            inject_key_down(key);
        inject_mouse_up(at(to.x, to.y));
        run_until_idle();
        for (UINT key : keys_at_release)
            inject_key_up(key);
        run_until_idle();
    }
    std::vector<shape_class*> shapes(std::initializer_list<int> indexes)
    {
        std::vector<shape_class*> out;
        for (int i : indexes)
            out.push_back(spheres_[static_cast<size_t>(i)]);
        return out;
    }

    std::vector<probe_sphere*> spheres_;
};

TEST_F(selection_tracker_test, a_band_with_ctrl_at_the_release_selects_every_shape_in_it)
{
    // Bands from 30 pixels above-left of sphere 1 to 30 below-right of sphere 3, which takes in
    // spheres 1 to 3 but not 0 or 4.
    const point a = pixel_of(1), b = pixel_of(3);
    band({a.x - 30, a.y - 30}, {b.x + 30, b.y + 30}, {VK_CONTROL});
    std::vector<shape_class*> got = selected_shapes(*figure_);
    // Sorted so that only membership is compared, not order.
    std::sort(got.begin(), got.end());
    std::vector<shape_class*> want = shapes({1, 2, 3});
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
    // The tracker is released when the button comes up.
    EXPECT_EQ(active_tracker_holder::get(), nullptr);

    // Without keys the first shape hit is selected alone.
    band({a.x - 30, a.y - 30}, {b.x + 30, b.y + 30});
    ASSERT_EQ(figure_->selection.count, 1);
    EXPECT_TRUE(figure_->selection[0] == spheres_[1] || figure_->selection[0] == spheres_[2] ||
                figure_->selection[0] == spheres_[3]);
    // The chosen shape is also recorded as the last picked.
    EXPECT_EQ(figure_->last_picked_shape, figure_->selection[0]);
}

TEST_F(selection_tracker_test, clicks_and_ctrl_clicks_change_the_selection)
{
    click(0);
    EXPECT_EQ(selected_shapes(*figure_), shapes({0}));
    click(4);
    EXPECT_EQ(selected_shapes(*figure_), shapes({4}));
    click(2, {VK_CONTROL});
    EXPECT_EQ(selected_shapes(*figure_), shapes({4, 2}));
    click(1, {VK_CONTROL});
    EXPECT_EQ(selected_shapes(*figure_), shapes({4, 2, 1}));
    // Ctrl on one of several selected removes it.
    click(2, {VK_CONTROL});
    EXPECT_EQ(selected_shapes(*figure_), shapes({4, 1}));
    // A click in empty space changes nothing.
    const point p = pixel_of(2);
    // 60 pixels below the centre, beyond the 20-pixel radius, hits no sphere.
    inject_click(window_->host_window(), p.x, p.y + 60);
    run_until_idle();
    EXPECT_EQ(selected_shapes(*figure_), shapes({4, 1}));
    // None of these clicks asked the tool for anything.
    EXPECT_EQ(tool_asked, 0);
}

TEST_F(selection_tracker_test, clicking_the_only_selected_shape_asks_for_modify_control_points)
{
    click(3);
    EXPECT_EQ(tool_asked, 0);
    click(3);
    // A second click on a shape already selected alone asks for tool 40075 and keeps the
    // selection.
    EXPECT_EQ(tool_asked, 40075);
    EXPECT_EQ(selected_shapes(*figure_), shapes({3}));
    // The pick list is left empty after the click.
    EXPECT_EQ(figure_->pick_list.count, 0);
}

TEST_F(selection_tracker_test, a_click_with_z_only_moves_the_relative_origin)
{
    const point p = pixel_of(2);
    // Holding Z during the click makes it move the relative origin instead of selecting.
    inject_click(window_->host_window(), p.x + 20, p.y, 0, {'Z'});
    run_until_idle();
    EXPECT_TRUE(selected_shapes(*figure_).empty());
    EXPECT_EQ(figure_->cursor.relative_origin, figure_->cursor.position);
    // No sphere saw a pick pass, so the Z click did no picking.
    for (probe_sphere* sphere : spheres_)
        EXPECT_TRUE(sphere->seen.empty());
}

TEST_F(selection_tracker_test, the_pick_rectangle_spans_the_band_in_opengl_window_coordinates)
{
    // The y values below are derived from this 600-row client area.
    ASSERT_EQ(figure_->client_rect().bottom, 600);
    pick_in_rectangle(window_, 100, 50, 110, 70, 1, 0);
    ASSERT_FALSE(spheres_[0]->seen.empty());
    const pick_state_record& seen = spheres_[0]->seen.front();
    // The centre (105, 60) moves to the pixel centre in x, 105.5, and flips to OpenGL rows in y,
    // 600 − 60 − 0.5 = 539.5. The width 110 − 100 + 1 = 11 and the height 70 − 50 + 1 = 21 count
    // both edges.
    EXPECT_EQ(seen.x, 105.5f);
    EXPECT_EQ(seen.y, 539.5f);
    EXPECT_EQ(seen.width, 11.0f);
    EXPECT_EQ(seen.height, 21.0f);
    // The pick state is back as it was.
    EXPECT_EQ(figure_->pick_state.pass_on, 0);
}

TEST_F(selection_tracker_test, the_band_shows_inverted_and_only_beyond_a_pixel_from_the_start)
{
    const pixel_buffer before = window_pixels(window_->host_window());
    inject_mouse_down(at(100, 50));
    run_until_idle();
    ASSERT_NE(dynamic_cast<selection_tracker_class*>(active_tracker_holder::get()), nullptr);
    // A move of one pixel on each axis draws no band.
    move_to(101, 51);
    EXPECT_EQ(window_pixels(window_->host_window()).pixels(), before.pixels());

    move_to(300, 200);
    const pixel_buffer middle = window_pixels(window_->host_window());
    save("band-middle");
    EXPECT_EQ(window_->band.left, 100);
    // Bottom 201 is one past the pointer's row 200, while left is the press column 100.
    EXPECT_EQ(window_->band.bottom, 201);
    // Both corners and points on the top, left and right edges are inverted, while the centre
    // (200, 120) stays as painted, so only the outline is drawn.
    for (point p : {point{100, 50}, point{300, 200}, point{200, 50}, point{100, 120}, point{300, 120}}) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(middle.at(p.x, p.y) & rgb_mask, ~before.at(p.x, p.y) & rgb_mask);
    }
    EXPECT_EQ(middle.at(200, 120) & rgb_mask, before.at(200, 120) & rgb_mask);

    inject_mouse_up(at(300, 200));
    run_until_idle();
    // After the release the band is reset to left 1 and right -1, an empty rectangle.
    EXPECT_EQ(window_->band.left, 1);
    EXPECT_EQ(window_->band.right, -1);
}

TEST_F(selection_tracker_test, a_band_step_is_one_present_that_inverts_the_band_outline_alone)
{
    const pixel_buffer before = window_pixels(window_->host_window());
    const point start{100, 50};
    inject_mouse_down(at(start.x, start.y));
    run_until_idle();
    // Three ends, one of which shrinks and crosses back, so each step must clear the previous
    // outline.
    for (point end : {point{300, 200}, point{250, 260}, point{120, 90}}) {
        SCOPED_TRACE(testing::Message() << end.x << "," << end.y);
        const long long presents = window_presents();
        const gl_swap_counts gl = gl_swap_counters();
        move_to(end.x, end.y);
        // Drawn outside OpenGL: no swap, nothing loaded from the window.
        EXPECT_EQ(window_presents() - presents, 1);
        EXPECT_EQ(gl_swap_counters().swaps - gl.swaps, 0);
        EXPECT_EQ(gl_swap_counters().pixels_read_from_window - gl.pixels_read_from_window, 0);
        // The panes as painted, with the outline of this step's band inverted.
        const pixel_buffer now = window_pixels(window_->host_window());
        const int32_t left = std::min(start.x, end.x), right = std::max(start.x, end.x);
        const int32_t top = std::min(start.y, end.y), bottom = std::max(start.y, end.y);
        int32_t differing = 0;
        // Compares the whole window with the first capture. Any pixel still inverted from an
        // earlier step, or missed on this step's outline, counts as differing.
        for (int32_t y = 0; y < before.height(); ++y)
            for (int32_t x = 0; x < before.width(); ++x) {
                const bool outline = x >= left && x <= right && y >= top && y <= bottom &&
                                     (x == left || x == right || y == top || y == bottom);
                const uint32_t expected = (outline ? ~before.at(x, y) : before.at(x, y)) & rgb_mask;
                differing += (now.at(x, y) & rgb_mask) != expected ? 1 : 0;
            }
        EXPECT_EQ(differing, 0);
    }
    inject_mouse_up(at(120, 90));
    run_until_idle();
}

TEST_F(selection_tracker_test, with_the_menu_gesture_a_drag_back_and_forth_opens_the_menu)
{
    // With the gesture on, reversing direction during a drag opens the popup menu instead of
    // finishing the band.
    preference_values.menu_gesture = 1;
    clear_menu_script();
    const size_t menus_before = menu_tracking_log().size();
    const point a = pixel_of(1), b = pixel_of(3);
    inject_mouse_down(at(a.x - 30, a.y - 30));
    run_until_idle();
    move_to(b.x + 30, b.y + 30);
    // The first move, away from the start, opens no menu.
    EXPECT_EQ(menu_tracking_log().size(), menus_before);
    // Moving back to 30 pixels left of the start reverses x, which opens exactly one menu and ends
    // the tracker.
    move_to(a.x - 60, b.y + 30);
    EXPECT_EQ(menu_tracking_log().size(), menus_before + 1);
    EXPECT_EQ(active_tracker_holder::get(), nullptr);
    inject_mouse_up(at(a.x - 60, b.y + 30));
    run_until_idle();
    // The release after the menu selects nothing and leaves no band.
    EXPECT_TRUE(selected_shapes(*figure_).empty());
    EXPECT_EQ(window_->band.left, 1);
}

// A band over control points under such a tool changes the point selection
// of the selected line by the keys held at the press.
class point_band_test : public selection_tracker_test {
protected:
    void SetUp() override
    {
        selection_tracker_test::SetUp();
        // A line with three control points at x = -100, 0 and 100, 100 up in z, which becomes the
        // only selected shape.
        line_ = add(new line_class(figure_));
        for (int k = 0; k < 3; ++k) {
            control_point_class point;
            point.anchor_point = {-100.0f + 100.0f * static_cast<float>(k), 0.0f, 100.0f};
            line_->control_points.append(point);
        }
        figure_->selection.clear();
        figure_->selection.append(line_);
        window_->redraw();
        run_until_idle();
    }
    void install_tool() override { new pending_tool(figure_); }
    point point_pixel(int k)
    {
        float out[2];
        world_to_top_pixel(*figure_, {-100.0f + 100.0f * static_cast<float>(k), 0.0f, 100.0f}, false, out);
        return {static_cast<int32_t>(std::lround(out[0])), static_cast<int32_t>(std::lround(out[1]))};
    }
    // One flag for each control point, in order, where 1 means selected.
    void select_points(std::vector<uint8_t> selected)
    {
        list_template<uint8_t> flags;
        for (uint8_t f : selected)
            flags.append(f);
        line_->set_point_selection(flags);
    }
    std::vector<uint8_t> selected_points() const
    {
        list_template<uint8_t> flags;
        line_->get_point_selection(flags);
        return std::vector<uint8_t>(flags.begin(), flags.end());
    }
    // A band over points 1 and 2 with the keys held from the press on.
    void band_over_last_two(std::initializer_list<UINT> keys)
    {
        // Points 1 and 2 lie 100 units apart. The band reaches 10 pixels beyond them, well short
        // of point 0.
        const point a = point_pixel(1), b = point_pixel(2);
        for (UINT key : keys)
            inject_key_down(key);
        run_until_idle();
        band(point{a.x - 10, a.y - 10}, point{b.x + 10, b.y + 10});
        for (UINT key : keys)
            inject_key_up(key);
        run_until_idle();
    }

    line_class* line_ = nullptr;
};

TEST_F(point_band_test, the_four_key_rules_over_two_of_three_points)
{
    struct row {
        const char* name;
        std::vector<uint8_t> before;
        std::initializer_list<UINT> keys;
        std::vector<uint8_t> after;
    };
    // Each band hits points 1 and 2. Shift unites them with the selection, X takes them away, Ctrl
    // and Z intersect, and no key replaces the selection.
    const row rows[] = {
        {"Shift adds the hit points", {1, 0, 0}, {VK_SHIFT}, {1, 1, 1}},
        {"X removes the hit points", {1, 1, 0}, {'X'}, {1, 0, 0}},
        {"Ctrl keeps the selected among the hit", {1, 1, 0}, {VK_CONTROL}, {0, 1, 0}},
        {"Z keeps the selected among the hit", {1, 0, 1}, {'Z'}, {0, 0, 1}},
        {"no key selects the hit alone", {1, 0, 0}, {}, {0, 1, 1}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row sets its own starting flags, so no row depends on the one before it.
        select_points(r.before);
        band_over_last_two(r.keys);
        EXPECT_EQ(selected_points(), r.after);
        EXPECT_EQ(figure_->selection.count, 1) << "the shapes stay selected";
    }
}

}  // namespace

namespace {

class marker_switch_test : public figure_window_fixture {};

TEST_F(marker_switch_test, a_direction_marker_hit_switches_its_surface_and_names_the_line)
{
    auto* part = add(new part_class(figure_));
    // A part of type 1 holding three four-point lines, 10 apart in z.
    part->part_type = 1;
    for (int i = 0; i < 3; ++i) {
        auto* line = add(new line_class(figure_), part);
        for (int k = 0; k < 4; ++k) {
            control_point_class point;
            point.anchor_point = {static_cast<float>(k) * 10.0f, 0.0f, static_cast<float>(i) * 10.0f};
            line->control_points.append(point);
        }
    }
    // A hit on the part whose element names (-1, 1), as a direction marker hit gives.
    pick_entry marker;
    marker.shape = part;
    marker.element = shape_specifier(figure_);
    marker.element.append(-1);
    marker.element.append(1);
    figure_->pick_list.append(marker);
    bool switched = false;
    // filter_hits returns false and reports the switch through its out parameter.
    EXPECT_FALSE(filter_hits(figure_, switched));
    EXPECT_TRUE(switched);
    EXPECT_EQ(part->switched, 1);
    std::vector<shape_class*> lines;
    for (shape_class* child : children(part))
        lines.push_back(child);
    // The switch adds a fourth line to the part, and the pick list now names the part's second
    // child, with no element.
    ASSERT_EQ(lines.size(), 4u);
    ASSERT_EQ(figure_->pick_list.count, 1);
    EXPECT_EQ(figure_->pick_list[0].shape, lines[1]);
    EXPECT_EQ(figure_->pick_list[0].element.count, 0);
    // Undo takes the added line away and clears the part's switched flag.
    figure_->undo_manager.undo();
    int32_t count = 0;
    for (shape_class* child : children(part)) {
        ++count;
        (void)child;
    }
    EXPECT_EQ(count, 3);
    EXPECT_EQ(part->switched, 0);
}

}  // namespace
