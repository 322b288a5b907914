// camera_probe, built apart and loaded with dlopen, sets a wide lens through
// the camera interface while the modelling window is up on a real X server:
// the perspective pane repaints wider, the other panes stay as they were.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "compat/automation.h"
#include "compat/pixel_buffer.h"

#include "foundation/ktthread_class.h"
#include "foundation/matrix_builders.h"
#include "foundation/point.h"
#include "foundation/rectangle.h"
#include "interfaces/interface_factories.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/scene_interface.h"
#include "platform/ktwindow_class.h"
#include "scene/figure_class.h"
#include "scene/figure_pane_rects.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "shell/install_model_seams.h"
#include "tools/normal_click_handler_class.h"
#include "views/figure_window_class.h"
#include "x_input_fixture.h"

namespace {

class camera_lens_x : public x_input_test {};

// The pixels of one pane that differ between two pictures of the window.
int differing_in(const pixel_buffer& a, const pixel_buffer& b, const rectangle& pane)
{
    int count = 0;
    for (int y = pane.top + 2; y < pane.bottom - 2; ++y)
        for (int x = pane.left + 2; x < pane.right - 2; ++x)
            count += (a.at(x, y) & 0x00FFFFFFu) != (b.at(x, y) & 0x00FFFFFFu);
    return count;
}

TEST_F(camera_lens_x, a_plugin_sets_a_wide_lens_and_the_perspective_pane_repaints)
{
    install_model_seams();
    adopt_main_thread();
    void* module = dlopen(CAMERA_PROBE_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    auto set_lens = reinterpret_cast<void (*)(scene_interface*, float)>(dlsym(module, "camera_probe_set_lens"));
    ASSERT_NE(set_lens, nullptr);

    auto* figure = new figure_class;
    auto* window = new figure_window_class(figure);
    figure->figure_window.owned_pointer_reset(window);
    new normal_click_handler_class(figure);
    for (int i = 0; i < 3; ++i) {
        auto* sphere = new sphere_class(figure);
        sphere->transformation = scaling_matrix({300, 300, 300}) * translation_matrix({-700.0f + 700.0f * i, 0, 0});
        figure->root_part->insert_child(sphere, -1);
    }
    window->move_client_to(100, 100);
    window->set_client_size(800, 600, 0);
    window->show();
    const rectangle perspective = figure->pane_rect(figure_pane_rects::perspective_pane);
    const rectangle top = figure->pane_rect(1);
    const int x = 100 + (perspective.left + perspective.right) / 2;
    const int y = 100 + perspective.bottom - 8;
    ASSERT_TRUE(run_ticks_until([&] { return window_at_screen_point(point{x, y}) == window; }));
    int settle = 0;
    run_ticks_until([&] { return ++settle > 20; });

    // A click into the perspective pane, below the spheres, as a person
    // does before running the plug-in's command on that view.
    ASSERT_TRUE(xdotool("mousemove --sync " + std::to_string(x) + " " + std::to_string(y)));
    ASSERT_TRUE(xdotool("click 1"));
    settle = 0;
    run_ticks_until([&] { return ++settle > 20; });
    const pixel_buffer before = window_pixels(window->host_window());
    save(before, "camera_lens_before");

    interface_pointer_template<scene_interface> scene(make_scene_interface(figure));
    set_lens(scene.get(), 18.0f);
    EXPECT_NEAR(*figure->cameras.current_camera()->zoom, 1.0f, 1e-6f);
    pixel_buffer after = before;
    ASSERT_TRUE(run_ticks_until([&] {
        after = window_pixels(window->host_window());
        return differing_in(before, after, perspective) > 200;
    }));
    save(after, "camera_lens_after");
    EXPECT_EQ(differing_in(before, after, top), 0);

    scene.release();
    delete figure;
    dlclose(module);
}

}  // namespace
