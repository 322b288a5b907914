// The modify tool in the real modelling window, driven by injected input.

#include "tools/modifier_class.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "compat/automation.h"
#include "compat/gl/gl_context.h"
#include "compat/input_focus.h"
#include "compat/keyboard.h"
#include "compat/manual_clock.h"
#include "compat/tick_count.h"
#include "foundation/ktthread_class.h"
#include "foundation/preference_values.h"
#include "foundation/string_table.h"
#include "platform/command_state_buffer.h"
#include "platform/cursors.h"
#include "platform/keys.h"
#include "platform/mouse_tracker_class.h"
#include "platform/tool_window_table.h"
#include "scene/child_range.h"
#include "scene/control_point_list.h"
#include "scene/figure_class.h"
#include "scene/joint_class.h"
#include "scene/line_class.h"
#include "scene/pane_transforms.h"
#include "scene/part_class.h"
#include "support/figure_selection.h"
#include "support/math_test_support.h"
#include "support/part_tree.h"
#include "support/pixel_compare.h"
#include "support/snapshot.h"
#include "tools/creation_tools.h"
#include "tools/point_drags.h"
#include "tools/scissors_dragging_class.h"
#include "tools/tool_selection.h"
#include "views/figure_window_class.h"

namespace {

class modifier_class_test : public testing::Test, public part_tree_builder {
protected:
    void SetUp() override
    {
        adopt_main_thread();
        reset_automation();
        install_manual_clock();
        // Fixed timing under the manual clock, so the 300 ms advances below fall on a known side
        // of it.
        SetDoubleClickTime(500);
        load_cursors();
        figure_ = new figure_class;
        // owner is the part_tree_builder's figure, used by add_line and add_part.
        owner = figure_;
        window_ = new figure_window_class(figure_);
        // The figure takes the window, so deleting the figure in TearDown also disposes of it.
        figure_->figure_window.owned_pointer_reset(window_);
        window_->move_client_to(0, 0);
        window_->set_client_size(800, 600, 0);
        window_->show();
        // At 1 mm a pixel, world offsets in the front pane equal pixel offsets, which the drag
        // test relies on.
        figure_->settings.units[0].unit = 0;  // mm, 1 mm a pixel
        figure_->settings.units[0].scale1000 = 1000;
        // Snapping is off so dragged points land exactly where the pointer is.
        figure_->settings.snap = 0;
        window_->redraw();
        run_until_idle();
    }
    void TearDown() override
    {
        // Puts the default tools back and drops any tracker before the figure they point at is
        // deleted.
        install_creation_tools();
        active_tracker_holder::set(nullptr);
        delete figure_;
        reset_automation();
        uninstall_manual_clock();
        // Preferences are global, so they are reset for the next test.
        preference_values = preference_values_record{};
    }
    void save(const char* name)
    {
        save_snapshot(window_->host_window(), name, false);
    }
    POINT at(float x, float y)
    {
        // Rounds pane coordinates to the nearest pixel and turns them into screen coordinates for
        // injection.
        return screen_point_of(window_->host_window(), static_cast<int>(x + 0.5f), static_cast<int>(y + 0.5f));
    }
    figure_class* figure_ = nullptr;
    figure_window_class* window_ = nullptr;
};

TEST_F(modifier_class_test, an_x_z_drag_across_a_selected_line_cuts_it_in_one_undo_step)
{
    line_class* line = add_line(figure_->root_part.get(), {{-100, 0, 0}, {100, 0, 0}});
    select_shapes(*figure_, {line});
    new modifier_class(figure_);
    window_->redraw();
    run_until_idle();
    float above[2], below[2];
    // Points 40 mm above and below the line in the front pane, so the drag crosses it at x = 0.
    world_to_front_pixel(*figure_, {0, 40, 0}, false, above);
    world_to_front_pixel(*figure_, {0, -40, 0}, false, below);

    set_key_down('X', true);
    set_key_down('Z', true);
    inject_mouse_down(at(above[0], above[1]));
    run_until_idle();
    EXPECT_NE(dynamic_cast<scissors_dragging_class*>(active_tracker_holder::get()), nullptr);
    inject_mouse_move(at(below[0], below[1]));
    run_until_idle();
    // Lets the manual clock pass 300 ms and runs an idle tick, so the held drag gets its timed
    // update before the snapshot.
    advance_manual_clock(300);
    window_idle_tick(GetTickCount());
    run_until_idle();
    save("scissors-middle");
    inject_mouse_up(at(below[0], below[1]));
    run_until_idle();
    set_key_down('X', false);
    set_key_down('Z', false);
    save("scissors-after");

    ASSERT_EQ(line->control_points.count(), 3);
    // The cut inserts one point where the drag crossed; 1.5 mm of tolerance covers pixel rounding.
    EXPECT_NEAR(line->control_points[1].anchor_point.x, 0.0f, 1.5f);
    // Undo must remove the cut in one step.
    figure_->undo_manager.undo();
    EXPECT_EQ(line->control_points.count(), 2);
}

TEST_F(modifier_class_test, a_press_in_empty_space_starts_the_scissors_only_with_x_and_z_or_ctrl)
{
    line_class* line = add_line(figure_->root_part.get(), {{-100, 0, 0}, {100, 0, 0}});
    select_shapes(*figure_, {line});
    new modifier_class(figure_);
    float p[2];
    world_to_front_pixel(*figure_, {0, 40, 0}, false, p);
    // X with Z or Ctrl starts the scissors, and Shift does not stop them. Space stops them, and X
    // or Z alone does not start them.
    struct {
        std::vector<UINT> keys;
        bool scissors;
    } cases[] = {
        {{'X', 'Z'}, true},
        {{'X', VK_CONTROL}, true},
        {{'X', 'Z', VK_SHIFT}, true},
        {{'X', 'Z', VK_SPACE}, false},
        {{'Z'}, false},
        {{'X'}, false},
    };
    int32_t n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n++);
        for (UINT key : c.keys)
            set_key_down(key, true);
        inject_mouse_down(at(p[0], p[1]));
        run_until_idle();
        EXPECT_EQ(dynamic_cast<scissors_dragging_class*>(active_tracker_holder::get()) != nullptr, c.scissors);
        inject_mouse_up(at(p[0], p[1]));
        run_until_idle();
        // Clears any leftover tracker so each case starts from a bare press.
        active_tracker_holder::set(nullptr);
        for (UINT key : c.keys)
            set_key_down(key, false);
    }
    // A press and release on one spot cuts nothing, whatever the keys.
    EXPECT_EQ(line->control_points.count(), 2);
}

TEST_F(modifier_class_test, ctrl_m_steps_one_selected_point_through_the_selected_lines_and_wraps)
{
    line_class* a = add_line(figure_->root_part.get(), {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    line_class* b = add_line(figure_->root_part.get(), {{0, 10, 0}, {10, 10, 0}});
    select_shapes(*figure_, {a, b});
    auto* tool = new modifier_class(figure_);
    auto selected = [&] {
        std::string out;
        for (line_class* line : {a, b})
            for (int32_t i = 0; i < line->control_points.count(); ++i)
                if (line->control_points[i].selected)
                    out += (line == a ? "A" : "B") + std::to_string(i) + " ";
        return out;
    };
    // With nothing selected the first step selects A0. It then walks every point of A, then of B,
    // and wraps from B1 to A0. Stepping backward from A0 wraps to B1.
    for (const char* expected : {"A0 ", "A1 ", "A2 ", "B0 ", "B1 ", "A0 "}) {
        tool->modify_control_points(true, nullptr);
        EXPECT_EQ(selected(), expected);
    }
    tool->modify_control_points(false, nullptr);
    EXPECT_EQ(selected(), "B1 ");
    tool->modify_control_points(false, nullptr);
    EXPECT_EQ(selected(), "B0 ");

    // The command texts come from the string table, so it is loaded before the state queries.
    load_string_table();
    command_state_buffer forward, backward;
    tool->modify_control_points(true, &forward);
    tool->modify_control_points(false, &backward);
    EXPECT_STREQ(forward.text, "&Next Control Point\tCtrl+M");
    EXPECT_STREQ(backward.text, "&Previous Control Point\tCtrl+Shift+M");
    EXPECT_EQ(backward.enabled, 1);
}

TEST_F(modifier_class_test, presses_on_points_toggle_select_alone_drag_and_delete)
{
    line_class* line = add_line(figure_->root_part.get(), {{-100, 0, 0}, {0, 0, 0}, {100, 0, 0}});
    select_shapes(*figure_, {line});
    new modifier_class(figure_);
    window_->redraw();
    run_until_idle();
    auto pixel_of = [&](int32_t i) {
        float p[2];
        world_to_front_pixel(*figure_, line->control_points[i].anchor_point, false, p);
        return at(p[0], p[1]);
    };
    // A full click with the given keys held, releasing the tracker and the keys afterwards.
    auto press = [&](int32_t i, std::vector<UINT> keys) {
        for (UINT key : keys)
            set_key_down(key, true);
        inject_mouse_down(pixel_of(i));
        run_until_idle();
        inject_mouse_up(pixel_of(i));
        run_until_idle();
        active_tracker_holder::set(nullptr);
        for (UINT key : keys)
            set_key_down(key, false);
    };
    // A press on an unselected point: it alone is selected and dragged.
    set_key_down(VK_CONTROL, false);
    inject_mouse_down(pixel_of(0));
    run_until_idle();
    EXPECT_NE(active_tracker_holder::get(), nullptr);
    EXPECT_EQ(dynamic_cast<scissors_dragging_class*>(active_tracker_holder::get()), nullptr);
    inject_mouse_up(pixel_of(0));
    run_until_idle();
    active_tracker_holder::set(nullptr);
    EXPECT_TRUE(line->is_point_selected(0));
    EXPECT_FALSE(line->is_point_selected(1));
    // Ctrl toggles single points.
    press(2, {VK_CONTROL});
    EXPECT_TRUE(line->is_point_selected(0));
    EXPECT_TRUE(line->is_point_selected(2));
    press(2, {VK_CONTROL});
    EXPECT_FALSE(line->is_point_selected(2));
    // Selects point 2 again, so points 0 and 2 are selected for the delete below.
    press(2, {VK_CONTROL});
    // X+Z on a selected point deletes every selected point in one step.
    press(0, {'X', 'Z'});
    // Both selected points go and only point 1 remains; undo brings back all three in one step.
    ASSERT_EQ(line->control_points.count(), 1);
    figure_->undo_manager.undo();
    EXPECT_EQ(line->control_points.count(), 3);
}

TEST_F(modifier_class_test, a_point_drag_step_reaches_the_window_in_one_present_and_reads_nothing_from_it)
{
    line_class* line = add_line(figure_->root_part.get(), {{-100, 0, 0}, {0, 0, 0}, {100, 0, 0}});
    select_shapes(*figure_, {line});
    new modifier_class(figure_);
    window_->redraw();
    run_until_idle();
    float p[2];
    world_to_front_pixel(*figure_, line->control_points[1].anchor_point, false, p);
    inject_mouse_down(at(p[0], p[1]));
    run_until_idle();
    ASSERT_NE(dynamic_cast<control_point_dragging_class*>(active_tracker_holder::get()), nullptr);
    advance_manual_clock(300);  // past the hold time
    const rectangle client = window_->client_rect();
    // The whole client area in pixels, the most a step may read back.
    const long long window_px = static_cast<long long>(client.width()) * client.height();
    auto move_by = [&](int32_t dx, int32_t dy) { inject_mouse_move(at(p[0] + float(dx), p[1] + float(dy))); };
    auto expect_at = [&](float x, float y) {
        EXPECT_NEAR(line->control_points[1].anchor_point.x, x, 1e-3f);
        EXPECT_NEAR(line->control_points[1].anchor_point.y, y, 1e-3f);
    };
    for (int32_t step = 1; step <= 3; ++step) {
        SCOPED_TRACE(step);
        const gl_swap_counts before = gl_swap_counters();
        // The move, then the paint its redraw asks for, as the loop runs them.
        move_by(10 * step, -6 * step);
        run_until_idle();
        // Each step costs exactly one swap and reads nothing from the window, and what it reads
        // back never exceeds one window of pixels.
        EXPECT_EQ(gl_swap_counters().swaps - before.swaps, 1);
        EXPECT_EQ(gl_swap_counters().pixels_read_from_window - before.pixels_read_from_window, 0);
        EXPECT_LE(gl_swap_counters().pixels_read_back - before.pixels_read_back, window_px);
        // Screen y grows downward, so moving by (10, -6) pixels per step moves the point by (10,
        // 6) mm.
        expect_at(10.0f * float(step), 6.0f * float(step));
    }
    {
        // Moves that wait together reach the window in one present, at the
        // latest: the first is a step of its own, the others give way to the
        // last while its paint waits, and that step draws no overlay.
        const gl_swap_counts before = gl_swap_counters();
        move_by(40, -24);
        move_by(50, -30);
        move_by(60, -36);
        run_until_idle();
        EXPECT_EQ(gl_swap_counters().swaps - before.swaps, 1);
        expect_at(60.0f, 36.0f);
    }
    // What the steps left is a whole repaint's picture.
    const pixel_buffer stepped = window_pixels(window_->host_window());
    save("point_drag_steps");
    window_->redraw();
    run_until_idle();
    const pixel_buffer whole = window_pixels(window_->host_window());
    // The picture left by the incremental steps must match a full repaint pixel for pixel.
    EXPECT_EQ(count_differing_colours(stepped, whole), 0);
    inject_mouse_up(at(p[0] + 60.0f, p[1] - 36.0f));
    run_until_idle();
    active_tracker_holder::set(nullptr);
    expect_at(60.0f, 36.0f);
}

// A zig-zag of five points with handles either side, points 1 and 2 selected.
line_class* handled_zigzag(part_tree_builder& tree, part_class* root)
{
    line_class* line = tree.add_line(root, {{0, 0, 0}, {10, 20, 0}, {20, 0, 0}, {30, 20, 0}, {40, 0, 0}});
    for (control_point_class& point : line->control_points) {
        point.handle_kind = handle_kind_independent;
        // Handles are independent, with the in handle at (-3, -1) and the out handle at (+4, +2)
        // from each anchor.
        point.in_handle_point = point.anchor_point - vec3(3, 1, 0);
        point.out_handle_point = point.anchor_point + vec3(4, 2, 0);
    }
    line->control_points[1].selected = 1;
    line->control_points[2].selected = 1;
    return line;
}

int32_t child_count(part_class* part)
{
    int32_t n = 0;
    // The only count available is by walking the children.
    for (shape_class* child : children(part)) {
        (void)child;
        ++n;
    }
    return n;
}

bool same_point(const control_point_class& a, const control_point_class& b)
{
    // Handle points count only when the kind is not handle_kind_none, so a point whose handles are
    // unused still compares equal.
    return a.anchor_point == b.anchor_point && a.handle_kind == b.handle_kind &&
           (a.handle_kind == handle_kind_none ||
            (a.in_handle_point == b.in_handle_point && a.out_handle_point == b.out_handle_point));
}

TEST_F(modifier_class_test, point_edits_change_only_the_selected_points_in_one_undo_step)
{
    struct edit_case {
        const char* name;
        void (*run)(modifier_class*);
    };
    // Each edit runs on a fresh pair of zigzags with only the first line selected, and every edit
    // must go back in one undo step.
    const edit_case cases[] = {
        {"iron", [](modifier_class* t) { t->iron(nullptr); }},
        {"smooth", [](modifier_class* t) { t->smooth(nullptr, true, 0); }},
        {"unsmooth", [](modifier_class* t) { t->smooth(nullptr, false, 0); }},
        {"reverse", [](modifier_class* t) { t->reverse(nullptr); }},
        {"degenerate", [](modifier_class* t) { t->degenerate(nullptr); }},
    };
    for (const edit_case& c : cases) {
        SCOPED_TRACE(c.name);
        line_class* line = handled_zigzag(*this, figure_->root_part.get());
        line_class* other = handled_zigzag(*this, figure_->root_part.get());
        select_shapes(*figure_, {line});
        auto* tool = new modifier_class(figure_);
        const control_point_list before = line->control_points;
        c.run(tool);
        // Points 0, 3 and 4 are unselected and must not move, while at least one of points 1 and 2
        // must change.
        for (int32_t i : {0, 3, 4})
            EXPECT_TRUE(same_point(line->control_points[i], before[i])) << i;
        EXPECT_FALSE(same_point(line->control_points[1], before[1]) &&
                     same_point(line->control_points[2], before[2]));
        // The other line was built the same way, so it is compared against the same before copy
        // and must be untouched.
        for (int32_t i = 0; i < 5; ++i)
            EXPECT_TRUE(same_point(other->control_points[i], before[i])) << i;
        figure_->undo_manager.undo();
        for (int32_t i = 0; i < 5; ++i)
            EXPECT_TRUE(same_point(line->control_points[i], before[i])) << i;
        // Discards this case's modify tool before the next case makes another.
        install_creation_tools();
    }
}

// A line whose middle point is bound to a quarter-turn rotator about the
// vertical line through (1, -1, 0): stored (deformed) it runs (0, 0, 0),
// (3, -1, 0), (2, 0, 0); in the rest pose its middle point is at (1, 1, 0).
line_class* skinned_line(part_tree_builder& tree, part_class* root)
{
    part_class* joint = tree.add_part(root, "joint");
    joint->joint.set_type(false, joint_rotator);
    joint->joint.points[0] = {1, -1, 0};
    joint->joint.points[1] = {1, -1, 1};
    joint->joint.set_scalar(0.5f);
    line_class* line = tree.add_line(root, {{0, 0, 0}, {3, -1, 0}, {2, 0, 0}});
    line->control_points[1].skin_bindings.append(joint, 1.0f);
    line->control_points[1].selected = 1;
    return line;
}

TEST_F(modifier_class_test, iron_and_smooth_of_a_skinned_line_work_on_its_rest_pose)
{
    line_class* line = skinned_line(*this, figure_->root_part.get());
    select_shapes(*figure_, {line});
    auto* tool = new modifier_class(figure_);

    // Ironed in the rest pose the middle point goes to (1, 0.5, 0) with
    // handles at (0.5, 0.5, 0) and (1.5, 0.5, 0); the quarter turn carries
    // them back. Ironed as stored, it would stay at (3, -1, 0).
    tool->iron(nullptr);
    const control_point_class& middle = line->control_points[1];
    expect_near(middle.anchor_point, {2.5f, -1, 0});
    expect_near(middle.in_handle(), {2.5f, -0.5f, 0});
    expect_near(middle.out_handle(), {2.5f, -1.5f, 0});
    expect_near(line->control_points[0].anchor_point, {0, 0, 0});
    expect_near(line->control_points[2].anchor_point, {2, 0, 0});
    figure_->undo_manager.undo();
    expect_near(line->control_points[1].anchor_point, {3, -1, 0});
    // Undo also takes back the handles that ironing gave the point.
    EXPECT_EQ(line->control_points[1].handle_kind, handle_kind_none);

    // The rest pose is symmetric about x = 1, so the smoothed handles lie
    // along x there and along y once turned; from the stored points they
    // would lie along x.
    tool->smooth(nullptr, true, 0);
    const control_point_class& smoothed = line->control_points[1];
    // Smoothing keeps the anchor and only adds handles.
    expect_near(smoothed.anchor_point, {3, -1, 0});
    EXPECT_NEAR(smoothed.in_handle().x, 3.0f, 1e-5f);
    EXPECT_NEAR(smoothed.out_handle().x, 3.0f, 1e-5f);
    // The stored handles run along y, one on each side of the anchor at y -1, which their sum of
    // -2 confirms.
    EXPECT_GT(smoothed.in_handle().y, -1.0f + 0.1f);
    EXPECT_NEAR(smoothed.in_handle().y + smoothed.out_handle().y, -2.0f, 1e-5f);
    figure_->undo_manager.undo();
    EXPECT_EQ(line->control_points[1].handle_kind, handle_kind_none);
    install_creation_tools();
}

TEST_F(modifier_class_test, degenerate_moves_the_selected_points_to_their_average_and_needs_two)
{
    line_class* line = handled_zigzag(*this, figure_->root_part.get());
    line_class* other = handled_zigzag(*this, figure_->root_part.get());
    select_shapes(*figure_, {line, other});
    other->select_all_points(false, true);
    auto* tool = new modifier_class(figure_);
    command_state_buffer state;
    // With a state buffer the call only reports whether degenerate is enabled; the call with
    // nullptr below does the edit.
    tool->degenerate(&state);
    EXPECT_EQ(state.enabled, 1);
    tool->degenerate(nullptr);
    // Points 1 and 2 of the line, (10, 20, 0) and (20, 0, 0), both move to their average, (15, 10,
    // 0). The other line's point 1 stays where it was.
    EXPECT_EQ(line->control_points[1].anchor_point, vec3(15, 10, 0));
    EXPECT_EQ(line->control_points[2].anchor_point, vec3(15, 10, 0));
    EXPECT_EQ(other->control_points[1].anchor_point, vec3(10, 20, 0));

    line->control_points[1].selected = 0;
    command_state_buffer one;
    tool->degenerate(&one);
    // With one selected point the command is off, and running it anyway leaves the point where it
    // is.
    EXPECT_EQ(one.enabled, 0);
    tool->degenerate(nullptr);
    EXPECT_EQ(line->control_points[2].anchor_point, vec3(15, 10, 0));
}

TEST_F(modifier_class_test, select_all_and_clear_act_on_points_of_the_selected_shapes)
{
    line_class* line = handled_zigzag(*this, figure_->root_part.get());
    line_class* other = handled_zigzag(*this, figure_->root_part.get());
    other->select_all_points(false, true);
    select_shapes(*figure_, {line});
    auto* tool = new modifier_class(figure_);
    // Only the selected line's points get selected; the other line stays without a point
    // selection.
    tool->select_all(nullptr);
    for (const control_point_class& point : line->control_points)
        EXPECT_TRUE(point.selected);
    EXPECT_FALSE(other->has_point_selection());

    line->control_points[0].selected = 0;
    // With Ctrl the selected points are deleted instead of the shape. Point 0 was deselected, so
    // only it remains.
    tool->clear(static_cast<int32_t>(modifier_ctrl), nullptr);
    ASSERT_EQ(line->control_points.count(), 1);
    EXPECT_EQ(line->control_points[0].anchor_point, vec3(0, 0, 0));
    figure_->undo_manager.undo();
    EXPECT_EQ(line->control_points.count(), 5);

    // Without Z or Ctrl the shapes themselves go.
    const int32_t children_before = child_count(figure_->root_part.get());
    // Without Z or Ctrl the selected shape itself is deleted, one fewer child of the root.
    tool->clear(0, nullptr);
    EXPECT_EQ(child_count(figure_->root_part.get()), children_before - 1);
}

TEST_F(modifier_class_test, memory_apply_pairs_selected_line_points_with_selected_memory_points)
{
    line_class* line = add_line(figure_->root_part.get(),
                                {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {40, 0, 0}, {50, 0, 0}});
    for (int32_t i : {1, 3, 5})
        line->control_points[i].selected = 1;
    control_point_list memory;
    for (int32_t i = 0; i < 7; ++i) {
        control_point_class point(vec3(static_cast<float>(i), 100, 0));
        // Selected line points 1, 3 and 5 pair in order with the first three selected memory
        // points, 1, 3 and 4. So they get (1, 100, 0), (3, 100, 0) and (4, 100, 0), and memory
        // points 5 and 6 go unused.
        point.selected = i != 0 && i != 2 ? 1 : 0;  // five selected: 1, 3, 4, 5, 6
        memory.append(point);
    }
    figure_->control_point_memory = memory;
    select_shapes(*figure_, {line});
    auto* tool = new modifier_class(figure_);
    tool->apply_memory(false);
    const vec3 expected[] = {{0, 0, 0}, {1, 100, 0}, {20, 0, 0}, {3, 100, 0}, {40, 0, 0}, {4, 100, 0}};
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(line->control_points[i].anchor_point, expected[i]) << i;
    figure_->undo_manager.undo();
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(line->control_points[i].anchor_point, vec3(10.0f * static_cast<float>(i), 0, 0)) << i;
}

TEST_F(modifier_class_test, switch_turns_the_surface_and_keeps_the_selected_point_in_one_undo_step)
{
    auto* part = new part_class(figure_);
    part->part_type = 1;
    figure_->root_part->insert_child(part, -1);
    for (int32_t i = 0; i < 4; ++i) {
        // Four rows of five points, 10 apart along y.
        const auto y = static_cast<float>(i) * 10.0f;
        add_line(part, {{0, y, 0}, {10, y, 0}, {20, y, 0}, {30, y, 0}, {40, y, 0}});
    }
    std::vector<line_class*> lines;
    for (shape_class* child : children(part))
        lines.push_back(static_cast<line_class*>(child));
    line_class* second = lines[1];
    // The kept point is (20, 10, 0): the second row's point 2.
    second->control_points[2].selected = 1;
    select_shapes(*figure_, {second});
    auto* tool = new modifier_class(figure_);
    command_state_buffer state;
    tool->switch_surface(&state);
    EXPECT_EQ(state.enabled, 1);
    tool->switch_surface(nullptr);
    std::vector<int32_t> counts;
    for (shape_class* child : children(part))
        counts.push_back(static_cast<line_class*>(child)->control_points.count());
    // Switching turns four lines of five points into five lines of four. The kept point becomes
    // point 1 of the active line and stays selected.
    EXPECT_EQ(counts, (std::vector<int32_t>{4, 4, 4, 4, 4}));
    ASSERT_GT(figure_->selection.count, 0);
    auto* active = static_cast<line_class*>(figure_->selection[0]);
    EXPECT_EQ(active->control_points[1].anchor_point, vec3(20, 10, 0));
    EXPECT_EQ(active->control_points[1].selected, 1);
    figure_->undo_manager.undo();
    counts.clear();
    for (shape_class* child : children(part))
        counts.push_back(static_cast<line_class*>(child)->control_points.count());
    // Undo must restore the original four rows in one step.
    EXPECT_EQ(counts, (std::vector<int32_t>{5, 5, 5, 5}));

    // The part itself selected has no point to keep: it turns whole.
    select_shapes(*figure_, {part});
    tool->switch_surface(nullptr);
    counts.clear();
    for (shape_class* child : children(part))
        counts.push_back(static_cast<line_class*>(child)->control_points.count());
    EXPECT_EQ(counts, (std::vector<int32_t>{4, 4, 4, 4, 4}));

    // A shape outside surface parts cannot switch.
    line_class* loose = add_line(figure_->root_part.get(), {{0, 0, 0}, {1, 0, 0}});
    select_shapes(*figure_, {loose});
    command_state_buffer off;
    tool->switch_surface(&off);
    EXPECT_EQ(off.enabled, 0);
}

}  // namespace

namespace {

// Pixels in the "Inactive Control Points" colour (1.0, 0.25, 0.25).
int32_t unselected_point_pixels(const pixel_buffer& image)
{
    int32_t n = 0;
    for (uint32_t p : image.pixels()) {
        // Splits each pixel into red, green and blue bytes. The bounds bracket (255, 64, 64), the
        // colour (1.0, 0.25, 0.25) in bytes, with room for blending at edges.
        const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        n += r > 200 && g > 40 && g < 90 && b > 40 && b < 90;
    }
    return n;
}

TEST_F(modifier_class_test, tools_ok_takes_the_points_off_the_panes)
{
    line_class* line = add_line(figure_->root_part.get(), {{-100, 0, 0}, {0, 50, 0}, {100, 0, 0}});
    select_shapes(*figure_, {line});
    new modifier_class(figure_);
    window_->redraw();
    run_until_idle();
    // Some point pixels must show first, so their absence after finishing proves the tool removed
    // them.
    EXPECT_GT(unselected_point_pixels(window_pixels(window_->host_window())), 0);
    finish_current_tool(figure_);
    run_until_idle();
    save("modify_then_ok");
    EXPECT_EQ(unselected_point_pixels(window_pixels(window_->host_window())), 0);
}

}  // namespace
