// The control base: relative placement, flags, painting only while shown,
// the 3-D frame and the capture kept around dialogs.

#include <gtest/gtest.h>

#include "compat/input_focus.h"
#include "platform/capture_saver.h"
#include "platform/control_class.h"
#include "platform/control_drawing.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/system_colors.h"
#include "toolkit_fixture.h"

namespace {

// Counts refreshes, presses and hover entries so a test can see which of them reached the control;
// refresh reports false.
class counting_control : public control_class {
public:
    using control_class::control_class;
    bool refresh() override { return ++refreshes, false; }
    void mouse_down(int32_t, int32_t, int32_t, uint32_t, uint32_t) override { ++presses; }
    void pointer_entered() override { ++hovers; }
    int refreshes = 0, presses = 0, hovers = 0;
};

TEST_F(toolkit_test, relative_placement_follows_the_previous_control)
{
    struct row {
        int32_t x, y, w, h;
        rectangle expected;
    };
    // Each row is placed after the one before.
    const row rows[] = {
        {place_after + 5, 7, 20, 10, {5, 7, 25, 17}},  // no previous control: its right is 0
        {place_after + 2, place_same, place_same, place_same + 4, {27, 7, 47, 21}},
        {place_same + 1, place_after + 3, 30, 5, {28, 24, 58, 29}},
        {0, 0, place_after, 1, {0, 0, place_after, 1}},  // 0x2 is no size code
    };
    // Worked: row 2 starts 2 after the first row's right, 25, at 27, copies its top and width and
    // adds 4 to its height of 10. Row 3 starts 1 right of row 2's left and 3 below its bottom of
    // 21, at 24.
    for (const row& r : rows) {
        SCOPED_TRACE(r.expected.left);
        auto* control = new control_class(window, 0, r.x, r.y, r.w, r.h);
        EXPECT_EQ(control->own_rect(), r.expected);
    }
    // Only the four controls with id 0 join the window's list.
    EXPECT_EQ(window->controls.count, 4);
    control_class owned(window, -1, 3, place_same, place_after + 1, 9);
    // This control, built with id -1, is not added, and its codes are stored as given.
    EXPECT_EQ(owned.top, place_same);
    EXPECT_EQ(owned.width, place_after + 1);
    EXPECT_EQ(window->controls.count, 4);
}

TEST_F(toolkit_test, setters_store_without_painting)
{
    control_class control(window, -1, 10, 10, 20, 20);
    EXPECT_FALSE(control.set_enabled(1));
    // set_enabled returns true only when the state changes.
    EXPECT_TRUE(control.set_enabled(0));
    EXPECT_FALSE(control.set_enabled(0));
    // -1 leaves the left as it was.
    control.move_to(-1, 20);
    EXPECT_EQ(control.left, 10);
    EXPECT_EQ(control.top, 20);
}

TEST_F(toolkit_test, empty_and_suppressed_controls_are_neither_painted_hit_nor_hovered)
{
    auto* empty = new counting_control(window, 0, 10, 10, 0, 20);
    auto* suppressed = new counting_control(window, 1, 40, 10, 20, 20);
    suppressed->suppressed = 1;
    suppressed->tracks_hovering = 1;
    empty->refresh_before_paint = 1;
    suppressed->refresh_before_paint = 1;
    window->redraw();
    run_until_idle();
    click(45, 15);
    move(50, 15);
    // A zero-width control is never refreshed.
    EXPECT_EQ(empty->refreshes, 0);
    // A suppressed control gets no paint, press or hover, even with hovering tracked.
    EXPECT_EQ(suppressed->refreshes + suppressed->presses + suppressed->hovers, 0);
    suppressed->suppressed = 0;
    window->redraw();
    run_until_idle();
    click(45, 15);
    // Once unsuppressed, it is refreshed before its paint and the click reaches it.
    EXPECT_EQ(suppressed->refreshes, 1);
    EXPECT_EQ(suppressed->presses, 1);
}

TEST_F(toolkit_test, a_hidden_window_paints_no_control)
{
    auto* control = new counting_control(window, 0, 10, 10, 20, 20);
    control->refresh_before_paint = 1;
    window->hide();
    control->redraw();
    // A redraw while the window is hidden does nothing and keeps the refresh pending.
    EXPECT_EQ(control->refreshes, 0);
    window->show();
    control->redraw();
    control->redraw();
    EXPECT_EQ(control->refreshes, 1);
    // The first paint after showing refreshes and clears refresh_before_paint, so the second
    // redraw refreshes nothing.
    EXPECT_EQ(control->refresh_before_paint, 0);
}

TEST_F(toolkit_test, a_paint_draws_only_the_controls_meeting_its_area)
{
    auto* changed = new counting_draws<control_class>(window, 0, 10, 10, 20, 20);
    auto* elsewhere = new counting_draws<control_class>(window, 1, 100, 100, 20, 20);
    run_until_idle();
    const int before = elsewhere->draws;
    changed->invalidate(false);
    run_until_idle();
    // Invalidating one control repaints only what meets its rectangle, so the control at 100, 100
    // is not drawn again.
    EXPECT_EQ(elsewhere->draws, before);
    EXPECT_GT(changed->draws, 0);
}

TEST_F(toolkit_test, set_visible_repaints_only_a_change)
{
    auto* control = new counting_control(window, 0, 10, 10, 20, 20);
    control->refresh_before_paint = 1;
    control->set_visible(1, true);
    run_until_idle();
    // Making a visible control visible again repaints nothing.
    EXPECT_EQ(control->refreshes, 0);
    control->set_visible(0, true);
    control->set_visible(1, true);
    run_until_idle();
    // Hiding then showing repaints once, refreshing once.
    EXPECT_EQ(control->refreshes, 1);
}

TEST_F(toolkit_test, the_3d_frame_lights_the_top_left_unless_sunken)
{
    for (bool sunken : {false, true}) {
        SCOPED_TRACE(sunken);
        {
            ktgraphic_context_class drawing(*window);
            // The box covers x 10 to 29 and y 10 to 19; sunken swaps highlight and shadow.
            fill_3d_box(&drawing, 10, 10, 30, 20, sunken);
        }
        const uint32_t lit = rgb_bytes(sunken ? shadow_color : highlight_color);
        const uint32_t dark = rgb_bytes(sunken ? highlight_color : shadow_color);
        EXPECT_EQ(pixel(10, 10), lit);
        EXPECT_EQ(pixel(28, 10), lit);
        EXPECT_EQ(pixel(29, 11), dark);
        EXPECT_EQ(pixel(12, 19), dark);
        // The top row and left column take the lit colour, the right column and bottom row the
        // dark one, and the interior the face colour; x 30 is outside the box.
        EXPECT_EQ(pixel(10, 18), lit);
        EXPECT_EQ(pixel(15, 15), rgb_bytes(face_color));
        EXPECT_NE(pixel(30, 15), dark);
    }
}

TEST_F(toolkit_test, the_capture_saver_gives_the_capture_back)
{
    SetCapture(window->host_window());
    {
        capture_saver saver;
        // The saver releases the capture while it lives.
        EXPECT_EQ(GetCapture(), nullptr);
    }
    // Its destructor gives the capture back to the window that held it.
    EXPECT_EQ(GetCapture(), window->host_window());
    ReleaseCapture();
    {
        capture_saver saver;
        SetCapture(window->host_window());
    }
    // A capture taken inside the saver's scope is dropped, because none was held when the saver
    // began.
    EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
