// The transformation drags of Move and Copy in the real modelling window:
// the pointer's movement becomes one matrix, previewed while held, applied
// with one undo step at the release; a click sets the next pivot.

#include <gtest/gtest.h>

#include <cmath>

#include "compat/beep.h"
#include "compat/gl/gl_context.h"
#include "compat/input_focus.h"
#include "compat/manual_clock.h"
#include "compat/tick_count.h"
#include "foundation/matrix_builders.h"
#include "platform/mouse_tracker_class.h"
#include "platform/tool_window_table.h"
#include "scene/cursor_hide_scope.h"
#include "scene/sphere_class.h"
#include "shell/dispatch_command.h"
#include "support/pixel_compare.h"
#include "support/script_capture.h"
#include "tools/click_handler_class.h"
#include "tools/mover_class.h"
#include "tools/normal_click_handler_class.h"
#include "tools/trans_drags.h"
#include "pane_drag_fixture.h"

namespace {

// On top of pane_drag_fixture, SetUp installs the move tools and the transformation drags, sets
// the first unit's scale to 1000, redraws, and adds one selected sphere of radius 20, stretched 60
// times along x.
class trans_drags_test : public pane_drag_fixture {
protected:
    void SetUp() override
    {
        pane_drag_fixture::SetUp();
        install_move_tools();
        install_transformation_drags();
        figure_->settings.units[0].unit = 0;  // mm, 1 mm a pixel
        figure_->settings.units[0].scale1000 = 1000;
        window_->redraw();
        // Lets the redraw finish before the sphere goes in.
        run_until_idle();
        sphere = add(new sphere_class(figure_));
        sphere->set_sphere_geometry(vec3(0, 0, 0), 20.0f);
        sphere->transformation.m[0][0] = 60.0f;  // long in x, so that a turn shows
        select(sphere);
    }
    click_handler_class* tool() const
    {
        return static_cast<click_handler_class*>(figure_->current_click_handler.get());
    }
    // Null when the current tool is not a mover, which is why the tests assert before using it.
    mover_class* mover() const { return dynamic_cast<mover_class*>(tool()); }
    // A drag of the current mover made by hand, pressed in the front pane at start.
    template <typename Drag> Drag make(const vec3& start)
    {
        // A press at pixel 300,400 with button 0 in pane 2; the drag takes its pivot from the
        // mover, the origin until a click sets another.
        return Drag(mover(), window_, point{300, 400}, 0, 2, start, nullptr);
    }

    sphere_class* sphere = nullptr;
};

TEST_F(trans_drags_test, translate_in_the_front_pane_moves_by_the_drag_and_undo_puts_it_back)
{
    figure_->settings.snap = 0;
    script_capture script;  // in normal use: no record mode set
    dispatch_command(move_translate, 0);
    ASSERT_NE(mover(), nullptr);
    const mat4 before = sphere->transformation;
    const point from = centre_of(2);
    // A real press and two moves; the preview is on while the button is held, and the commit comes
    // at release.
    press(from);
    move(point{from.x + 15, from.y - 10});
    EXPECT_EQ(figure_->drag_preview, 1);
    save("translate_mid_drag");
    move(point{from.x + 30, from.y - 20});
    release(point{from.x + 30, from.y - 20});

    // A drag of 30 right and 20 up in pixels becomes 30w and 20w in model units; y comes out
    // positive because screen y grows downward while model y grows upward here.
    const float w = figure_->world_per_pixel();
    const vec3 moved = sphere->center();
    EXPECT_NEAR(moved.x, 30 * w, 1e-3f);
    EXPECT_NEAR(moved.y, 20 * w, 1e-3f);
    EXPECT_NEAR(moved.z, 0.0f, 1e-3f);
    EXPECT_EQ(figure_->drag_preview, 0);
    // The commit is kept for repeat with kind 1 and the same translation in row 3 of its matrix.
    EXPECT_EQ(figure_->repeat.kind, 1);
    EXPECT_NEAR(figure_->repeat.transformation.m[3][0], 30 * w, 1e-3f);
    EXPECT_NEAR(figure_->repeat.transformation.m[3][1], 20 * w, 1e-3f);
    // The tool is given back.
    EXPECT_NE(dynamic_cast<normal_click_handler_class*>(tool()), nullptr);
    ASSERT_EQ(figure_->undo_manager.step_count(), 1);
    // The drag is in the script as every other commit is.
    ASSERT_EQ(script_capture::operations(), std::vector<std::string>{"transformation"});
    const script_record& record = script_capture::records()[0];
    // points[1] carries the translation in model units.
    EXPECT_EQ(record.index, 40045);
    EXPECT_EQ(record.mode, script_mode_record);
    EXPECT_NEAR(record.points[1].x, 30 * w, 1e-3f);
    EXPECT_NEAR(record.points[1].y, 20 * w, 1e-3f);

    // Command 57643 must bring back all 16 matrix entries exactly, not just nearly.
    dispatch_command(57643, 0);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(sphere->transformation.m[i][j], before.m[i][j]);
}

TEST_F(trans_drags_test, a_drag_step_reaches_the_window_in_one_swap_that_shows_the_moved_cursor)
{
    figure_->settings.snap = 0;
    dispatch_command(move_translate, 0);
    const point from = centre_of(2);
    press(from);
    move(point{from.x + 15, from.y - 10});
    // The cursor is already shown before the steps, so each step redraws it rather than showing it
    // for the first time.
    ASSERT_EQ(figure_->cursor.drawer.shown, 1);
    for (int32_t step = 1; step <= 3; ++step) {
        SCOPED_TRACE(step);
        const gl_swap_counts before = gl_swap_counters();
        move(point{from.x + 15 + step * 7, from.y - 10 - step * 4});
        // Each step costs exactly one buffer swap and leaves the drawn cursor where the cursor is,
        // not stale.
        EXPECT_EQ(gl_swap_counters().swaps - before.swaps, 1);
        EXPECT_EQ(figure_->cursor.drawer.shown, 1);
        EXPECT_EQ(figure_->cursor.drawer.stale, 0);
        EXPECT_EQ(figure_->cursor.drawer.position.x, figure_->cursor.position.x);
        EXPECT_EQ(figure_->cursor.drawer.position.y, figure_->cursor.position.y);
    }
    // What the steps left equals a whole repaint: no cross of an earlier
    // step stays behind, and the cursor shows where it is.
    const pixel_buffer stepped = window_pixels(window_->host_window());
    save("translate_steps");
    window_->redraw();
    run_until_idle();
    const pixel_buffer whole = window_pixels(window_->host_window());
    EXPECT_EQ(count_differing_colours(stepped, whole), 0);
    {
        // With the cursor hidden for this scope, the RGB bits (alpha masked off) must differ in
        // more than 20 of the 800 by 600 pixels, so the repaint match above did include a visible
        // cursor.
        cursor_hide_scope hidden(figure_);
        const pixel_buffer without = window_pixels(window_->host_window());
        int32_t cursor_pixels = 0;
        for (int32_t y = 0; y < 600; ++y)
            for (int32_t x = 0; x < 800; ++x)
                cursor_pixels += (without.at(x, y) & 0xFFFFFFu) != (whole.at(x, y) & 0xFFFFFFu);
        EXPECT_GT(cursor_pixels, 20);
    }
    release(point{from.x + 36, from.y - 22});
}

TEST_F(trans_drags_test, a_translate_click_without_a_move_records_nothing)
{
    script_capture script;
    dispatch_command(move_translate, 0);
    const point at = centre_of(2);
    // A press and release at the same point make no script record.
    press(at);
    release(at);
    EXPECT_EQ(script_capture::operations(), std::vector<std::string>{});
}

TEST_F(trans_drags_test, a_quarter_turn_about_z_stores_90_or_270_by_its_sense)
{
    dispatch_command(move_translate + 1, 0);
    ASSERT_NE(mover(), nullptr);
    struct {
        vec3 to;
        float angle;
    } cases[] = {{vec3(0, 100, 0), 90.0f}, {vec3(0, -100, 0), 270.0f}, {vec3(-100, 0, 0), 180.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        auto drag = make<rotate_dragging_class>(vec3(100, 0, 0));
        ASSERT_EQ(drag.pivot, vec3(0, 0, 0));
        drag.begin();
        drag.update(c.to, 0, 0);
        EXPECT_NEAR(drag.angles[2], c.angle, 1e-3f);
        // The matrix carries the start point onto the pointer, and the preview holds the same
        // matrix.
        const vec3 turned = transform_point(vec3(100, 0, 0), drag.matrix);
        EXPECT_NEAR(turned.x, c.to.x, 1e-3f);
        EXPECT_NEAR(turned.y, c.to.y, 1e-3f);
        EXPECT_EQ(figure_->drag_preview, 1);
        EXPECT_EQ(figure_->drag_preview_matrix.m[0][1], drag.matrix.m[0][1]);
        if (c.angle == 90.0f) {
            window_->redraw();
            run_until_idle();
            save("rotate_mid_drag");
        }
        // Preview is switched off by hand, since the drag is never released.
        figure_->drag_preview = 0;
    }
}

TEST_F(trans_drags_test, degenerate_pointers_give_no_collapse)
{
    dispatch_command(move_translate + 1, 0);
    ASSERT_NE(mover(), nullptr);
    {
        SCOPED_TRACE("rotate with the pointer on the pivot");
        auto drag = make<rotate_dragging_class>(vec3(100, 0, 0));
        drag.begin();
        // With the pointer on the pivot no angle can be found, so the drag keeps angle 0 and an
        // identity diagonal instead of collapsing.
        drag.update(vec3(0, 0, 0), 0, 0);
        EXPECT_EQ(drag.angles[2], 0.0f);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(drag.matrix.m[i][i], 1.0f);
    }
    {
        SCOPED_TRACE("scale with the pointer on the pivot's x");
        auto drag = make<scale_dragging_class>(vec3(50, 50, 0));
        drag.begin();
        // From 50,50 to 0,100 about the origin: x ends at 0, so its scale stays 1 instead of
        // collapsing to 0, while y goes from 50 to 100, a scale of 2.
        drag.update(vec3(0, 100, 0), 0, 0);
        EXPECT_EQ(drag.scale[0], 1.0f);
        EXPECT_EQ(drag.scale[1], 2.0f);
        EXPECT_EQ(drag.scale[2], 1.0f);
    }
    {
        SCOPED_TRACE("shear from a start on the pivot's driving coordinate");
        // The start lies almost on the pivot, so its driving coordinate is near 0; the result
        // leaves x and y of a test point unchanged.
        auto drag = make<shear_dragging_class>(vec3(0.0001f, 0.0001f, 0));
        drag.begin();
        drag.update(vec3(40, 30, 0), 0, 0);
        const vec3 p = transform_point(vec3(3, 4, 5), drag.matrix);
        EXPECT_NEAR(p.x, 3.0f, 1e-4f);
        EXPECT_NEAR(p.y, 4.0f, 1e-4f);
    }
    {
        SCOPED_TRACE("shear of x by y in the front pane");
        // From 0,50 to 25,50: x moves 25 for a y of 50, so a point at y 100 has its x moved by 50.
        auto drag = make<shear_dragging_class>(vec3(0, 50, 0));
        drag.begin();
        drag.update(vec3(25, 50, 0), 0, 0);
        const vec3 p = transform_point(vec3(0, 100, 0), drag.matrix);
        EXPECT_NEAR(p.x, 50.0f, 1e-3f);
        EXPECT_NEAR(p.y, 100.0f, 1e-3f);
    }
    figure_->drag_preview = 0;
}

TEST_F(trans_drags_test, a_scale_click_sets_the_pivot_records_nothing_and_keeps_the_tool)
{
    // Saved so the end can check the clicked pivot is taken out of placed_points again when the
    // mover ends.
    const int32_t placed = figure_->placed_points.count;
    dispatch_command(move_translate + 2, 0);
    ASSERT_NE(mover(), nullptr);
    const point at_pane = centre_of(2);
    press(point{at_pane.x + 40, at_pane.y});
    release(point{at_pane.x + 40, at_pane.y});
    ASSERT_NE(mover(), nullptr);
    EXPECT_EQ(figure_->undo_manager.step_count(), 0);
    const vec3 clicked = figure_->placed_points.last();
    // Placed 40 pixels right of the pane's centre, the point's x is above 1.
    EXPECT_GT(clicked.x, 1.0f);
    // The next drag scales about the clicked point.
    {
        auto drag = make<scale_dragging_class>(clicked + vec3(10, 10, 0));
        EXPECT_EQ(drag.pivot, clicked);
    }
    dispatch_command(move_translate, 0);  // another tool ends the mover
    run_until_idle();
    EXPECT_EQ(figure_->placed_points.count, placed);
}

TEST_F(trans_drags_test, a_skew_press_with_the_view_plane_in_the_perspective_pane_starts_nothing)
{
    // With working_plane 3 a skew press in pane 3 makes no drag: the result is null and there is
    // one beep; with plane 2 the same press gives a shear drag.
    figure_->working_plane = 3;
    dispatch_command(move_translate + 4, 0);
    ASSERT_NE(mover(), nullptr);
    reset_beep_history();
    EXPECT_EQ(make_transformation_drag(mover(), figure_, move_translate + 4, point{600, 150}, 0, 3, vec3()), nullptr);
    EXPECT_EQ(beep_history().count, 1u);
    // The other planes shear.
    figure_->working_plane = 2;
    mouse_tracker_class* drag = make_transformation_drag(mover(), figure_, move_translate + 4, point{600, 150}, 0, 3,
                                                         vec3());
    EXPECT_NE(dynamic_cast<shear_dragging_class*>(drag), nullptr);
    // The caller owns the drag make_transformation_drag returns.
    delete drag;
}

TEST(full_turn_angle, covers_the_whole_turn)
{
    struct {
        float cosine, sine, degrees;
    } cases[] = {{1, 0, 0}, {0, 1, 90}, {-1, 0, 180}, {0, -1, 270}, {0, 0, 0}, {1, -1, 315}, {-1, 1, 135}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_NEAR(full_turn_angle(c.cosine, c.sine) * 180.0f / 3.14159265f, c.degrees, 1e-3f);
    }
}

}  // namespace
