// A plug-in turns quick rendering on in the perspective pane through the
// interfaces of a real modelling window, after a real click in that pane:
// the pane changes from wireframes to the shaded preview.

#include <gtest/gtest.h>

#include <string>

#include "compat/automation.h"
#include "foundation/ktthread_class.h"
#include "foundation/matrix_builders.h"
#include "interfaces/interface_factories.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/quickrendering_interface.h"
#include "interfaces/scene_interface.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "shell/install_model_seams.h"
#include "tools/normal_click_handler_class.h"
#include "views/figure_window_class.h"
#include "x_input_fixture.h"

namespace {

constexpr uint32_t rgb_mask = 0x00FFFFFFu;

class quick_rendering_x : public x_input_test {};

TEST_F(quick_rendering_x, a_plug_in_quick_renders_the_perspective_pane_it_was_clicked_in)
{
    install_model_seams();
    adopt_main_thread();
    auto* figure = new figure_class;
    auto* window = new figure_window_class(figure);
    figure->figure_window.owned_pointer_reset(window);
    new normal_click_handler_class(figure);
    for (int i = 0; i < 3; ++i) {
        auto* sphere = new sphere_class(figure);
        sphere->transformation = scaling_matrix({60, 60, 60}) * translation_matrix({-150.0f + 150.0f * i, 0, 0});
        figure->root_part->insert_child(sphere, -1);
    }
    window->move_client_to(100, 100);
    window->set_client_size(800, 600, 0);
    window->show();
    const rectangle pane = figure->pane_rect(3);
    const int x = 100 + (pane.left + pane.right) / 2;
    const int y = 100 + pane.top + 10;
    ASSERT_TRUE(run_ticks_until([&] { return window_at_screen_point(point{x, y}) == window; }));
    int settle = 0;
    run_ticks_until([&] { return ++settle > 20; });
    const pixel_buffer before = window_pixels(window->host_window());
    save(before, "quick-rendering-before");

    // The person clicks in the perspective pane; the plug-in then asks for
    // the shaded preview there, smooth and without wireframes.
    ASSERT_TRUE(xdotool("mousemove --sync " + std::to_string(x) + " " + std::to_string(y)));
    ASSERT_TRUE(xdotool("click 1"));
    int clicked = 0;
    run_ticks_until([&] { return ++clicked > 10; });
    interface_pointer_template<scene_interface> scene(make_scene_interface(figure));
    interface_pointer_template<quickrendering_interface> quick(scene->get_quickrendering_interface());
    quick->set_smooth(true);
    quick->set_show_wireframe(false);
    quick->set_quick_rendering_view_3(true);
    EXPECT_TRUE(quick->is_quick_rendering_view_3());
    int painted = 0;
    run_ticks_until([&] { return ++painted > 20; });
    const pixel_buffer after = window_pixels(window->host_window());
    save(after, "quick-rendering-after");

    // The perspective pane changed; the top pane did not.
    const rectangle top = figure->pane_rect(1);
    int changed = 0, top_changed = 0;
    for (int py = pane.top + 20; py < pane.bottom - 5; py += 2)
        for (int px = pane.left + 5; px < pane.right - 5; px += 2)
            changed += (after.at(px, py) & rgb_mask) != (before.at(px, py) & rgb_mask);
    for (int py = top.top + 20; py < top.bottom - 5; py += 2)
        for (int px = top.left + 5; px < top.right - 5; px += 2)
            top_changed += (after.at(px, py) & rgb_mask) != (before.at(px, py) & rgb_mask);
    EXPECT_GT(changed, 100);  // three small spheres, every second pixel
    EXPECT_EQ(top_changed, 0);
    quick.release();
    scene.release();
    delete figure;
}

}  // namespace
