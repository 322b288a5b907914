// A drag in the real modelling window: a test tool draws its line in the
// XOR overlay, commits one undo step, and the panes come back whole.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "compat/automation.h"
#include "compat/gl/gl.h"
#include "compat/gl/gl_context.h"
#include "compat/input_focus.h"
#include "compat/manual_clock.h"
#include "foundation/ktthread_class.h"
#include "foundation/preference_values.h"
#include "platform/cursors.h"
#include "platform/gl_scopes.h"
#include "platform/opengl_scope_class.h"
#include "platform/mouse_tracker_class.h"
#include "platform/tool_window_table.h"
#include "compat/tick_count.h"
#include "scene/cursor_hide_scope.h"
#include "scene/cursor_moves.h"
#include "scene/figure_class.h"
#include "scene/undo/undo_action_class.h"
#include "script/script_interface.h"
#include "shell/dispatch_command.h"
#include "support/snapshot.h"
#include "tools/click_handler_class.h"
#include "tools/dragging_tracker_class.h"
#include "tools/tool_selection.h"
#include "tools/xor_overlay_scope.h"
#include "views/figure_window_class.h"
#include "support/xor_line_tool.h"
#include "tools/creation_tools.h"

namespace {

constexpr uint32_t rgb_mask = 0x00FFFFFFu;

class dragging_tracker_test : public testing::Test {
protected:
    void SetUp() override
    {
        // The order matters here: thread, automation and the manual clock are set up before any
        // window exists, and the double-click time of 500 ms is set before the tool is chosen,
        // because the drag's hold time is taken from it (the perspective test expects 250).
        adopt_main_thread();
        reset_automation();
        install_manual_clock();
        SetDoubleClickTime(500);
        load_cursors();
        // The xor line tool's log is shared, so it is cleared for each test; the log sizes
        // asserted below then count only this test's events.
        xor_line_log.clear();
        xor_line_segments = 1;
        figure_ = new figure_class;
        window_ = new figure_window_class(figure_);
        // The figure takes ownership of the window through its figure_window pointer, which is why
        // TearDown deletes only figure_.
        figure_->figure_window.owned_pointer_reset(window_);
        window_->move_client_to(0, 0);
        window_->set_client_size(800, 600, 0);
        window_->show();
        // Lets the show and the first paint finish before any test reads pixels or presses.
        run_until_idle();
        choose_xor_line_tool();
    }
    void TearDown() override
    {
        // The ordinary creation tools are put back and any tracker still active is dropped before
        // the figure is deleted; then automation, clock and preferences are reset so the next test
        // starts from defaults.
        install_creation_tools();
        active_tracker_holder::set(nullptr);
        delete figure_;
        reset_automation();
        uninstall_manual_clock();
        preference_values = preference_values_record{};
    }
    void save(const char* name)
    {
        save_snapshot(window_->host_window(), name, false);
    }
    // Turns a point in window client coordinates into the screen point that the injected mouse
    // events take.
    POINT at(int x, int y) { return screen_point_of(window_->host_window(), x, y); }

    figure_class* figure_ = nullptr;
    figure_window_class* window_ = nullptr;
};

TEST_F(dragging_tracker_test, a_line_dragged_in_xor_in_the_front_pane_leaves_it_whole_and_commits_one_step)
{
    figure_->settings.snap = 1;
    figure_->settings.units[0].unit = 0;  // mm, 1 mm a pixel
    figure_->settings.units[0].scale1000 = 1000;
    window_->redraw();
    run_until_idle();
    // Pane index 2 is the front pane used here, and the press lands at its centre.
    const rectangle front = figure_->pane_rect(2);
    const int x = (front.left + front.right) / 2;
    const int y = (front.top + front.bottom) / 2;
    // This is the reference image taken before the press, and both the mid-drag and the final
    // images are compared with it.
    const pixel_buffer before = window_pixels(window_->host_window());

    inject_mouse_down(at(x, y));
    run_until_idle();
    // The press must install a drag tracker; the cast to xor_line_drag further down relies on
    // that.
    ASSERT_NE(active_tracker_holder::get(), nullptr);
    const vec3 start = figure_->cursor.position;

    // Held back for half the double-click time, then delivered.
    inject_mouse_move(at(x + 40, y - 30));
    // Until the hold time passes, the move is held back, so the log holds only the redraw made for
    // the press.
    run_until_idle();
    EXPECT_EQ(xor_line_log, std::vector<std::string>{"redraw"});
    // 300 ms is more than the 250 ms hold (half of 500), so this idle tick delivers the held move
    // and brings the log to three entries.
    advance_manual_clock(300);
    window_idle_tick(GetTickCount());
    run_until_idle();
    ASSERT_EQ(xor_line_log.size(), 3u);

    // Snap: whole steps of five pixels on the pane's plane, the depth kept.
    auto* drag = static_cast<xor_line_drag*>(active_tracker_holder::get());
    // Example: a move of 40 and -30 pixels at one world unit a pixel snaps to multiples of 5, so
    // fmod of each coordinate must come out exactly 0.
    const float step = 5.0f;
    ASSERT_EQ(figure_->world_per_pixel(), 1.0f);
    for (float v : {drag->current_point.x, drag->current_point.y}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(std::fmod(v, step), 0.0f);
    }
    // The front pane keeps motion on its plane: z stays at the press depth, and the constraint
    // axis is z with index 2.
    EXPECT_EQ(drag->current_point.z, start.z);
    EXPECT_EQ(drag->constraint_axis.z, 1.0f);
    EXPECT_EQ(drag->axis_index, 2);
    // A move that snaps to the same point: no update, no redraw.
    inject_mouse_move(at(x + 41, y - 30));
    run_until_idle();
    // Moving one pixel further to x+41 still snaps to the point reached from x+40, so the log must
    // stay at three entries.
    EXPECT_EQ(xor_line_log.size(), 3u);

    const pixel_buffer middle = window_pixels(window_->host_window());
    save("drag-middle");
    // Each masked pixel that changed must be the bitwise inverse of its old colour, as XOR drawing
    // gives, and more than 20 of them show the line was drawn.
    int inverted = 0;
    for (size_t i = 0; i < before.pixels().size(); ++i)
        if ((middle.pixels()[i] & rgb_mask) != (before.pixels()[i] & rgb_mask)) {
            EXPECT_EQ(middle.pixels()[i] & rgb_mask, ~before.pixels()[i] & rgb_mask);
            ++inverted;
        }
    EXPECT_GT(inverted, 20);

    // Releasing at the last moved point ends the drag and clears the active tracker.
    inject_mouse_up(at(x + 40, y - 30));
    run_until_idle();
    save("drag-after");
    EXPECT_EQ(active_tracker_holder::get(), nullptr);
    // The 3-D cursor stays where the drag ended: the panes are compared without it.
    const pixel_buffer after = [&] {
        cursor_hide_scope hidden(figure_);
        return window_pixels(window_->host_window());
    }();
    int changed = 0;
    for (size_t i = 0; i < before.pixels().size(); ++i)
        changed += (after.pixels()[i] & rgb_mask) != (before.pixels()[i] & rgb_mask);
    // The overlay must be erased exactly, with no masked pixel left different, and exactly one
    // undo step must be committed.
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(figure_->undo_manager.step_count(), 1);
    EXPECT_NE(start.x, figure_->cursor.position.x);

    xor_line_log.clear();
    // Undo and then redo are dispatched, and the log shows the tool's action received both, in
    // that order.
    dispatch_command(57643, 0);
    dispatch_command(57644, 0);
    EXPECT_EQ(xor_line_log, (std::vector<std::string>{"undo", "redo"}));
}

TEST_F(dragging_tracker_test, with_a_kept_back_image_the_line_is_drawn_there_and_the_pane_comes_back_whole)
{
    // With the back buffer allowed, resizing away and back makes the window rebuild its buffers,
    // after which a back buffer must exist.
    preference_values.draw_without_back_buffer = 0;
    window_->set_client_size(801, 600, 0);
    window_->set_client_size(800, 600, 0);
    ASSERT_TRUE(window_->back_buffer);
    window_->redraw();
    run_until_idle();
    const rectangle front = figure_->pane_rect(2);
    const int x = (front.left + front.right) / 2;
    const int y = (front.top + front.bottom) / 2;
    const pixel_buffer before = window_pixels(window_->host_window());
    inject_mouse_down(at(x, y));
    run_until_idle();
    // Here the move and the clock advance both come before a single idle run, so the held move is
    // delivered by the tick.
    inject_mouse_move(at(x + 40, y - 30));
    advance_manual_clock(300);
    window_idle_tick(GetTickCount());
    run_until_idle();
    ASSERT_EQ(xor_line_log.size(), 3u);
    int inverted = 0;
    const pixel_buffer middle = window_pixels(window_->host_window());
    for (size_t i = 0; i < before.pixels().size(); ++i)
        inverted += (middle.pixels()[i] & rgb_mask) != (before.pixels()[i] & rgb_mask);
    // Only the count of changed pixels is checked here, not that each of them is inverted.
    EXPECT_GT(inverted, 20);
    inject_mouse_up(at(x + 40, y - 30));
    run_until_idle();
    // The 3-D cursor stays where the drag ended: the panes are compared without it.
    const pixel_buffer after = [&] {
        cursor_hide_scope hidden(figure_);
        return window_pixels(window_->host_window());
    }();
    int changed = 0;
    for (size_t i = 0; i < before.pixels().size(); ++i)
        changed += (after.pixels()[i] & rgb_mask) != (before.pixels()[i] & rgb_mask);
    EXPECT_EQ(changed, 0);
}

TEST_F(dragging_tracker_test, the_plane_of_a_drag_in_the_perspective_pane_follows_the_cursor_plane)
{
    struct row {
        int32_t plane;
        vec3 axis;
    };
    // Each main working plane 0, 1 and 2 must give the same axis index and a unit axis along x, y
    // or z.
    const row rows[] = {{0, vec3(1, 0, 0)}, {1, vec3(0, 1, 0)}, {2, vec3(0, 0, 1)}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.plane);
        figure_->working_plane = r.plane;
        // The drag is built directly with pane argument 3, so only the constructor's choice of
        // plane is tested, with no press or events.
        xor_line_drag drag(window_, point{500, 100}, 0, 3, vec3(), nullptr);
        EXPECT_EQ(drag.axis_index, r.plane);
        EXPECT_EQ(drag.constraint_axis.x, r.axis.x);
        EXPECT_EQ(drag.constraint_axis.z, r.axis.z);
    }
    // View: the view direction, a unit vector.
    figure_->working_plane = 3;
    xor_line_drag drag(window_, point{500, 100}, 0, 3, vec3(), nullptr);
    EXPECT_EQ(drag.axis_index, 3);
    EXPECT_NEAR(vec3_length(drag.constraint_axis), 1.0f, 1e-5);
    EXPECT_EQ(drag.hold_ms, 250);  // half the double-click time
}

TEST_F(dragging_tracker_test, a_commit_is_one_undo_step_reported_in_record_mode)
{
    const int32_t saved_mode = script_mode;
    // script_mode is 1 before the commit, so the report can be seen running under mode 2 and the
    // mode can be seen put back to 1 afterwards.
    script_mode = 1;
    figure_->selection.clear();
    xor_line_drag drag(window_, point{100, 400}, 0, 2, vec3(), nullptr);
    // One step already holds an action and new_step_pending is cleared, so the commit's action
    // must go into a new step, which makes two in all.
    figure_->undo_manager.start_new_step(true).record_action([] { return new xor_line_action; });
    figure_->undo_manager.new_step_pending = false;
    int32_t mode_in_report = -1;
    // The first callback records the drag's action; the second gets &mode_in_report as its context
    // and writes the script_mode in force while it runs.
    drag.commit(
        [](dragging_tracker_class& d, void*) {
            d.figure->undo_manager.record_action([] { return new xor_line_action; });
        },
        &mode_in_report, [](dragging_tracker_class&, void* context) { *static_cast<int32_t*>(context) = script_mode; });
    EXPECT_EQ(mode_in_report, 2);
    EXPECT_EQ(script_mode, 1);
    EXPECT_EQ(figure_->undo_manager.step_count(), 2);
    EXPECT_EQ(xor_line_log.back(), "redraw");
    script_mode = saved_mode;
}

TEST_F(dragging_tracker_test, the_overlay_scope_draws_in_invert_mode_with_the_cursor_drawn_in_its_scope_or_hidden)
{
    // This drawer's enabled, shown, stale and position fields are checked inside each overlay
    // scope and after it.
    cursor_drawer& drawer = figure_->cursor.drawer;
    // Drawn into the panes' back buffer (mode 0) the cursor stays, and a move
    // made meanwhile is drawn by the overlay's own scope; drawn elsewhere, it
    // is hidden for the overlay's life.
    for (int32_t mode : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << "cursor mode " << mode);
        preference_values.cursor_mode = mode;
        drawer.shown = 1;
        // Only mode 0 keeps the cursor drawn while the overlay is open.
        const bool in_scope = mode == 0;
        const gl_swap_counts before = gl_swap_counters();
        {
            cursor_draw_deferral deferral(figure_);
            // Each mode moves to a different x (40, 80, 120), so the position check after the
            // scopes sees a fresh move each time.
            move_cursor(vec3(40.0f * static_cast<float>(mode + 1), 0, 0), false);
            xor_overlay_scope scope(*window_);
            EXPECT_EQ(scope.draw_flags, 0x220F);
            EXPECT_EQ(drawer.enabled, in_scope ? 1 : 0);
            EXPECT_EQ(drawer.shown, in_scope ? 1 : 0);
            // Inside the scope, the colour logic op is on with GL_INVERT and red is 1, so drawing
            // inverts the destination pixels.
            EXPECT_TRUE(glIsEnabled(GL_COLOR_LOGIC_OP));
            GLint op = 0;
            glGetIntegerv(GL_LOGIC_OP_MODE, &op);
            EXPECT_EQ(op, GL_INVERT);
            GLfloat colour[4];
            glGetFloatv(GL_CURRENT_COLOR, colour);
            EXPECT_EQ(colour[0], 1.0f);
        }
        // In every mode, once the scopes close, the drawer is enabled, shown and not stale, at the
        // cursor's current position.
        EXPECT_EQ(drawer.enabled, 1);
        EXPECT_EQ(drawer.shown, 1);
        EXPECT_EQ(drawer.stale, 0);
        EXPECT_EQ(drawer.position.x, figure_->cursor.position.x);
        if (in_scope) {
            // In mode 0 exactly one buffer swap is counted over the scopes' life.
            EXPECT_EQ(gl_swap_counters().swaps - before.swaps, 1);
        }
    }
}

}  // namespace
