// A rendering method built apart, registered from its module file and chosen
// in the figure's setting: the image window's Render button, clicked with
// real X input, renders through it, and a joystick drag in the Camera window
// previews through it into the image window at every pointer move.

#include <gtest/gtest.h>

#include <string>

#include "compat/automation.h"
#include "foundation/ktthread_class.h"
#include "foundation/string_table.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/tool_window_table.h"
#include "platform/toolkit_hooks.h"
#include "plugins/plugin_registry.h"
#include "plugins/renderer_bridge.h"
#include "plugins_so/method_probe.h"
#include "render/image_toolbar_window_class.h"
#include "render/image_view_window_class.h"
#include "render/image_window_class.h"
#include "render/rendering_plugins.h"
#include "scene/current_camera.h"
#include "support/loaded_module.h"
#include "support/starter_scene.h"
#include "toolwindows/camera_window/camera_window.h"
#include "toolwindows/camera_window_operations.h"
#include "toolwindows/tool_window_creators.h"
#include "x_input_fixture.h"

namespace {

constexpr int32_t method_id = 0x6d0001;

class method_probe_x : public x_input_test {
protected:
    static pixel_buffer pixels_of(ktwindow_class* window) { return window_pixels(window->host_window(), true); }
    static std::string at(ktwindow_class* window, int32_t x, int32_t y)
    {
        const point p = window->content_to_screen(point{x, y});
        return std::to_string(p.x) + " " + std::to_string(p.y);
    }
    static void settle()
    {
        int ticks = 0;
        run_until([&] { return ++ticks > 20; });
    }
};

TEST_F(method_probe_x, render_and_a_joystick_drag_paint_through_the_chosen_method)
{
    adopt_main_thread();
    load_string_table();
    create_shared_fonts();
    create_pattern_brushes();
    install_toolkit_hooks();
    loaded_module module{METHOD_PROBE_MODULE};
    auto reset = module.find<void (*)(bool)>("method_probe_reset");
    auto seen = module.find<const method_probe_report* (*)()>("method_probe_seen");
    reset(true);
    const char* path = METHOD_PROBE_MODULE;
    register_plugin_files(&path, 1);
    open_renderer_plugin.install(open_registered_renderer);

    starter_scene scene;
    figure_class& figure = scene.figure;
    scene.add_grey_sphere();
    scene.light_from(scene.eye - scene.target);
    rendering_settings_record& setting = figure.current_rendering_settings();
    setting.width = 240;
    setting.height = 180;
    setting.show_background = false;
    setting.renderer_id = method_id;

    image_window_class* window = open_image_window(&figure);
    ASSERT_NE(window, nullptr);
    window->fit_view_to_image();
    window->show();
    const point corner = window->toolbar->content_to_screen(point{2, 2});
    ASSERT_TRUE(run_until([&] { return window_at_screen_point(corner) == window->toolbar; }));

    // Render: the method's sky with the target marked, not the grey sphere.
    const rectangle r = window->toolbar->buttons[image_action_render]->own_rect();
    ASSERT_TRUE(xdotool("mousemove --sync " + at(window->toolbar, (r.left + r.right) / 2, (r.top + r.bottom) / 2) +
                        " click 1"));
    ASSERT_TRUE(run_until([&] { return seen()->ended == 1 && !figure.is_rendering(); }));
    EXPECT_EQ(seen()->rendered, 1);
    ASSERT_NE(figure.kept_image.get(), nullptr);
    EXPECT_EQ(figure.kept_image->get_pixel(120, 90) & 0xffffffu, 0xffffffu);
    window->view->invalidate_all();
    settle();
    const pixel_buffer rendered = pixels_of(window);
    save(rendered, "x-method-rendered");

    // The joystick turns the eye about the target: each move previews.
    install_camera_window_operations();
    create_camera_window();
    ASSERT_NE(camera_window, nullptr);
    camera_window->move_client_to(window->content_to_screen(point{0, 0}).x + 300, 40);
    camera_window->show();
    const point joystick = camera_window->content_to_screen(point{43, 43});
    ASSERT_TRUE(run_until([&] { return window_at_screen_point(joystick) != nullptr; }));
    const vec3 eye = current_camera(figure).eye_point();
    ASSERT_TRUE(xdotool("mousemove --sync " + at(camera_window, 43, 43) + " mousedown 1"));
    run_until([] { return true; });
    for (int step = 1; step <= 3; ++step) {
        ASSERT_TRUE(xdotool("mousemove --sync " + at(camera_window, 43 + 12 * step, 43 - 8 * step)));
        const int32_t before = seen()->rendered;
        run_until([&] { return seen()->rendered > before; });
    }
    ASSERT_TRUE(xdotool("mouseup 1"));
    run_until([] { return true; });
    settle();
    EXPECT_GE(seen()->rendered, 4);
    EXPECT_GT(vec3_length(current_camera(figure).eye_point() - eye), 10.0f);
    const pixel_buffer previewed = pixels_of(window);
    EXPECT_GT(differing(rendered, previewed), 100);
    save(previewed, "x-method-previewed");
    save(pixels_of(camera_window), "x-method-camera-window");

    delete_tool_windows();
    camera_window = nullptr;
    open_renderer_plugin.install(nullptr);
    renderer_entries().clear();
}

}  // namespace
