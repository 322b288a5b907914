// The finishing-beep and star-field effectors: their settings, and a real
// rendering with stars painted into the sky and three beeps at its end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "compat/automation.h"
#include "compat/beep.h"
#include "compat/pixel_buffer.h"
#include "compat/pixel_surface.h"
#include "foundation/memory_stream_class.h"
#include "foundation/msvc_rand.h"
#include "interfaces/interface_factories.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/stream_interface.h"
#include "plugins/builtin/builtin_plugins.h"
#include "plugins/builtin/finishbeep.h"
#include "plugins/builtin/star_effector.h"
#include "plugins/effector_bridge.h"
#include "plugins/plugin_registry.h"
#include "render/renderer_class.h"
#include "render/rendering_plugins.h"
#include "support/render_starter.h"
#include "support/starter_scene.h"

namespace {

// A settings stream holding the given 32-bit values, in the given byte order.
struct settings_stream {
    // The comma expression takes a reference on the stream before the view is made, and the
    // destructor gives it back.
    memory_stream_class* stream = new memory_stream_class;
    interface_pointer_template<stream_interface> view;

    // Each value is written in the chosen order, then the stream is rewound and switched to
    // little-endian for reading. A big-endian 100 therefore reads back with its bytes swapped
    // unless the reader tries both orders.
    explicit settings_stream(std::vector<int32_t> values = {}, bool big_endian = false)
        : view((stream->add_reference(), make_stream_interface(stream, big_endian, nullptr)))
    {
        for (int32_t v : values)
            view->write_long(&v);
        view->seek(0);
        // Read back in the host's order unless told otherwise.
        view->set_big_endian(false);
    }
    ~settings_stream() { stream->release_reference(); }
};

// Copies the float's bit pattern unchanged, so float settings go into the same 32-bit slots as
// integers. Copying the bytes avoids reading a float through an int pointer.
int32_t bits_of(float f)
{
    int32_t bits;
    __builtin_memcpy(&bits, &f, sizeof bits);
    return bits;
}

}  // namespace

TEST(finishing_beep, the_stored_count_reads_in_either_byte_order_and_defaults_to_one)
{
    const struct {
        const char* name;
        std::vector<int32_t> values;
        bool big_endian;
        int32_t count;
    } cases[] = {
        {"empty settings", {}, false, 1},
        {"100 in the host's order", {100}, false, 100},
        {"100 stored big-endian", {100}, true, 100},
        {"0 gives no beep", {0}, false, 0},
        {"out of range both ways counts as 1", {0x01000100}, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings_stream settings(c.values, c.big_endian);
        EXPECT_EQ(finishbeep::effector_component::stored_count(settings.view.get()), c.count);
    }
    // With no settings stream at all, the count is the default of one beep.
    EXPECT_EQ(finishbeep::effector_component::stored_count(nullptr), 1);
}

// The tried count is number * (50 / f)^2: 20000 at f 25 gives 80000, and at f 100 gives 5000. A
// focal length or number of zero or below gives 0. 2000000000 at f 50 gives 1000000, and 1000000
// at f 1 gives 10000000 rather than 2500000000, so both the number and the result have ceilings.
TEST(star_field, stars_tried_fall_with_the_square_of_the_focal_length_and_are_bounded)
{
    const struct {
        float f;
        int32_t number, tried;
    } cases[] = {
        {50, 20000, 20000}, {25, 20000, 80000}, {100, 20000, 5000}, {0, 20000, 0},  {-5, 20000, 0},
        {50, -3, 0},        {50, 2000000000, 1000000},  {1, 1000000, 10000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.f);
        EXPECT_EQ(star_effector::effector_component::stars_tried(c.f, c.number), c.tried);
    }
}

// Settings are read in the order size, number, intensity. Once one is missing, it and every later
// value keep their defaults: 20000 stars and intensity 1.
TEST(star_field, settings_read_until_the_first_value_missing)
{
    settings_stream full({bits_of(4.0f), 7, bits_of(0.5f)});
    star_effector::star_settings s = star_effector::effector_component::read_settings(full.view.get());
    EXPECT_EQ(s.size, 4.0f);
    EXPECT_EQ(s.number, 7);
    EXPECT_EQ(s.intensity, 0.5f);
    settings_stream one({bits_of(3.0f)});
    s = star_effector::effector_component::read_settings(one.view.get());
    EXPECT_EQ(s.size, 3.0f);
    EXPECT_EQ(s.number, 20000);
    EXPECT_EQ(s.intensity, 1.0f);
}

TEST(msvc_rand_test, the_runtime_sequence_from_seed_one)
{
    // From seed 1, the generator must return exactly these first five values in this order.
    msvc_rand rng(1);
    const int32_t expected[] = {41, 18467, 6334, 26500, 19169};
    for (int32_t e : expected)
        EXPECT_EQ(rng.next(), e);
}

namespace {

// These ids tie the registered entries to their setting streams, and the destructor uses them to
// remove the entries again.
constexpr int32_t star_id = 274309895;
constexpr int32_t beep_id = 808297088;

// Each test renders the same 320x240 scene of one grey sphere lit from the eye's side. The
// installed hook lets a rendering open effectors from the registered entries.
struct builtin_effectors_rendering : ::testing::Test, starter_scene {
    builtin_effectors_rendering()
    {
        adopt_main_thread();
        open_effector_plugin.install(open_registered_effector);
        setting.width = 320;
        setting.height = 240;
        add_grey_sphere();
        light_from(eye - target);
    }
    // The hook is removed first. The loop then walks backwards, so remove_at never shifts an entry
    // the loop has not yet checked.
    ~builtin_effectors_rendering() override
    {
        open_effector_plugin.install(nullptr);
        list_template<plugin_entry>& effectors = effector_entries();
        for (int32_t i = effectors.count - 1; i >= 0; --i)
            if (effectors[i].id == star_id || effectors[i].id == beep_id)
                effectors.remove_at(i);
    }
    void add_effect(int32_t id, const char* name, effector_interface* component, std::vector<int32_t> values)
    {
        // The entry is registered with a ready-made component, so it is resident. The id is then
        // overwritten to match the setting that names it.
        plugin_entry& entry = register_plugin_entry(plugin_list_kind::effectors, name, component, false);
        entry.id = id;
        add_setting(id, std::move(values));
    }
    // The effector chosen in the rendering setting, with its values.
    void add_setting(int32_t id, std::vector<int32_t> values)
    {
        // Effect settings belong to the figure's current rendering setting, which is what
        // render_figure reads.
        rendering_setting_data& data = figure.rendering_setting_data_at(figure.current_rendering_setting);
        plugin_attribute_entry effect;
        effect.id = id;
        effect.stream = new memory_stream_class();
        effect.stream->add_reference();
        // The bridge hands the settings over as a big-endian stream.
        for (int32_t v : values)
            for (int shift : {24, 16, 8, 0}) {
                const char byte = char(uint32_t(v) >> shift & 0xFF);
                effect.stream->write(1, &byte);
            }
        effect.stream->seek(0);
        data.effectors.append(effect);
    }
    // Pixels black without the stars and lit with them.
    static int lit_sky(const std::vector<uint32_t>& plain, const std::vector<uint32_t>& starred)
    {
        int lit = 0;
        for (size_t i = 0; i < plain.size(); ++i)
            if (plain[i] == 0 && starred[i] != 0)
                ++lit;
        return lit;
    }
    // Row-major, y * width + x, with alpha masked off so that only colour is compared.
    std::vector<uint32_t> pixels() const
    {
        std::vector<uint32_t> out;
        for (int32_t y = 0; y < setting.height; ++y)
            for (int32_t x = 0; x < setting.width; ++x)
                out.push_back(figure.rendered_image->get_pixel(x, y) & 0xFFFFFF);
        return out;
    }
};

}  // namespace

TEST_F(builtin_effectors_rendering, stars_light_the_black_sky_the_same_in_every_frame_and_three_beeps_end_it)
{
    render_figure(figure, setting);
    const std::vector<uint32_t> plain = pixels();

    add_effect(star_id, "Stars", new star_effector::effector_component, {bits_of(2.0f), 20000, bits_of(1.0f)});
    add_effect(beep_id, "Finishing beep...", new finishbeep::effector_component, {3});
    reset_beep_history();
    render_figure(figure, setting);
    EXPECT_EQ(beep_history().count, 3u);
    const std::vector<uint32_t> starred = pixels();
    EXPECT_GT(lit_sky(plain, starred), 50);
    // Nothing changes in front of the sphere.
    const uint32_t centre = uint32_t(setting.height / 2 * setting.width + setting.width / 2);
    for (int32_t dy = -20; dy <= 20; ++dy)
        for (int32_t dx = -20; dx <= 20; ++dx) {
            const size_t i = size_t(int32_t(centre) + dy * setting.width + dx);
            EXPECT_EQ(starred[i], plain[i]) << dx << "," << dy;
        }

    // With ZOLVE_PNG_DIR set, the starred image is saved as stars.png in that folder to be looked
    // at.
    if (const char* folder = std::getenv("ZOLVE_PNG_DIR")) {
        pixel_buffer png(setting.width, setting.height);
        pixel_surface surface = png.surface();
        for (int32_t y = 0; y < setting.height; ++y)
            for (int32_t x = 0; x < setting.width; ++x)
                surface.at(x, y) = starred[size_t(y * setting.width + x)];
        save_png((std::string(folder) + "/stars.png").c_str(), png);
    }

    // The same settings give the same stars.
    render_figure(figure, setting);
    EXPECT_EQ(pixels(), starred);
}

TEST_F(builtin_effectors_rendering, the_built_in_modules_make_their_effectors_when_a_rendering_asks)
{
    render_figure(figure, setting);
    const std::vector<uint32_t> plain = pixels();
    // Registered as the program registers them: nothing resident.
    for (const builtin_plugin& plugin : builtin_plugins) {
        const std::string name = plugin.name;
        if (name != "star_effector" && name != "finishbeep")
            continue;
        // Passing true registers the module with no resident component. The entries below must
        // exist with a null component until a rendering asks for them.
        shared_pointer_template<ktdll_class> module(new ktdll_class(plugin.name, plugin.entry_points));
        register_plugin_module(module.get(), true);
    }
    for (int32_t id : {star_id, beep_id}) {
        const plugin_entry* entry = find_entry_by_id(effector_entries(), id);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->component, nullptr);
    }
    add_setting(star_id, {bits_of(2.0f), 20000, bits_of(1.0f)});
    add_setting(beep_id, {2});
    reset_beep_history();
    // The rendering itself must create both effectors: 2 beeps and lit sky show that both ran.
    render_figure(figure, setting);
    EXPECT_EQ(beep_history().count, 2u);
    const std::vector<uint32_t> starred = pixels();
    EXPECT_GT(lit_sky(plain, starred), 50);
}

TEST(rendering_context_sharing, plug_ins_of_one_rendering_share_its_context_until_the_last_lets_go)
{
    figure_class figure;
    renderer_class first(&figure), second(&figure);
    // a is acquired three times in all and released three times. b is acquired and released once.
    // Each acquire on the same renderer returns the same object while any hold remains.
    rendering_context_interface* a = acquire_rendering_context(first);
    EXPECT_EQ(acquire_rendering_context(first), a);
    rendering_context_interface* b = acquire_rendering_context(second);
    EXPECT_NE(b, a);
    release_rendering_context(a);
    // Still held by the other user: the same object again.
    EXPECT_EQ(acquire_rendering_context(first), a);
    release_rendering_context(a);
    release_rendering_context(a);
    release_rendering_context(b);
    // Releasing a null context must be accepted.
    release_rendering_context(nullptr);
}
