// An effector built apart, run by a real rendering that the image window's
// Render button starts with real X input: the image window shows the band
// the effector darkens.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "compat/automation.h"
#include "foundation/ktthread_class.h"
#include "foundation/string_table.h"
#include "interfaces/effector_interface.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/toolkit_hooks.h"
#include "plugins/effector_bridge.h"
#include "plugins/plugin_registry.h"
#include "plugins_so/effector_probe.h"
#include "render/image_toolbar_window_class.h"
#include "render/image_view_window_class.h"
#include "render/image_window_class.h"
#include "render/rendering_plugins.h"
#include "support/loaded_module.h"
#include "support/starter_scene.h"
#include "x_input_fixture.h"

namespace {

using make_function = effector_interface* (*)(bool wait_for_stop);
using waiting_function = bool (*)();
using seen_function = const effector_probe_report* (*)();

// Links the effector in the rendering setting to the registry entry made below; the same id finds
// that entry again for removal at the end.
constexpr int32_t probe_id = 0x7e0002;

class effector_probe_x : public x_input_test {
protected:
    static void save_window(ktwindow_class* window, const char* name)
    {
        save(window_pixels(window->host_window(), true), name);
    }
    static bool click(ktwindow_class* window, int32_t x, int32_t y)
    {
        // xdotool works in screen coordinates, so the content point is converted first; --sync
        // waits for the pointer to arrive before the click.
        const point p = window->content_to_screen(point{x, y});
        return xdotool("mousemove --sync " + std::to_string(p.x) + " " + std::to_string(p.y) + " click 1");
    }
};

TEST_F(effector_probe_x, render_in_the_image_window_shows_the_band_the_effector_darkens)
{
    adopt_main_thread();
    load_string_table();
    create_shared_fonts();
    create_pattern_brushes();
    install_toolkit_hooks();
    loaded_module module{EFFECTOR_PROBE_MODULE};
    auto make = module.find<make_function>("effector_probe_make");
    auto seen = module.find<seen_function>("effector_probe_seen");
    auto waiting = module.find<waiting_function>("effector_probe_waiting");
    // Routes effector lookups to the registry; the hook is removed again at the end.
    open_effector_plugin.install(open_registered_effector);

    starter_scene scene;
    figure_class& figure = scene.figure;
    scene.add_grey_sphere();
    scene.light_from(scene.eye - scene.target);
    rendering_settings_record& setting = figure.current_rendering_settings();
    setting.width = 240;
    setting.height = 180;
    setting.show_background = false;
    // The effect goes into the current setting's list, so the next rendering runs it.
    rendering_setting_data& data = figure.rendering_setting_data_at(figure.current_rendering_setting);
    plugin_attribute_entry effect;
    effect.id = probe_id;
    data.effectors.append(effect);

    // The figure's own image window, as the program opens it: the renderer
    // flags that window's toolbar when a rendering starts and ends.
    install_image_windows();
    figure.open_image_window();
    image_window_class* window = image_window_of(&figure);
    ASSERT_NE(window, nullptr);
    window->fit_view_to_image();
    window->show();
    const point corner = window->toolbar->content_to_screen(point{2, 2});
    // Clicks can only reach the toolbar once it is mapped and lies under that screen point.
    ASSERT_TRUE(run_until([&] { return window_at_screen_point(corner) == window->toolbar; }));
    auto button_centre = [&](int32_t action, int32_t& x, int32_t& y) {
        // The button's rectangle is in toolbar content coordinates, which click converts; integer
        // halving gives its centre.
        const rectangle r = window->toolbar->buttons[action]->own_rect();
        x = (r.left + r.right) / 2;
        y = (r.top + r.bottom) / 2;
    };
    int32_t x = 0, y = 0;

    // The effector halves a band across the middle.
    {
        plugin_entry& entry = register_plugin_entry(plugin_list_kind::effectors, "Effector probe", make(false), false);
        entry.id = probe_id;
    }
    button_centre(image_action_render, x, y);
    ASSERT_TRUE(click(window->toolbar, x, y));
    // The run is over only when the effector has reported its end and the figure has stopped
    // rendering.
    ASSERT_TRUE(run_until([&] { return seen()->ended == 1 && !figure.is_rendering(); }));
    EXPECT_EQ(seen()->processed, 1);
    // The width reaching the effector matches the 240 set in the rendering setting.
    EXPECT_EQ(seen()->width, 240);
    EXPECT_FALSE(seen()->aborted);
    ASSERT_NE(figure.kept_image.get(), nullptr);
    // Forces the view to repaint the kept image before the picture is saved.
    window->view->invalidate_all();
    int settle = 0;
    run_until([&] { return ++settle > 20; });
    save_window(window, "x-effector-band");

    // While the effector waits after the frame, Stop is offered and its click
    // surfaces in the effector's tick.
    make(true);
    button_centre(image_action_render, x, y);
    ASSERT_TRUE(click(window->toolbar, x, y));
    ASSERT_TRUE(run_until([&] { return waiting(); }));
    // The idle ticks re-read the toolbar: Render is off, Stop on.
    ASSERT_TRUE(run_ticks_until([&] {
        return window->toolbar->buttons[image_action_render]->enabled == 0 &&
               window->toolbar->buttons[image_action_stop]->enabled != 0;
    }));
    // A few more ticks let the toolbar repaint with its new button states before the picture.
    int ticks = 0;
    run_ticks_until([&] { return ++ticks > 10; });
    save_window(window, "x-effector-stop-offered");
    button_centre(image_action_stop, x, y);
    ASSERT_TRUE(click(window->toolbar, x, y));
    // The report ends again, this time marked aborted, because the Stop click ended the run early.
    ASSERT_TRUE(run_until([&] { return seen()->ended == 1 && !figure.is_rendering(); }));
    EXPECT_TRUE(seen()->aborted);

    list_template<plugin_entry>& effectors = effector_entries();
    // Removal walks backwards, so removing an entry doesn't shift the indexes still to be visited.
    for (int32_t i = effectors.count - 1; i >= 0; --i)
        if (effectors[i].id == probe_id)
            effectors.remove_at(i);
    open_effector_plugin.install(nullptr);
}

}  // namespace
