// A rendering method built apart (tests/plugins_so/method_probe), registered
// from its module file and chosen in the figure's setting: a real rendering
// runs it in place of the built-in methods, hands it the context, the stored
// settings, the camera and the image, and the image it paints is the
// rendering's. Registration asks whether it previews.

#include <gtest/gtest.h>

#include "foundation/ktthread_class.h"
#include "foundation/memory_stream_class.h"
#include "plugins/plugin_registry.h"
#include "plugins/renderer_bridge.h"
#include "plugins_so/method_probe.h"
#include "render/rendering_plugins.h"
#include "scene/current_camera.h"
#include "support/expect_zolve_error.h"
#include "support/loaded_module.h"
#include "support/render_starter.h"
#include "support/starter_scene.h"

namespace {

using reset_function = void (*)(bool preview);
using seen_function = const method_probe_report* (*)();

constexpr int32_t method_id = 0x6d0001;

struct renderer_bridge_test : ::testing::Test, starter_scene {
    loaded_module module{METHOD_PROBE_MODULE};
    reset_function reset = module.find<reset_function>("method_probe_reset");
    seen_function seen = module.find<seen_function>("method_probe_seen");

    renderer_bridge_test()
    {
        adopt_main_thread();
        open_renderer_plugin.install(open_registered_renderer);
        add_grey_sphere();
        light_from(eye - target);
        setting.method = 2;
        setting.antialiasing = 0;
    }
    ~renderer_bridge_test() override
    {
        open_renderer_plugin.install(nullptr);
        list_template<plugin_entry>& renderers = renderer_entries();
        for (int32_t i = renderers.count - 1; i >= 0; --i)
            if (renderers[i].id == method_id)
                renderers.remove_at(i);
    }
    void register_probe(bool preview)
    {
        reset(preview);
        const char* path = METHOD_PROBE_MODULE;
        register_plugin_files(&path, 1);
    }
    // The method's stored values: one big-endian int32, the red it tints with.
    void store_tint(int32_t tint)
    {
        rendering_setting_data& data = figure.rendering_setting_data_at(figure.current_rendering_setting);
        plugin_attribute_entry values;
        values.id = method_id;
        values.stream = new memory_stream_class();
        values.stream->add_reference();
        const uint8_t bytes[4] = {uint8_t(tint >> 24), uint8_t(tint >> 16), uint8_t(tint >> 8), uint8_t(tint)};
        values.stream->write(4, bytes);
        data.renderers.append(values);
    }
    uint32_t pixel(int32_t x, int32_t y) const { return figure.rendered_image->get_pixel(x, y); }
};

TEST_F(renderer_bridge_test, registration_asks_whether_the_method_previews)
{
    register_probe(false);
    ASSERT_NE(find_entry_by_id(renderer_entries(), method_id), nullptr);
    EXPECT_FALSE(find_entry_by_id(renderer_entries(), method_id)->previews());
    EXPECT_EQ(find_entry_by_id(renderer_entries(), method_id)->name, "Sky Probe");
    renderer_entries().remove_at(renderer_entries().count - 1);
    register_probe(true);
    EXPECT_TRUE(find_entry_by_id(renderer_entries(), method_id)->previews());
}

TEST_F(renderer_bridge_test, the_options_dialog_asks_the_method_which_options_apply)
{
    register_probe(false);
    EXPECT_TRUE(registered_renderer_option_applies(method_id, renderer_plugin_option::antialiasing));
    EXPECT_FALSE(registered_renderer_option_applies(method_id, renderer_plugin_option::shadow));
    EXPECT_FALSE(registered_renderer_option_applies(method_id, renderer_plugin_option::thread_count));
    // An answer that is an error, or no method to ask, leaves the option on.
    EXPECT_TRUE(registered_renderer_option_applies(method_id, renderer_plugin_option::radiosity));
    EXPECT_TRUE(registered_renderer_option_applies(method_id + 1, renderer_plugin_option::shadow));
}

TEST_F(renderer_bridge_test, a_rendering_with_the_method_chosen_runs_it_in_place_of_the_built_in_one)
{
    register_probe(false);
    store_tint(0x40);
    setting.renderer_id = method_id;
    render_figure(figure, setting);

    const method_probe_report& r = *seen();
    EXPECT_EQ(r.made, 2);  // one to ask at registration, one for the rendering
    EXPECT_EQ(r.begun, 1);
    EXPECT_EQ(r.rendered, 1);
    EXPECT_EQ(r.ended, 1);
    EXPECT_TRUE(r.same_context);
    EXPECT_TRUE(r.had_scene);
    EXPECT_EQ(r.tint, 0x40);
    EXPECT_EQ(r.width, setting.width);
    EXPECT_EQ(r.height, setting.height);
    EXPECT_EQ(r.image_width, setting.width);
    EXPECT_EQ(r.image_height, setting.height);
    EXPECT_GE(r.light_count, 1);
    const vec3 camera_eye = current_camera(figure).eye_point();
    EXPECT_NEAR(r.eye[0], camera_eye.x, 1e-2f);
    EXPECT_NEAR(r.eye[2], camera_eye.z, 1e-2f);

    // Its sky, not the grey sphere: the red is the tint, the top bluer than
    // the bottom, and the target (the image's middle) marked white.
    const uint32_t top = pixel(0, 0), bottom = pixel(0, setting.height - 1);
    EXPECT_EQ((top >> 16) & 0xff, 0x40u);
    EXPECT_GT(top & 0xff, bottom & 0xff);
    EXPECT_EQ(pixel(setting.width / 2, setting.height / 2) & 0xffffffu, 0xffffffu);
}

TEST_F(renderer_bridge_test, an_unregistered_id_renders_with_the_built_in_method)
{
    setting.renderer_id = method_id;
    reset(false);
    render_figure(figure, setting);
    EXPECT_EQ(seen()->rendered, 0);
    EXPECT_EQ(open_registered_renderer(method_id), nullptr);
    // The grey sphere in the middle.
    const uint32_t centre = pixel(setting.width / 2, setting.height / 2);
    EXPECT_EQ(centre & 0xff, (centre >> 16) & 0xff);
    EXPECT_NE(centre & 0xffffffu, 0u);
}

TEST_F(renderer_bridge_test, the_camera_preview_runs_only_a_previewing_method_over_a_kept_image)
{
    register_probe(true);
    EXPECT_EQ(preview_camera_with_renderers(&figure), 0);  // no method chosen
    setting.renderer_id = method_id;
    figure.current_rendering_settings() = setting;
    EXPECT_EQ(preview_camera_with_renderers(&figure), 0);  // nothing kept to draw into
    figure.kept_image = new offscreen_class(40, 30, 32);
    EXPECT_EQ(preview_camera_with_renderers(&figure), 1);
    const method_probe_report& r = *seen();
    EXPECT_EQ(r.rendered, 1);
    EXPECT_EQ(r.begun, 0);
    EXPECT_EQ(r.image_width, 40);
    EXPECT_EQ(r.tint, -1);
    EXPECT_EQ(figure.kept_image->get_pixel(20, 15) & 0xffffffu, 0xffffffu);
    EXPECT_GT(figure.kept_image->get_pixel(0, 0) & 0xff, figure.kept_image->get_pixel(0, 29) & 0xff);
}

}  // namespace
