// Space-drag scrolling in the top pane and a rubber band over three of five
// spheres, with real X input on the modelling window.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "compat/automation.h"
#include "compat/input_focus.h"
#include "compat/tick_count.h"
#include "foundation/ktthread_class.h"
#include "foundation/matrix_builders.h"
#include "platform/keys.h"
#include "platform/mouse_tracker_class.h"
#include "platform/tool_window_table.h"
#include "scene/figure_class.h"
#include "scene/pane_transforms.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "shell/install_model_seams.h"
#include "tools/normal_click_handler_class.h"
#include "views/figure_window_class.h"
#include "views/view_trackers.h"
#include "x_input_fixture.h"

namespace {

// Only the colour bits are compared; the top byte of each pixel is ignored.
constexpr uint32_t rgb_mask = 0x00FFFFFFu;

class view_navigation_x : public x_input_test {
protected:
    // xdotool command that moves the pointer and, with --sync, waits until it has arrived.
    static std::string at(int x, int y) { return "mousemove --sync " + std::to_string(x) + " " + std::to_string(y); }
};

TEST_F(view_navigation_x, space_drag_scrolls_the_top_pane_and_a_band_selects_three_spheres)
{
    install_model_seams();
    adopt_main_thread();
    SetDoubleClickTime(200);
    auto* figure = new figure_class;
    auto* window = new figure_window_class(figure);
    figure->figure_window.owned_pointer_reset(window);
    new normal_click_handler_class(figure);
    figure->settings.units[0].unit = 0;
    figure->settings.units[0].scale1000 = 1000;
    // Five spheres of radius 20 on the x axis at -150, -75, 0, 75 and 150; indices 1 to 3 are the
    // ones at -75, 0 and 75.
    std::vector<shape_class*> spheres;
    for (int i = 0; i < 5; ++i) {
        auto* sphere = new sphere_class(figure);
        sphere->transformation = scaling_matrix({20, 20, 20}) * translation_matrix({-150.0f + 75.0f * i, 0, 0});
        figure->root_part->insert_child(sphere, -1);
        spheres.push_back(sphere);
    }
    window->move_client_to(100, 100);
    window->set_client_size(800, 600, 0);
    window->show();
    const rectangle top = figure->pane_rect(1);
    const int x = 100 + (top.left + top.right) / 2;
    // Screen point 60 pixels below the top pane's middle; 100 is added for the client origin at
    // (100, 100).
    const int y = 100 + (top.top + top.bottom) / 2 + 60;
    // Waits until the window is really under that point, then 20 more ticks so it has painted
    // before the reference capture.
    ASSERT_TRUE(run_ticks_until([&] { return window_at_screen_point(point{x, y}) == window; }));
    int settle = 0;
    run_ticks_until([&] { return ++settle > 20; });
    const pixel_buffer before = window_pixels(window->host_window());
    // Read before the scroll, to turn the 40-pixel drag into the expected change of the centre.
    const float per_pixel = figure->world_per_pixel();

    // Space-drag by (+40, 0) in the top pane.
    ASSERT_TRUE(xdotool(at(x, y)));
    ASSERT_TRUE(xdotool("keydown space"));
    // Each step waits until the program has seen it, so Space is known to be held when the press
    // arrives.
    ASSERT_TRUE(run_ticks_until([] { return (modifier_bits() & modifier_space) != 0; }));
    ASSERT_TRUE(xdotool("mousedown 1"));
    ASSERT_TRUE(run_ticks_until([] { return active_tracker_holder::get() != nullptr; }));
    ASSERT_TRUE(xdotool(at(x + 40, y)));
    // Waits until the active tracker is the scroll tracker with a horizontal offset of 40, so the
    // capture shows the finished move.
    ASSERT_TRUE(run_ticks_until([] {
        auto* scroll = dynamic_cast<figure_window_class::scroll_tracker_class*>(active_tracker_holder::get());
        return scroll && scroll->horizontal_offset == 40;
    }));
    // The top pane's picture has moved with the pointer.
    const pixel_buffer middle = window_pixels(window->host_window());
    save(middle, "x-scroll-middle");
    int moved = 0, compared = 0;
    for (int py = top.top + 5; py < top.bottom - 5; py += 2)
        for (int px = top.left + 5; px < top.right - 45; px += 2) {
            ++compared;
            moved += (middle.at(px + 40, py) & rgb_mask) == (before.at(px, py) & rgb_mask);
        }
    // At least 99 in 100 samples must match when shifted by 40; the right margin of 45 keeps px+40
    // inside the pane.
    EXPECT_GT(moved, compared * 99 / 100);
    ASSERT_TRUE(xdotool("mouseup 1"));
    ASSERT_TRUE(run_ticks_until([] { return active_tracker_holder::get() == nullptr; }));
    ASSERT_TRUE(xdotool("keyup space"));
    ASSERT_TRUE(run_ticks_until([] { return (modifier_bits() & modifier_space) == 0; }));
    // The centre moves against the drag: minus 40 pixels times the world size of one pixel.
    EXPECT_FLOAT_EQ(figure->settings.units[0].precise_center.x, -40.0f * per_pixel);

    // A band around spheres 1 to 3, Ctrl held at the release, nothing selected
    // before (a new figure selects its root part): all three are selected.
    figure->selection.count = 0;
    // The view is recentred and given 20 more ticks (settle runs from 20 to 40) before the band
    // corners are measured.
    figure->center_view(nullptr);
    run_ticks_until([&] { return ++settle > 40; });
    float left[2], right[2];
    world_to_top_pixel(*figure, {-75, 0, 0}, false, left);
    world_to_top_pixel(*figure, {75, 0, 0}, false, right);
    // The band runs from 30 pixels above and left of sphere 1's centre to 30 pixels below and
    // right of sphere 3's, in screen coordinates.
    const int bx0 = 100 + static_cast<int>(left[0]) - 30, by0 = 100 + static_cast<int>(left[1]) - 30;
    const int bx1 = 100 + static_cast<int>(right[0]) + 30, by1 = 100 + static_cast<int>(right[1]) + 30;
    ASSERT_TRUE(xdotool(at(bx0, by0)));
    ASSERT_TRUE(xdotool("mousedown 1"));
    ASSERT_TRUE(run_ticks_until([] { return active_tracker_holder::get() != nullptr; }));
    ASSERT_TRUE(xdotool(at(bx1, by1)));
    // band.right is in client coordinates and one past the pointer column, hence bx1 - 100 + 1.
    ASSERT_TRUE(run_ticks_until([&] { return window->band.right == bx1 - 100 + 1; }));
    save(window_pixels(window->host_window()), "x-band-middle");
    // Ctrl goes down only after the drag and is awaited before the release.
    ASSERT_TRUE(xdotool("keydown ctrl"));
    ASSERT_TRUE(run_ticks_until([] { return (modifier_bits() & modifier_ctrl) != 0; }));
    ASSERT_TRUE(xdotool("mouseup 1"));
    ASSERT_TRUE(run_ticks_until([] { return active_tracker_holder::get() == nullptr; }));
    ASSERT_TRUE(xdotool("keyup ctrl"));
    // Both lists are sorted, so only the set of selected spheres counts, not their order.
    std::vector<shape_class*> got(figure->selection.begin(), figure->selection.end());
    std::sort(got.begin(), got.end());
    std::vector<shape_class*> want{spheres[1], spheres[2], spheres[3]};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);

    // The tracker is cleared before the figure it works on is deleted.
    active_tracker_holder::set(nullptr);
    delete figure;
}

}  // namespace
