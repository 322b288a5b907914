// The background, distant-light, fog, colour, colour-list and progress
// dialog interfaces as plug-ins call them.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <thread>

#include "foundation/errors.h"
#include "foundation/file_path_class.h"
#include "foundation/ktthread_class.h"
#include "foundation/preference_values.h"
#include "foundation/memory_stream_class.h"
#include "foundation/progress_monitor_class.h"
#include "interfaces/attribute_entry_streams.h"
#include "interfaces/background_interface.h"
#include "interfaces/color_interface.h"
#include "interfaces/color_list_interface.h"
#include "interfaces/distant_light_interface.h"
#include "interfaces/fog_interface.h"
#include "interfaces/interface_factories.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/progress_dialog_interface.h"
#include "interfaces/scene_interface.h"
#include "interfaces/settings_window_hooks.h"
#include "interfaces/stream_interface.h"
#include "platform/offscreen_class.h"
#include "platform/tool_window_table.h"
#include "platform/window_class.h"
#include "render/rendering_light_class.h"
#include "scene/figure_class.h"
#include "scene/light_class.h"
#include "scene/rendered_image_notice.h"
#include "support/expect_zolve_error.h"
#include "support/interface_fixture.h"
#include "support/modified_document.h"
#include "toolwindows/settings_window_state.h"

namespace {

// Appends the name straight onto gtest's temporary directory with no separator of its own, so
// saving and loading under the same name reach the same file.
std::string temporary_file(const char* name)
{
    return ::testing::TempDir() + name;
}

// An active figure with a window and a document, and the background and
// distant-light windows as table entries whose refresh flags show who was told.
struct settings_test : interface_test {
    // The tests read its modified flag to see whether a call marked the figure changed; the
    // constructor hangs it on the figure.
    modified_document document;
    // Members are built in declaration order, so the scene interface exists before the background,
    // light and fog interfaces below are taken from it.
    interface_pointer_template<scene_interface> scene{make_scene_interface(&figure)};
    interface_pointer_template<background_interface> background{scene->get_background_interface()};
    interface_pointer_template<distant_light_interface> lights{scene->get_distant_light_interface()};
    interface_pointer_template<fog_interface> fog{scene->get_fog_interface()};

    // Attaches the document, installs the settings window operations and starts from a fresh
    // settings_windows state, then gives each of the four tool-window entries its own window so
    // flagged() has a refresh flag to read.
    settings_test()
    {
        figure.document = &document;
        install_settings_window_operations();
        settings_windows = settings_window_state();
        for (int32_t entry : {background_entry, distant_light_entry, colour_entry, colour_list_entry})
            tool_window_table[entry] = new window_class(window_tool, nullptr);
    }
    // Deletes the four windows and detaches the document; the figure belongs to the base fixture
    // and outlives this member document, so it must not keep pointing at it.
    ~settings_test() override
    {
        for (int32_t entry : {background_entry, distant_light_entry, colour_entry, colour_list_entry})
            delete tool_window_table[entry];
        figure.document = nullptr;
    }
    // True when the entry's window has a nonzero refresh_pending, that is, it was told of a change
    // since the last clear_flags.
    bool flagged(int32_t entry) const { return tool_window_table[entry]->refresh_pending != 0; }
    // Resets the four refresh flags, the document's modified flag and the window's redraw count,
    // so the checks that follow see only what the next call did.
    void clear_flags()
    {
        for (int32_t entry : {background_entry, distant_light_entry, colour_entry, colour_list_entry})
            tool_window_table[entry]->refresh_pending = 0;
        document.modified = false;
        window->redraws = 0;
    }
};

// ---- Background

TEST_F(settings_test, texture_seven_keeps_the_picture_any_other_kind_drops_it)
{
    // Put straight into the layer so the test can compare the same address afterwards.
    auto* picture = new offscreen_class(4, 4, 32);
    figure.backgrounds[1].layers[2].image = picture;
    // Kind 7 leaves the picture in place; kind 3 then clears it, and going back to 7 does not
    // bring it back.
    background->set_texture(1, 2, 7);
    EXPECT_EQ(figure.backgrounds[1].layers[2].image.get(), picture);
    background->set_texture(1, 2, 3);
    EXPECT_EQ(background->get_texture(1, 2), 3);
    EXPECT_EQ(figure.backgrounds[1].layers[2].image.get(), nullptr);
    background->set_texture(1, 2, 7);
    EXPECT_EQ(figure.backgrounds[1].layers[2].image.get(), nullptr);
    // Texture changes mark the document modified like the other setters.
    EXPECT_TRUE(document.modified);
}

TEST_F(settings_test, each_flip_sets_its_own_bit_and_reads_back_exactly_zero_or_one)
{
    using setter = void (background_interface::*)(int32_t, int32_t, bool, void*);
    using getter = int32_t (background_interface::*)(int32_t, int32_t, void*);
    // Each row pairs a flip's setter and getter, through member pointers, with the one bit of the
    // layer's flags it owns.
    const struct {
        setter set;
        getter get;
        int32_t bit;
    } rows[] = {
        {&background_interface::set_horizontal_flip, &background_interface::get_horizontal_flip, 1},
        {&background_interface::set_vertical_flip, &background_interface::get_vertical_flip, 2},
        {&background_interface::set_swap_axis, &background_interface::get_swap_axis, 4},
    };
    for (const auto& row : rows) {
        // Starts with the other two low bits and the 0x70 bits set: for the vertical flip 7 & ~2 =
        // 5 gives 0x75, setting must reach 0x77 and clearing must give back 0x75, so no setter
        // touches a bit that is not its own.
        figure.backgrounds[0].layers[4].flags = 0x70 | (7 & ~row.bit);
        ((*background.get()).*row.set)(0, 4, true, nullptr);
        EXPECT_EQ(figure.backgrounds[0].layers[4].flags, 0x77);
        // The getter answers 1, not the bit's value of 2 or 4.
        EXPECT_EQ(((*background.get()).*row.get)(0, 4, nullptr), 1);
        ((*background.get()).*row.set)(0, 4, false, nullptr);
        EXPECT_EQ(figure.backgrounds[0].layers[4].flags, 0x70 | (7 & ~row.bit));
        EXPECT_EQ(((*background.get()).*row.get)(0, 4, nullptr), 0);
    }
}

TEST_F(settings_test, the_background_window_is_told_of_the_layer_it_shows_and_not_of_the_phase)
{
    // The window shows hemisphere 1, layer 3; only changes to that layer should flag it.
    settings_windows.background_hemisphere = 1;
    settings_windows.background_layer = 3;
    clear_flags();
    // Layer 2 is not the one shown, so the window stays unflagged.
    background->set_density(1, 2, 0.5f);
    EXPECT_FALSE(flagged(background_entry));
    background->set_density(1, 3, 0.5f);
    EXPECT_TRUE(flagged(background_entry));
    EXPECT_FLOAT_EQ(background->get_density(1, 3), 0.5f);
    clear_flags();
    // The phase is not among the values the window is told of, yet its change still marks the
    // document modified.
    background->set_phase(1, 3, 0.25f);
    EXPECT_FALSE(flagged(background_entry));
    EXPECT_TRUE(document.modified);
    EXPECT_FLOAT_EQ(background->get_phase(1, 3), 0.25f);
}

TEST_F(settings_test, a_hemisphere_or_layer_outside_raises_414_before_anything_changes)
{
    // Hemispheres run 0 to 1 and layers 0 to 4; each row steps just past one end.
    const struct {
        int32_t h, l;
    } outside[] = {{-1, 0}, {2, 0}, {0, -1}, {0, 5}, {1, 5}};
    for (const auto& at : outside) {
        // A setter and a getter both check the indexes and raise 414 from the background source.
        expect_zolve_error_in(414, "source/background", [&] { background->set_size_x(at.h, at.l, 9.0f); });
        expect_zolve_error_in(414, "source/background", [&] { background->get_mapping(at.h, at.l); });
    }
    // The colour takes only a hemisphere, and 2 is past its range.
    expect_zolve_error_in(414, "source/background", [&] { background->set_background_color(2, {1, 1, 1}); });
    // None of the refused calls marked the document, so each check comes before any change.
    EXPECT_FALSE(document.modified);
}

TEST_F(settings_test, a_background_file_round_trips_and_a_broken_one_changes_nothing)
{
    // Values in both hemispheres, so the saved file carries more than hemisphere 0.
    background->set_background_color(0, {0.5f, 0.25f, 0.125f});
    background->set_size_z(0, 1, 3.0f);
    background->set_texture(1, 4, 5);
    const file_path_class path(temporary_file("b.bgr").c_str());
    background->save_background(&path);

    // A second figure with its own scene interface, so what it reads back can only have come from
    // the file.
    figure_class fresh;
    interface_pointer_template<scene_interface> other(make_scene_interface(&fresh));
    interface_pointer_template<background_interface> loaded(other->get_background_interface());
    loaded->load_background(&path);
    EXPECT_EQ(loaded->get_background_color(0), (vec3{0.5f, 0.25f, 0.125f}));
    EXPECT_FLOAT_EQ(loaded->get_size_z(0, 1), 3.0f);
    EXPECT_EQ(loaded->get_texture(1, 4), 5);

    // Cut short inside the lower hemisphere: the background stays as it was.
    std::string bytes;
    {
        std::ifstream in(path.c_str(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const file_path_class broken(temporary_file("broken.bgr").c_str());
    // Keeps the first three quarters of the saved bytes, for example 750 of 1000.
    std::ofstream(broken.c_str(), std::ios::binary) << bytes.substr(0, bytes.size() * 3 / 4);
    // Set before the failing load so that a partial load would show as a changed value.
    fresh.backgrounds[1].layers[4].texture = 2;
    EXPECT_ANY_THROW(loaded->load_background(&broken));
    // Both the value set before the load and the one loaded earlier survive the throw: the failed
    // load applied none of the file.
    EXPECT_EQ(loaded->get_texture(1, 4), 2);
    EXPECT_FLOAT_EQ(loaded->get_size_z(0, 1), 3.0f);
}

TEST_F(settings_test, set_mapping_without_an_open_figure_raises_414)
{
    // Room for eight saved figures; the ASSERT_LE stops the test before the list is cleared if
    // there are more.
    figure_class* kept[8];
    int32_t count = open_figure_list.count;
    ASSERT_LE(count, 8);
    for (int32_t i = 0; i < count; ++i)
        kept[i] = open_figure_list.unchecked(i);
    // With no figure open set_mapping raises 414; the figures are put back in their order before
    // the same call is made again and must succeed.
    open_figure_list.clear();
    expect_zolve_error_in(414, "source/background", [&] { background->set_mapping(0, 0, 2.0f); });
    for (int32_t i = 0; i < count; ++i)
        open_figure_list.append(kept[i]);
    background->set_mapping(0, 0, 2.0f);
    EXPECT_FLOAT_EQ(background->get_mapping(0, 0), 2.0f);
}

// ---- Distant lights and fog

TEST_F(settings_test, ten_lights_with_the_bias_in_percent_and_indexes_checked)
{
    // Light 0 starts at full intensity and light 9 at none.
    EXPECT_EQ(lights->get_light_count(), 10);
    EXPECT_FLOAT_EQ(lights->get_intensity(0), 1.0f);
    EXPECT_FLOAT_EQ(lights->get_intensity(9), 0.0f);
    // The bias is given in percent and kept as a fraction: 50 is stored as 0.5 and read back as
    // 50.
    lights->set_light_shadow_map_bias(4, 50.0f);
    EXPECT_FLOAT_EQ(figure.distant_lights[4].shadow_map_bias, 0.5f);
    EXPECT_FLOAT_EQ(lights->get_light_shadow_map_bias(4), 50.0f);
    // -1 and 10 fall just outside lights 0 to 9; setters, getters and stream creation all raise
    // 414.
    for (int32_t n : {-1, 10}) {
        expect_zolve_error_in(414, "source/distantlightinterface", [&] { lights->set_intensity(n, 1.0f); });
        expect_zolve_error_in(414, "source/distantlightinterface", [&] { lights->get_direction(n); });
        expect_zolve_error_in(414, "source/distantlightinterface",
                              [&] { lights->create_light_attribute_stream(n, 7); });
    }
}

TEST_F(settings_test, a_direction_repaints_the_panes_an_intensity_only_flags_the_window)
{
    clear_flags();
    // An intensity only flags the distant-light window; nothing is redrawn.
    lights->set_intensity(2, 0.5f);
    EXPECT_TRUE(flagged(distant_light_entry));
    EXPECT_EQ(window->redraws, 0);
    EXPECT_TRUE(document.modified);
    clear_flags();
    // A new direction redraws the figure window once.
    lights->set_direction(2, {0, 1, 0});
    EXPECT_EQ(window->redraws, 1);
    EXPECT_EQ(lights->get_direction(2), (vec3{0, 1, 0}));

    // Not the active figure: modified, the window left alone.
    figure_class other;
    // Held to the end of the test while fog is set through the first figure's interface below.
    interface_pointer_template<scene_interface> active(make_scene_interface(&other));
    clear_flags();
    // The figure is marked modified, but the distant-light window is not flagged.
    fog->set_fog(0.3f);
    EXPECT_TRUE(document.modified);
    EXPECT_FALSE(flagged(distant_light_entry));
    EXPECT_FLOAT_EQ(fog->get_fog(), 0.3f);
    fog->set_fog_color({0, 0, 1});
    EXPECT_EQ(fog->get_fog_color(), (vec3{0, 0, 1}));
}

TEST_F(settings_test, light_attribute_streams_are_emptied_kept_and_removed_by_key)
{
    const uint8_t data[] = {1, 2, 3};
    {
        // Creates the entry for light 3 under key 42 and writes three bytes; the block ends the
        // hold on the stream.
        interface_pointer_template<stream_interface> made(lights->create_light_attribute_stream(3, 42));
        made->write(3, data);
    }
    // Cleared so the next check shows that a write through a stream fetched later also marks the
    // document.
    document.modified = false;
    {
        interface_pointer_template<stream_interface> got(lights->get_light_attribute_stream(3, 42));
        uint8_t read[3] = {};
        got->read(3, read);
        EXPECT_EQ(read[2], 3);
        // Light attribute streams report big-endian.
        EXPECT_TRUE(got->big_endian());
        got->write(1, data);
        EXPECT_TRUE(document.modified);
    }
    // A stream handed out outlives the removal of its entry.
    interface_pointer_template<stream_interface> held(lights->create_light_attribute_stream(3, 42));
    EXPECT_EQ(held->get_length(), 0);
    // No entry under key 43, so no stream.
    EXPECT_EQ(lights->get_light_attribute_stream(3, 43), nullptr);
    // Removal answers true once and false when the key is already gone.
    EXPECT_TRUE(lights->remove_light_attribute(3, 42));
    EXPECT_FALSE(lights->remove_light_attribute(3, 42));
    // The held stream still takes writes after its entry was removed.
    held->write(3, data);
    EXPECT_EQ(held->get_length(), 3);
}

TEST_F(settings_test, a_three_light_file_replaces_lights_zero_to_two_and_leaves_the_rest_off)
{
    figure_class three;
    // Cuts the figure down to three lights: light 9 first, then from the end until three remain.
    three.distant_lights.remove_at(9);
    while (three.distant_lights.count > 3)
        three.distant_lights.remove_last();
    for (int32_t n = 0; n < 3; ++n)
        three.distant_lights[n].intensity = 0.25f * float(n + 1);
    interface_pointer_template<scene_interface> other(make_scene_interface(&three));
    interface_pointer_template<distant_light_interface> source(other->get_distant_light_interface());
    const file_path_class path(temporary_file("d.dlt").c_str());
    source->save_distant_light(&path);

    // All ten start at 0.9, so reading 0 afterwards on lights 3 to 9 shows the load turned them
    // off.
    for (int32_t n = 0; n < 10; ++n)
        lights->set_intensity(n, 0.9f);
    clear_flags();
    lights->load_distant_light(&path);
    EXPECT_EQ(lights->get_light_count(), 10);
    for (int32_t n = 0; n < 3; ++n)
        EXPECT_FLOAT_EQ(lights->get_intensity(n), 0.25f * float(n + 1));
    for (int32_t n = 3; n < 10; ++n)
        EXPECT_FLOAT_EQ(lights->get_intensity(n), 0.0f);
    // Loading redraws the window once and marks the document modified; the count stays at 10.
    EXPECT_EQ(window->redraws, 1);
    EXPECT_TRUE(document.modified);
}

TEST_F(settings_test, the_owner_of_a_light_must_be_an_open_figure)
{
    interface_pointer_template<stream_interface> made(lights->create_light_attribute_stream(0, 5));
    // Off the open list, the lookup raises 414 with 1387 from glights; the figure is put back
    // first in the list so later tests find it as before.
    open_figure_list.remove(&figure);
    expect_zolve_error(414, "glights", 1387, [&] { lights->get_light_attribute_stream(0, 5); });
    open_figure_list.insert_at(0, &figure);
}

// What a renderer plug-in reads through a rendering light: the data kept on
// its distant light or its light shape, by key.
TEST_F(settings_test, a_rendering_light_reads_the_plug_in_data_of_its_source)
{
    {
        interface_pointer_template<stream_interface> made(lights->create_light_attribute_stream(3, 5));
        // A four-byte value with distinct bytes, so reading it back in the wrong byte order would
        // show.
        const int32_t value = 0x01020304;
        made->write_long(&value);
    }
    // A distant rendering light naming distant light 3 as its source.
    rendering_light_class distant;
    distant.distant = true;
    distant.distant_source = &figure.distant_lights[3];
    {
        interface_pointer_template<stream_interface> data(rendering_light_plugin_data(distant, 5));
        ASSERT_TRUE(data);
        int32_t value = 0;
        data->read_long(&value);
        EXPECT_EQ(value, 0x01020304);
        // Key 6 was never written, so no stream comes back.
        EXPECT_FALSE(rendering_light_plugin_data(distant, 6));
    }

    // A light shape under the root holding one plug-in attribute, id 9, on a memory stream given a
    // reference of its own.
    auto* shape = new light_class(&figure);
    figure.root_part->insert_child(shape, -1);
    shape->plugin_attributes.append(plugin_attribute_entry{});
    shape->plugin_attributes[0].id = 9;
    shape->plugin_attributes[0].stream = new memory_stream_class();
    shape->plugin_attributes[0].stream->add_reference();
    rendering_light_class point;
    point.light_shape.assign(shape);
    interface_pointer_template<stream_interface> data(rendering_light_plugin_data(point, 9));
    EXPECT_TRUE(data);
    // Key 5 lives on distant light 3, not on the shape, so the point light does not find it.
    EXPECT_FALSE(rendering_light_plugin_data(point, 5));

    // A light of a figure that closed belongs to no open figure.
    open_figure_list.remove(&figure);
    // A light whose figure is off the open list raises 414 with 1387 from glights, even for a
    // distant source.
    expect_zolve_error(414, "glights", 1387, [&] { rendering_light_plugin_data(distant, 5); });
    open_figure_list.insert_at(0, &figure);
}

// A plug-in writing a light's data on a renderer thread: the figure is marked
// modified by the user-interface thread, at the image window's next idle step.
TEST_F(settings_test, a_write_from_another_thread_is_marked_on_the_interface_thread)
{
    // A window that doubles as a rendered_image_notice; its one override does nothing.
    struct image_window : window_class, rendered_image_notice {
        image_window() : window_class(window_tool, nullptr) {}
        void partial_rendering_dropped() override {}
    };
    // The calling thread becomes the main thread before the window is made, so a write from
    // std::thread counts as coming from elsewhere.
    adopt_main_thread();
    auto* window = new image_window;
    // The figure owns the window from here until delete_owned_object at the end.
    figure.image_window.owned_pointer_reset(window);
    interface_pointer_template<stream_interface> made(lights->create_light_attribute_stream(2, 5));
    interface_pointer_template<stream_interface> data(lights->get_light_attribute_stream(2, 5));
    clear_flags();
    std::thread renderer([&] {
        const int32_t value = 7;
        data->write_long(&value);
    });
    renderer.join();
    // The write from the other thread has not marked the document yet; run_actions performs the
    // queued step that does.
    EXPECT_FALSE(document.modified);
    window->run_actions();
    EXPECT_TRUE(document.modified);

    // On the user-interface thread at once.
    clear_flags();
    const int32_t value = 8;
    // A write on the interface thread marks the document at once, with no idle step.
    data->write_long(&value);
    EXPECT_TRUE(document.modified);
    figure.image_window.delete_owned_object();
}

// ---- Colour windows and the progress dialog

TEST_F(settings_test, the_colour_and_the_colour_lists)
{
    interface_pointer_template<zolve_interface> root(new zolve_interface);
    root->AddRef();
    interface_pointer_template<color_interface> color(root->new_color_interface());
    // Without the window the remembered colour answers.
    preference_values.current_color = {1, 0, 0};
    vec3 out;
    EXPECT_EQ(color->get_color(&out), &out);
    EXPECT_EQ(out, (vec3{1, 0, 0}));
    color->set_color({0, 1, 0});
    EXPECT_EQ(*color->get_color(&out), (vec3{0, 1, 0}));
    // Setting the colour flags the colour window.
    EXPECT_TRUE(flagged(colour_entry));

    interface_pointer_template<color_list_interface> lists(root->new_color_list_interface());
    // List 1 starts with one colour; set_last_color makes it two, and index 0 then reads the
    // colour just given.
    EXPECT_EQ(lists->get_number_of_colors(1), 1);
    lists->set_last_color(1, {0, 0, 1});
    EXPECT_EQ(lists->get_number_of_colors(1), 2);
    EXPECT_EQ(*lists->get_color(&out, 1, 0), (vec3{0, 0, 1}));
    lists->set_color(1, 0, {1, 1, 0});
    EXPECT_EQ(*lists->get_color(&out, 1, 0), (vec3{1, 1, 0}));
    EXPECT_EQ(lists->get_number_of_colors(0), 1);
    // Lists are 0 and 1, so -1 and 2 raise 414 from the vector check; with two colours, indexes -1
    // and 2 raise it from the list template.
    for (int32_t list : {-1, 2})
        expect_zolve_error_in(414, "source/vectors", [&] { lists->get_number_of_colors(list); });
    for (int32_t index : {-1, 2})
        expect_zolve_error_in(414, "source/listtemplate", [&] { lists->get_color(&out, 1, index); });
}

TEST(progress_dialog, ranges_clamp_the_position_and_run_downwards)
{
    interface_pointer_template<zolve_interface> root(new zolve_interface);
    root->AddRef();
    interface_pointer_template<progress_dialog_interface> dialog(root->new_progress_dialog_interface());
    progress_monitor_class& monitor = dialog->monitor();
    // A fresh dialog's monitor has a delay of 60.
    EXPECT_EQ(monitor.delay, 60u);
    monitor.current_position = 150;
    // Setting a range clamps the current position into it: 150 becomes 100 for 0 to 100, and -5
    // becomes 0 for 100 to 0.
    dialog->set_range(0, 100);
    EXPECT_EQ(monitor.current_position, 100);
    monitor.current_position = -5;
    dialog->set_range(100, 0);
    EXPECT_EQ(monitor.current_position, 0);
    dialog->set_position(50);
    // On the range 100 to 0 a step moves downward: 50 stepped by 5 gives 45.
    dialog->step(5);
    EXPECT_EQ(monitor.current_position, 45);
}

}  // namespace
