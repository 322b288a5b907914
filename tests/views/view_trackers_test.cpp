// The view trackers driven with injected input on a real modelling window:
// the divider drag, Space-drag scrolling, Space+Shift rotation and the zoom clicks.
#include <gtest/gtest.h>

#include "compat/automation.h"
#include "compat/keyboard.h"
#include "compat/pixel_buffer.h"
#include "compat/win_types.h"
#include "foundation/matrix_builders.h"
#include "platform/mouse_tracker_class.h"
#include "scene/pane_transforms.h"
#include "scene/sphere_class.h"
#include "script/script_edit_recorder.h"
#include "support/script_capture.h"
#include "views/modelling_window_fixture.h"
#include "views/view_trackers.h"

namespace {

// Only the low 24 colour bits of a captured pixel are compared; the top byte is masked off on both
// sides of each comparison.
constexpr uint32_t rgb_mask = 0x00FFFFFFu;

// Exact comparison of all 16 entries with no tolerance, so it is true only when a rotation has
// been undone exactly, not just nearly.
bool is_identity(const mat4& m)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (m.m[i][j] != (i == j ? 1.0f : 0.0f))
                return false;
    return true;
}

// Each test starts on a modelling window whose first unit is unit 0 at scale1000 1000, redrawn and
// idle, with script edits recorded so a test can read which operations a tracker stored.
class view_trackers_test : public figure_window_fixture {
protected:
    void SetUp() override
    {
        figure_window_fixture::SetUp();
        // Installed before any drag so that script_capture sees the operations the trackers record
        // during the test.
        install_script_edit_recorder();
        figure_->settings.units[0].unit = 0;
        figure_->settings.units[0].scale1000 = 1000;  // 1 mm a pixel
        // The scale changed after the fixture drew, so the window is redrawn and the queue drained
        // before the first injected event arrives.
        window_->redraw();
        run_until_idle();
    }
    void TearDown() override
    {
        // Clears any tracker a failed test left active, so that the next test's first press is not
        // routed to a stale tracker.
        active_tracker_holder::set(nullptr);
        figure_window_fixture::TearDown();
    }
    // Turns client coordinates of the window into screen coordinates, which the injected mouse
    // events take.
    POINT at(int x, int y) { return screen_point_of(window_->host_window(), x, y); }
    // A drag from a to b with the keys held around it; mid runs before the release.
    template <typename Mid>
    void drag(point a, point b, std::initializer_list<UINT> keys, Mid mid)
    {
        // Keys go down before the press and come up after the release, so the modifiers are held
        // for the whole press-move-release sequence.
        for (UINT key : keys)
            inject_key_down(key);
        inject_mouse_down(at(a.x, a.y));
        // Draining the queue after each event lets the tracker handle it first; mid therefore sees
        // the state after the move but before the release.
        run_until_idle();
        inject_mouse_move(at(b.x, b.y));
        run_until_idle();
        mid();
        inject_mouse_up(at(b.x, b.y));
        run_until_idle();
        for (UINT key : keys)
            inject_key_up(key);
        run_until_idle();
    }
    // The same drag with nothing checked between the move and the release.
    void drag(point a, point b, std::initializer_list<UINT> keys)
    {
        drag(a, b, keys, [] {});
    }
    sphere_class* add_sphere(const vec3& at_point, float radius)
    {
        auto* sphere = add(new sphere_class(figure_));
        sphere->transformation = scaling_matrix({radius, radius, radius}) * translation_matrix(at_point);
        return sphere;
    }
    // The view centre in world units; with 1000 per mille and unit 0, one pixel of drag is one
    // world unit.
    vec3 centre() const { return figure_->settings.units[0].precise_center; }
};

TEST_F(view_trackers_test, a_divider_drag_stops_short_of_the_rulers_and_the_edges)
{
    // The press lands on the crossing of both divider lines, so both follow; dragging to (5, 700)
    // would pass the left ruler and the bottom edge, and the divider stops at x 16 and y 583
    // instead.
    const point d = figure_->panes.divider;
    drag(d, {5, 700}, {});
    EXPECT_EQ(figure_->panes.divider.x, 16);
    EXPECT_EQ(figure_->panes.divider.y, 583);
    // The mouse-up ends the tracker and clears the holder.
    EXPECT_EQ(active_tracker_holder::get(), nullptr);

    // Only the line pressed follows; the other stays.
    const point now = figure_->panes.divider;
    // Pressed at x 200 on the horizontal line, away from the crossing: dragging to (300, 100) sets
    // y to 100 and leaves x as it was.
    drag({200, now.y}, {300, 100}, {});
    EXPECT_EQ(figure_->panes.divider.x, now.x);
    EXPECT_EQ(figure_->panes.divider.y, 100);
}

TEST_F(view_trackers_test, a_space_drag_moves_the_view_centre_against_the_drag)
{
    // One case: where the press lands, the pointer shift in pixels and the expected change of the
    // centre.
    struct row {
        const char* name;
        point press;
        point shift;
        vec3 change;  // in pixels of world per pixel
    };
    // Panes 0, 1 and 2 are the side, top and front views; each press is at a pane's middle or in a
    // ruler beside it.
    const rectangle top = figure_->pane_rect(1), front = figure_->pane_rect(2), side = figure_->pane_rect(0);
    const point top_middle{(top.left + top.right) / 2, (top.top + top.bottom) / 2};
    const point front_middle{(front.left + front.right) / 2, (front.top + front.bottom) / 2};
    const point side_middle{(side.left + side.right) / 2, (side.top + side.bottom) / 2};
    // In the top pane (+40, 0) moves x by -40 and (0, +20) moves z by -20; in the front pane (10,
    // 30) gives (-10, +30, 0); in the side pane screen x goes to world z. A ruler press follows
    // only its own direction: the left ruler keeps just the 20 down, the bottom ruler just the 40
    // across.
    const row rows[] = {
        {"top", top_middle, {40, 0}, {-40, 0, 0}},
        {"top down", top_middle, {0, 20}, {0, 0, -20}},
        {"front", front_middle, {10, 30}, {-10, 30, 0}},
        {"side", side_middle, {10, 30}, {0, 30, 10}},
        {"top's left ruler", {8, top_middle.y}, {40, 20}, {0, 0, -20}},
        {"front's bottom ruler", {front_middle.x, 592}, {40, 20}, {-40, 0, 0}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // The centre is reset for each row, so the new centre equals the expected change.
        figure_->settings.units[0].precise_center = {0, 0, 0};
        script_capture capture;
        drag(r.press, {r.press.x + r.shift.x, r.press.y + r.shift.y}, {VK_SPACE});
        EXPECT_EQ(centre(), r.change);
        // One drag records exactly one "center" operation, and its first point carries the same
        // change as the centre.
        ASSERT_EQ(script_capture::operations(), std::vector<std::string>{"center"});
        EXPECT_EQ(script_capture::records()[0].points[0], r.change);
    }
}

TEST_F(view_trackers_test, mid_scroll_every_orthographic_pane_shows_its_picture_shifted)
{
    add_sphere({0, 0, 0}, 60.0f);
    add_sphere({30, 20, -40}, 25.0f);
    const rectangle top = figure_->pane_rect(1), front = figure_->pane_rect(2);
    const point press{(top.left + top.right) / 2, (top.top + top.bottom) / 2};
    const int32_t dx = 40, dy = 10;
    // Every scroll mode must show the same shifted picture mid-drag; only mode 5 makes a back
    // buffer for it.
    for (int32_t mode : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(mode);
        preference_values.scroll_mode = mode;
        figure_->settings.units[0].precise_center = {0, 0, 0};
        window_->redraw();
        run_until_idle();
        // Reference picture taken at centre zero before any drag.
        const pixel_buffer before = window_pixels(window_->host_window());
        drag(press, {press.x + dx, press.y + dy}, {VK_SPACE}, [&] {
            const pixel_buffer middle = window_pixels(window_->host_window());
            if (mode == 4)
                save("scroll-middle");
            // Mode 5 copies from a back-buffer image made for the drag.
            EXPECT_EQ(window_->back_buffer.get() != nullptr, mode == 5);
            if (mode == 5)
                save("scroll-middle-copied");
            // The top pane moves with the pointer, the front pane only sideways.
            int32_t compared = 0, differing = 0;
            // Each sampled top-pane pixel at (x, y) must reappear at (x+40, y+10); the loops stop
            // dx and dy short of the right and bottom edges, plus a 5-pixel margin, so the shifted
            // point stays in the pane.
            for (int32_t y = top.top + 5; y < top.bottom - dy - 5; y += 3)
                for (int32_t x = top.left + 5; x < top.right - dx - 5; x += 3) {
                    ++compared;
                    differing += (middle.at(x + dx, y + dy) & rgb_mask) != (before.at(x, y) & rgb_mask);
                }
            // The front pane shows x and y, and the top drag moves x and z, so only the dx shift
            // appears there.
            for (int32_t y = front.top + 5; y < front.bottom - 5; y += 3)
                for (int32_t x = front.left + 5; x < front.right - dx - 5; x += 3) {
                    ++compared;
                    differing += (middle.at(x + dx, y) & rgb_mask) != (before.at(x, y) & rgb_mask);
                }
            // A minimum number of samples keeps the check from passing on loops that ran empty.
            EXPECT_GT(compared, 1000);
            EXPECT_EQ(differing, 0);
            // What the shift uncovers is background.
            EXPECT_EQ(middle.at(top.left + 2, top.top + 2) & rgb_mask, 0xFFFFFFu);
        });
        // Once released, no back buffer is left over in any of the modes.
        EXPECT_EQ(window_->back_buffer.get(), nullptr);
    }
}

TEST_F(view_trackers_test, a_space_shift_drag_turns_the_view_and_a_click_resets_it)
{
    add_sphere({0, 0, 0}, 60.0f);
    add_sphere({100, 0, 0}, 25.0f);
    const rectangle front = figure_->pane_rect(2);
    const point press{(front.left + front.right) / 2, (front.top + front.bottom) / 2};
    // Space and Shift held together: a 100-pixel drag to the right in the front pane turns the
    // view.
    drag(press, {press.x + 100, press.y}, {VK_SPACE, VK_SHIFT}, [&] {
        // Mid-drag the orientation turns about y; the record waits for the release.
        EXPECT_FALSE(is_identity(figure_->view_matrix()));
        // Mid-drag the view matrix has already turned while the stored rotation is still the
        // identity (w is 1).
        EXPECT_EQ(figure_->settings.units[0].rotation.w, 1.0f);
    });
    // After the release the stored quaternion turns about y only: x and z stay within 1e-6 of zero
    // and y is negative for this rightward drag.
    const quaternion q = figure_->settings.units[0].rotation;
    EXPECT_NEAR(q.x, 0.0f, 1e-6f);
    EXPECT_LT(q.y, 0.0f);
    EXPECT_NEAR(q.z, 0.0f, 1e-6f);
    window_->redraw();
    run_until_idle();
    save("after-rotation");

    // A press and release with no motion under the same keys sets the rotation back to exactly the
    // identity.
    for (UINT key : {UINT(VK_SPACE), UINT(VK_SHIFT)})
        inject_key_down(key);
    inject_click(window_->host_window(), press.x, press.y);
    run_until_idle();
    for (UINT key : {UINT(VK_SPACE), UINT(VK_SHIFT)})
        inject_key_up(key);
    const quaternion reset = figure_->settings.units[0].rotation;
    EXPECT_EQ(reset.w, 1.0f);
    EXPECT_EQ(reset.x, 0.0f);
    EXPECT_EQ(reset.y, 0.0f);
    EXPECT_EQ(reset.z, 0.0f);
    EXPECT_TRUE(is_identity(figure_->view_matrix()));
}

TEST_F(view_trackers_test, zoom_clicks_step_the_scale_about_the_clicked_point)
{
    const rectangle top = figure_->pane_rect(1);
    const point click{top.left + 50, top.top + 40};
    // The expected centre is the world point under the click, found from the current centre; only
    // x and z are checked, the axes the top pane shows.
    vec3 expected = centre();
    ortho_pane_to_world(*figure_, 1, static_cast<float>(click.x), static_cast<float>(click.y), expected);
    // Space with X halves scale1000 from 1000 to 500 and moves the centre to the clicked point,
    // within one unit.
    inject_click(window_->host_window(), click.x, click.y, 0, {VK_SPACE, 'X'});
    run_until_idle();
    EXPECT_EQ(figure_->settings.units[0].scale1000, 500);
    EXPECT_NEAR(centre().x, expected.x, 1.0f);
    EXPECT_NEAR(centre().z, expected.z, 1.0f);

    // Space with Ctrl at the same point takes scale1000 back from 500 to 1000.
    inject_click(window_->host_window(), click.x, click.y, 0, {VK_SPACE, VK_CONTROL});
    run_until_idle();
    EXPECT_EQ(figure_->settings.units[0].scale1000, 1000);

    // The perspective pane only beeps.
    const rectangle perspective = figure_->pane_rect(3);
    // The same zoom keys in pane 3 leave scale1000 at 1000.
    inject_click(window_->host_window(), perspective.left + 20, perspective.top + 20, 0, {VK_SPACE, 'X'});
    run_until_idle();
    EXPECT_EQ(figure_->settings.units[0].scale1000, 1000);
}

}  // namespace

namespace {

// The last arguments the start_mover hook was given, so a test can check them after the click has
// been handled.
struct mover_start {
    uint16_t command = 0;
    int32_t pane = -1;
    vec3 start;
};
// File-level, because the hooks installed below capture nothing and so must write here.
mover_start mover_seen;

TEST_F(view_trackers_test, an_x_shift_press_starts_a_move_from_the_cursor)
{
    // The hook records the command, pane and start point; it is uninstalled after the click.
    start_mover.install([](figure_class*, uint16_t command, int32_t pane, const vec3& start, int32_t, int32_t) {
        mover_seen = {command, pane, start};
    });
    figure_->cursor.position = {12, 34, 56};
    const rectangle front = figure_->pane_rect(2);
    inject_click(window_->host_window(), front.left + 30, front.top + 30, 0, {'X', VK_SHIFT});
    run_until_idle();
    start_mover.install(nullptr);
    // X with Shift in pane 2 asks for command 40045, starting from the 3D cursor position rather
    // than the point clicked.
    EXPECT_EQ(mover_seen.command, 40045);
    EXPECT_EQ(mover_seen.pane, 2);
    EXPECT_EQ(mover_seen.start, vec3(12, 34, 56));
}

// In the left ruler a press on the divider row starts no divider drag: the
// move takes the pane below the divider, as figure_class::pane_at says.
TEST_F(view_trackers_test, a_press_on_the_divider_row_moves_in_the_pane_below_it)
{
    start_mover.install([](figure_class*, uint16_t command, int32_t pane, const vec3& start, int32_t, int32_t) {
        mover_seen = {command, pane, start};
    });
    const int32_t divider_y = figure_->panes.divider.y;
    // At x 10, inside the left ruler, the row just above the divider belongs to pane 1 and the
    // divider row itself to pane 2; for each, the mover's pane must also match pane_at.
    for (const auto& [y, pane] : {std::pair{divider_y - 1, 1}, std::pair{divider_y, 2}}) {
        // Reset first, so that a click which starts no move leaves pane -1 and fails the check.
        mover_seen = {};
        inject_click(window_->host_window(), 10, y, 0, {'X', VK_SHIFT});
        run_until_idle();
        EXPECT_EQ(mover_seen.pane, pane) << "y " << y;
        EXPECT_EQ(mover_seen.pane, figure_->pane_at(10, y));
    }
    start_mover.install(nullptr);
}

}  // namespace
