// An effector built apart (tests/plugins_so/effector_probe), registered as a
// resident component and opened by the renderer through the effector bridge:
// a real rendering of a sphere under a distant light, a point light and a
// spotlight hands it the rendering's context; it reads the size and the
// lights, darkens a band of the image, and the user's Stop surfaces in its
// tick as abort_error.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "foundation/ktthread_class.h"
#include "foundation/memory_stream_class.h"
#include "interfaces/effector_interface.h"
#include "plugins/effector_bridge.h"
#include "plugins/plugin_registry.h"
#include "plugins_so/effector_probe.h"
#include "render/rendering_plugins.h"
#include "scene/light_class.h"
#include "support/loaded_module.h"
#include "support/render_starter.h"
#include "support/starter_scene.h"

namespace {

using make_function = effector_interface* (*)(bool wait_for_stop);
using waiting_function = bool (*)();
using seen_function = const effector_probe_report* (*)();

// The fixture loads the probe module, looks up its three exported functions, installs
// open_registered_effector as the renderer's effector opener and builds a grey sphere lit by one
// distant light, one point light and one spotlight. A probe takes part in a rendering only after
// register_probe has put both a registry entry and a matching effector attribute on the current
// rendering setting. Each test renders and then reads what the probe saw through seen(). The
// destructor uninstalls the opener and drops every registry entry carrying probe_id, so no later
// test inherits the probe.
constexpr int32_t probe_id = 0x7e0001;

struct effector_bridge_test : ::testing::Test, starter_scene {
    loaded_module module{EFFECTOR_PROBE_MODULE};
    // Members are initialised in declaration order, so module is loaded before these three lookups
    // run.
    make_function make = module.find<make_function>("effector_probe_make");
    waiting_function waiting = module.find<waiting_function>("effector_probe_waiting");
    seen_function seen = module.find<seen_function>("effector_probe_seen");

    effector_bridge_test()
    {
        adopt_main_thread();
        open_effector_plugin.install(open_registered_effector);
        add_grey_sphere();
        light_from(eye - target);
        auto* point_light = new light_class(&figure);
        point_light->intensity = 1.0f;
        point_light->position = target + vec3(0, 500, 0);
        figure.root_part->insert_child(point_light, -1);
        auto* spot = new light_class(&figure);
        spot->intensity = 1.0f;
        spot->position = target + vec3(500, 0, 0);
        // A nonzero spotlight makes this light a spotlight; it sits 500 units along +x from the
        // target and points along -x, so it faces the target.
        spot->spotlight = 1;
        spot->direction = vec3(-1, 0, 0);
        spot->angle = 30.0f;
        figure.root_part->insert_child(spot, -1);
    }
    ~effector_bridge_test() override
    {
        // Uninstalled so renderings in other tests no longer open effectors through this fixture.
        open_effector_plugin.install(nullptr);
        list_template<plugin_entry>& effectors = effector_entries();
        // Walking backwards keeps remove_at from shifting entries that have not been visited yet.
        for (int32_t i = effectors.count - 1; i >= 0; --i)
            if (effectors[i].id == probe_id)
                effectors.remove_at(i);
    }
    void register_probe(bool wait_for_stop, bool with_settings)
    {
        // Each call makes a fresh probe; wait_for_stop is handed to the module's make function,
        // and the stop test passes true so the probe is still busy when Stop is pressed.
        plugin_entry& entry =
            register_plugin_entry(plugin_list_kind::effectors, "Effector probe", make(wait_for_stop), false);
        entry.id = probe_id;
        // The attribute's id matches the registry entry's, which is how the rendering setting
        // refers to this component.
        rendering_setting_data& data = figure.rendering_setting_data_at(figure.current_rendering_setting);
        plugin_attribute_entry effect;
        effect.id = probe_id;
        // With a stream attached the probe reports had_settings as true; without one it reports
        // false.
        if (with_settings) {
            effect.stream = new memory_stream_class();
            effect.stream->add_reference();
        }
        data.effectors.append(effect);
    }
    void render() { render_figure(figure, setting); }
    // The rows just above and just below the probe's band.
    std::vector<uint32_t> rows_outside_the_band() const
    {
        std::vector<uint32_t> pixels;
        // For a height of 300 these are rows 99 and 200; integer division gives the same rows for
        // a height of 301.
        for (int32_t y : {setting.height / 3 - 1, 2 * (setting.height / 3)})
            for (int32_t x = 0; x < setting.width; ++x)
                pixels.push_back(figure.rendered_image->get_pixel(x, y));
        return pixels;
    }
};

TEST_F(effector_bridge_test, the_effector_reads_the_rendering_and_darkens_a_band)
{
    render();
    const uint32_t before = centre_pixel();
    // The top byte is masked off; a nonblack centre is needed so that halving each channel can be
    // observed.
    ASSERT_NE(before & 0xffffffu, 0u);
    const std::vector<uint32_t> outside_before = rows_outside_the_band();

    register_probe(false, true);
    render();
    const effector_probe_report& r = *seen();
    EXPECT_EQ(r.begun, 1);
    EXPECT_EQ(r.processed, 1);
    EXPECT_EQ(r.ended, 1);
    EXPECT_TRUE(r.had_settings);
    EXPECT_EQ(r.width, setting.width);
    EXPECT_EQ(r.height, setting.height);
    EXPECT_EQ(r.distant, 1);
    EXPECT_EQ(r.point, 1);
    EXPECT_EQ(r.spot, 1);
    // Equal only when the probe found no light besides one of each of the three kinds.
    EXPECT_EQ(r.light_count, r.distant + r.point + r.spot);
    EXPECT_EQ(r.distant_w, 0.0f);
    EXPECT_FALSE(r.aborted);
    // The centre row lies in the band, each channel halved.
    const uint32_t after = centre_pixel();
    // Each of the three low bytes must halve by integer division: a channel of 201 becomes 100.
    // The top byte is left unchecked.
    for (int shift : {0, 8, 16})
        EXPECT_EQ((after >> shift) & 0xff, ((before >> shift) & 0xff) / 2) << shift;
    EXPECT_EQ(rows_outside_the_band(), outside_before);
}

TEST_F(effector_bridge_test, stop_pressed_while_the_effector_works_surfaces_as_abort_error_in_its_tick)
{
    register_probe(true, false);
    std::atomic<bool> done{false};
    std::thread user([&] {
        // Polls every 2 ms until the probe says it is waiting; done also ends the loop if render
        // returns first, so join cannot hang.
        while (!waiting() && !done)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        figure.abort_rendering();
    });
    const auto started = std::chrono::steady_clock::now();
    render();
    done = true;
    user.join();
    const effector_probe_report& r = *seen();
    EXPECT_TRUE(r.aborted);
    EXPECT_FALSE(r.had_settings);
    EXPECT_EQ(r.ended, 1);
    // Well before the probe's own ten-second limit.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    // The rendering flag must be clear once the aborted rendering has returned.
    EXPECT_FALSE(figure.rendering_flag.is_set());
}

TEST_F(effector_bridge_test, an_id_without_a_loaded_component_opens_nothing)
{
    EXPECT_EQ(open_registered_effector(probe_id), nullptr);
    // An entry with no component is registered under the same id and still yields nothing.
    plugin_entry& entry = register_plugin_entry(plugin_list_kind::effectors, "Not loaded", nullptr, false);
    entry.id = probe_id;
    EXPECT_EQ(open_registered_effector(probe_id), nullptr);
}

}  // namespace
