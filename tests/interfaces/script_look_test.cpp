// A plug-in built apart (tests/plugins_so/script_look) dresses and lights a
// scene of a sphere, a disk and a line through a script interface it asks
// the root for, in centimetres: the rendering shows the orange sphere over
// a tilted horizon, and every value reads back the same through the script
// getters after the document is saved and opened again.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "compat/automation.h"
#include "compat/pixel_buffer.h"
#include "compat/pixel_surface.h"
#include "files/chunk_kind.h"
#include "files/document_reader.h"
#include "files/document_writer.h"
#include "foundation/memory_stream_class.h"
#include "interfaces/camera_interface.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/scene_interface.h"
#include "interfaces/root_service_hooks.h"
#include "interfaces/zolve_interface.h"
#include "platform/offscreen_class.h"
#include "scene/figure_class.h"
#include "scene/rendering_settings_record.h"
#include "script/script_interface.h"
#include "script/script_interface_execution.h"
#include "shell/install_root_services.h"
#include "support/part_tree.h"
#include "support/render_starter.h"
#include "toolwindows/settings_window_state.h"

namespace {

using dress_function = void (*)(zolve_interface* root);

// Everything the module set, as the script getters answer it.
std::vector<float> look_of(script_interface& script)
{
    std::vector<float> values;
    const auto add = [&](const vec3& v) { values.insert(values.end(), {v.x, v.y, v.z}); };
    script.select_shape_by_name("ball");
    values.push_back(script.has_surface());
    add(script.get_base_color());
    values.push_back(script.get_highlight());
    values.push_back(float(script.get_current_mapping_layer()));
    values.push_back(float(script.get_mapping_texture()));
    add(script.get_mapping_color());
    add(script.get_mapping_origin());
    add(script.camera_get_eye());
    add(script.camera_get_target());
    values.push_back(script.camera_get_bank());
    values.push_back(float(script.get_distant_light()));
    values.push_back(script.light_get_intensity());
    add(script.light_get_direction());
    add(script.get_background_color());
    values.push_back(script.get_fog());
    add(script.get_fog_color());
    return values;
}

struct script_look_test : ::testing::Test, part_tree_builder {
    root_service_hooks saved_hooks = installed_root_service_hooks();
    std::unique_ptr<figure_class> figure = std::make_unique<figure_class>();
    void* module = dlopen(SCRIPT_LOOK_MODULE, RTLD_NOW | RTLD_LOCAL);
    script_mode_scope executing{script_mode_execute};

    script_look_test()
    {
        install_root_services();
        settings_windows = settings_window_state();
        owner = figure.get();
        figure->settings.units[0].unit = 1;  // centimetres
        interface_pointer_template<script_interface> script(make_script_interface());
        script->create_sphere("ball", vec3{0, 0, 0}, 10.0f);
        script->create_disk("disk", vec3{25, 0, -20}, 12.0f, 2);
        add_line(figure->root_part.get(), {{0, 0, 0}, {50, 50, 0}});
    }
    ~script_look_test() override
    {
        figure.reset();
        if (module)
            dlclose(module);
        settings_windows = settings_window_state();
        install_root_service_hooks(saved_hooks);
    }
};

}  // namespace

TEST_F(script_look_test, a_module_dresses_the_sphere_and_the_document_keeps_every_value)
{
    ASSERT_NE(module, nullptr) << dlerror();
    auto dress = reinterpret_cast<dress_function>(dlsym(module, "script_look_dress"));
    ASSERT_NE(dress, nullptr);
    dress(&script_root());

    interface_pointer_template<script_interface> script(make_script_interface());
    const std::vector<float> look = look_of(*script.get());
    // In the order of look_of; the light's direction (22-24) is kept normalised.
    const std::vector<float> expected = {
        1,                 // a surface of its own
        1,    0.5f, 0,     // base colour
        0.7f, 1,    1,     // highlight, layer number, texture code
        0.1f, 0.1f, 0.6f,  // layer colour
        1,    2,    3,     // layer origin
        30,   25,   90,    // eye
        0,    0,    0,     // target
        10,   2,    0.8f,  // bank, light number, intensity
        0,    0,    0,     // (direction)
        0.35f, 0.55f, 0.9f,  // upper background
        0.2f, 0.8f, 0.8f, 0.85f,  // fog and its colour
    };
    ASSERT_EQ(look.size(), expected.size());
    for (size_t i = 0; i < look.size(); ++i)
        if (i < 22 || i > 24) {
            EXPECT_NEAR(look[i], expected[i], 1e-4f) << "value " << i;
        }
    vec3 eye;
    {
        interface_pointer_template<scene_interface> scene(active_scene_interface());
        interface_pointer_template<camera_interface> camera(scene->get_camera_interface());
        camera->get_eye(0, eye);
    }
    EXPECT_NEAR(eye.z, 900.0f, 1e-3f);  // centimetres reach the camera as millimetres

    // The rendering: the orange sphere in the middle, a horizon tilted by the bank.
    rendering_settings_record setting = figure->current_rendering_settings();
    setting.width = 160;
    setting.height = 120;
    setting.show_background = true;
    const shared_pointer_template<offscreen_class> image = render_figure(*figure, setting).image;
    ASSERT_NE(image.get(), nullptr);
    int32_t orange = 0, checks = 0;
    for (int32_t y = 0; y < image->height; ++y)
        for (int32_t x = 0; x < image->width; ++x) {
            const rgb c = image->get_color(x, y);
            orange += c.x > 0.6f && c.y > 0.25f && c.z < 0.2f;
            checks += c.z > 0.4f && c.x < 0.25f && c.y < 0.25f;
        }
    EXPECT_GT(orange, 100);  // the base colour
    EXPECT_GT(checks, 100);  // the checked layer's colour
    // The sky reaches lower on one side than on the other.
    const auto sky_rows = [&](int32_t x) {
        int32_t rows = 0;
        while (rows < image->height && image->get_color(x, rows).z > 0.8f)
            ++rows;
        return rows;
    };
    EXPECT_GE(sky_rows(image->width - 2) - sky_rows(image->width / 2), 3);
    if (const char* folder = std::getenv("ZOLVE_PNG_DIR")) {
        pixel_buffer pixels(image->width, image->height);
        for (int32_t y = 0; y < image->height; ++y)
            for (int32_t x = 0; x < image->width; ++x) {
                const rgb c = image->get_color(x, y);
                const auto byte = [](float v) { return uint32_t(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255)); };
                pixels.surface().at(x, y) = byte(c.x) << 16 | byte(c.y) << 8 | byte(c.z);
            }
        save_png((std::string(folder) + "/script_look_rendering.png").c_str(), pixels);
    }

    memory_stream_class document;
    write_document(document, *figure, write_no_progress);
    figure.reset();
    document.seek(0);
    figure_class loaded;  // the active figure now
    load_document(loaded, document, false);
    const std::vector<float> reopened = look_of(*script.get());
    ASSERT_EQ(reopened.size(), look.size());
    for (size_t i = 0; i < look.size(); ++i)
        EXPECT_NEAR(reopened[i], look[i], 1e-4f) << "value " << i;
}
