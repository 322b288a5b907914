// The mapping layers in the surface window: the layer operations and their
// index rule, the current layer's pattern and the layer-number menu, the
// size row, the layer preview thread and the preview sphere.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "compat/automation.h"
#include "foundation/errors.h"
#include "foundation/ktthread_class.h"
#include "foundation/string_table.h"
#include "interfaces/surface_interface.h"
#include "platform/image_box_class.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/offscreen_class.h"
#include "platform/program_state.h"
#include "platform/tool_window_table.h"
#include "platform/toolkit_hooks.h"
#include "scene/figure_class.h"
#include "scene/mapping_class.h"
#include "scene/texture_class.h"
#include "support/part_tree.h"
#include "toolwindows/layer_preview.h"
#include "toolwindows/mapping_layers.h"
#include "toolwindows/preview_sphere.h"
#include "toolwindows/preview_sphere_table.h"
#include "toolwindows/surface_window.h"
#include "toolwindows/tool_window_creators.h"

namespace {

// Runs the window's queued drawing until the condition holds (5 s at most).
bool run_until(const std::function<bool()>& done)
{
    for (int i = 0; i < 500; ++i) {
        if (surface_window)
            surface_window->run_actions();
        if (done())
            return true;
        sleep_ms(10);
    }
    return false;
}

int32_t error_code(const std::function<void()>& call)
{
    try {
        call();
    } catch (const zolve_error& e) {
        return e.code;
    }
    return 0;
}

// A sphere with a new surface, selected; the window made and shown.
struct mapping_layers_test : ::testing::Test, part_tree_builder {
    figure_class* figure = nullptr;
    sphere_class* ball = nullptr;
    texture_window_class* window = nullptr;

    void SetUp() override
    {
        reset_automation();
        adopt_main_thread();
        load_string_table();
        create_shared_fonts();
        create_pattern_brushes();
        install_toolkit_hooks();
        build_preview_sphere_table();
        create_surface_window();
        window = surface_window;
        ASSERT_NE(window, nullptr);
        window->move_client_to(40, 40);
        window->show();
        figure = new figure_class;
        owner = figure;
        ball = add_sphere(figure->root_part.get(), "Ball");
        ball->new_surface();
        figure->selection.assign_single(ball);
    }
    void TearDown() override
    {
        delete_tool_windows();
        delete figure;
        reset_automation();
    }
    texture_class& surface() { return *ball->surface.get(); }
    void refresh()
    {
        window->refresh();
        run_until_idle();
    }
    // Refreshes until the preview thread handed over a picture after the
    // last request.
    void refresh_and_wait_for_preview()
    {
        const int32_t before = window->preview_thread->handed_over.load();
        window->refresh();
        ASSERT_TRUE(run_until([&] { return window->preview_thread->handed_over.load() > before; }));
        run_until_idle();
    }
};

TEST_F(mapping_layers_test, layer_size_splits_into_a_power_of_two_and_a_fraction)
{
    struct row {
        float size, scale, fraction;
    };
    for (const row& r : {row{3, 4, 0.75f}, row{0.3f, 0.5f, 0.6f}, row{8, 8, 1}, row{0.5f, 1, 0.5f}, row{1, 1, 1}}) {
        SCOPED_TRACE(r.size);
        set_layer_size(figure, &surface(), 1, r.size);
        EXPECT_FLOAT_EQ(surface().layers[1].mapping_scale, r.scale);
        EXPECT_FLOAT_EQ(surface().layers[1].mapping_size, r.fraction);
    }
    // Sizes the halving never ends for, and indices outside the list, change nothing.
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(error_code([&] { set_layer_size(figure, &surface(), 1, bad); }), 414);
        EXPECT_FLOAT_EQ(surface().layers[1].mapping_scale, 1.0f);
        EXPECT_FLOAT_EQ(surface().layers[1].mapping_size, 1.0f);
    }
    EXPECT_EQ(error_code([&] { set_layer_size(figure, &surface(), 4, 2.0f); }), 414);
    EXPECT_EQ(error_code([&] { set_layer_weight(figure, &surface(), -1, 0.5f); }), 414);
    EXPECT_EQ(error_code([&] { set_layer_color(figure, &surface(), 4, rgb_white); }), 414);
}

TEST_F(mapping_layers_test, a_texture_code_grows_the_list_by_one_at_most)
{
    ASSERT_EQ(surface().layers.count, 4);
    set_layer_texture(figure, &surface(), 4, 4);
    ASSERT_EQ(surface().layers.count, 5);
    const mapping_class& layer = surface().layers[4];
    EXPECT_EQ(layer.pattern_kind, pattern_kind_spotted);
    EXPECT_EQ(layer.attribute_kind, attribute_kind_bump);
    EXPECT_EQ(layer.mapping_color, rgb_white);
    EXPECT_FLOAT_EQ(layer.turbulence, 1.0f);
    // Further than one past the end would let a caller make any number of layers.
    EXPECT_EQ(error_code([&] { set_layer_texture(figure, &surface(), 7, 4); }), 414);
    EXPECT_EQ(error_code([&] { set_layer_texture(figure, &surface(), -1, 4); }), 414);
    EXPECT_EQ(surface().layers.count, 5);
}

TEST_F(mapping_layers_test, the_menu_commands_map_both_ways)
{
    struct row {
        int32_t value, command;
    };
    for (const row& r : {row{0, 33487}, row{2, 33488}, row{5, 33491}, row{10, 33496}, row{12, 33498}, row{14, 33500}}) {
        EXPECT_EQ(pattern_command(r.value), r.command);
        EXPECT_EQ(pattern_of_command(r.command), r.value);
    }
    for (const row& r : {row{0, 40101}, row{1, 0}, row{7, 33499}, row{8, 33508}, row{9, 33507}}) {
        EXPECT_EQ(attribute_command(r.value), r.command);
        EXPECT_EQ(attribute_of_command(r.command), r.value);
    }
    EXPECT_EQ(pattern_command(1), 0);
    EXPECT_EQ(pattern_of_command(40101), 0);
    EXPECT_EQ(attribute_command(10), 0);
}

TEST_F(mapping_layers_test, the_fifth_menu_entry_then_marble_appends_a_layer)
{
    refresh();
    auto* menu = static_cast<mapping_index_menu_class*>(window->layer_menu->menu(0));
    menu->update_states();
    ASSERT_EQ(menu->item_count(), 5);  // "1" to "4" and one for a new layer
    select_current_layer(4);
    set_current_layer_pattern(pattern_kind_marble);
    ASSERT_EQ(surface().layers.count, 5);
    const mapping_class& layer = surface().layers[4];
    EXPECT_EQ(layer.projection(), mapping_projection_x);
    EXPECT_FLOAT_EQ(layer.weight, 1.0f);
    EXPECT_FLOAT_EQ(layer.turbulence, 0.5f);
    EXPECT_EQ(layer.mapping_color, rgb_black);
    menu->update_states();
    ASSERT_EQ(menu->item_count(), 6);
    char text[256] = {};
    menu->item_text(4, text);
    EXPECT_STREQ(text, "5 Marble Diffuse");
    refresh();
    EXPECT_EQ(window->client_rect().height(), surface_window_full_height);
    EXPECT_TRUE(window->turbulence_slider->is_enabled());
    EXPECT_TRUE(window->projection_buttons->is_enabled());
    EXPECT_EQ(window->projection_buttons->enabled_items, 3);
    EXPECT_FALSE(window->repetition_x_menu->is_enabled());

    // An index past the offered position is refused.
    EXPECT_EQ(error_code([] { select_current_layer(7); }), 414);
    EXPECT_EQ(error_code([] { select_current_layer(-1); }), 414);
    EXPECT_EQ(surface().current_layer, 4);
}

TEST_F(mapping_layers_test, minus_held_halves_the_size_once_and_a_release_outside_keeps_it)
{
    surface().layers[0].set_kind(pattern_kind_check);
    refresh();
    surface_push_button_class* minus = window->size_down_button;
    ASSERT_TRUE(minus->is_enabled());
    const float scale = surface().layers[0].mapping_scale;
    minus->pressed();
    // The size outline is the figure's overlay while the button is held.
    EXPECT_NE(dynamic_cast<mapping_drawable_class*>(figure->overlay_drawable.get()), nullptr);
    minus->pointer_returned();  // the press is on the button
    EXPECT_FLOAT_EQ(surface().layers[0].mapping_scale, scale / 2);
    minus->pointer_went_out();
    EXPECT_FLOAT_EQ(surface().layers[0].mapping_scale, scale);
    minus->pointer_returned();
    EXPECT_FLOAT_EQ(surface().layers[0].mapping_scale, scale / 2);
    minus->pointer_went_out();
    minus->released();
    EXPECT_FLOAT_EQ(surface().layers[0].mapping_scale, scale);
    EXPECT_EQ(figure->overlay_drawable.get(), nullptr);

    // Reset needs the mapping edit mode.
    control_class* reset = nullptr;
    for (control_class* c : window->controls)
        if (dynamic_cast<surface_push_button_class*>(c) && c->id == 19)
            reset = c;
    ASSERT_NE(reset, nullptr);
    EXPECT_FALSE(reset->is_enabled());
}

TEST_F(mapping_layers_test, a_picture_goes_only_to_a_picture_layer_at_its_depth)
{
    offscreen_class* picture = new offscreen_class(20, 10, 32);
    picture->add_reference();
    EXPECT_FALSE(set_layer_picture(&surface(), ball, 0, picture));
    EXPECT_EQ(surface().layers[0].mapping_image.get(), nullptr);

    mapping_class& layer = surface().layers[0];
    layer.set_kind(pattern_kind_image);
    layer.attribute_kind = attribute_kind_bump;
    EXPECT_TRUE(set_layer_picture(&surface(), ball, 0, picture));
    ASSERT_NE(layer.mapping_image.get(), nullptr);
    EXPECT_NE(layer.mapping_image.get(), picture);
    EXPECT_EQ(layer.mapping_image->bits_per_pixel(), 8);
    EXPECT_EQ(layer.area, (rectangle{0, 0, 20, 10}));
    EXPECT_EQ(current_layer_picture(figure), layer.mapping_image.get());
    figure->undo_manager.undo();
    EXPECT_EQ(surface().layers[0].mapping_image.get(), nullptr);
    picture->release_reference();

    // Without a picture the layer box has no thumbnail to remake.
    EXPECT_EQ(error_code([] { refresh_layer_box_picture(); }), 414);
}

// The image-box menu (Load Image..., Paste...) acts on the box last pressed:
// a press on a picture layer's box makes it that box.
TEST_F(mapping_layers_test, a_press_on_the_picture_layer_box_makes_it_the_active_image_box)
{
    surface().layers[0].set_kind(pattern_kind_image);
    refresh();
    ASSERT_TRUE(window->layer_box->enabled);
    ASSERT_TRUE(window->layer_box->clickable);
    image_box_class::clear_active(false);
    window->layer_box->mouse_down(0, 10, 10, 0, 0);
    EXPECT_EQ(image_box_class::active(), window->layer_box);
    image_box_class::clear_active(false);
}

TEST_F(mapping_layers_test, the_surface_interface_sets_layers_through_the_window_operations)
{
    install_surface_window_hooks();
    surface().layers[0].set_kind(pattern_kind_marble);
    refresh_and_wait_for_preview();
    auto* face = new surface_interface(&surface(), ball);
    face->AddRef();

    // The weight of the shown layer asks a new preview, as set_layer_weight does.
    const int32_t before = window->preview_thread->handed_over.load();
    face->set_mapping_weight(0, 0.25f);
    EXPECT_FLOAT_EQ(surface().layers[0].weight, 0.25f);
    EXPECT_TRUE(run_until([&] { return window->preview_thread->handed_over.load() > before; }));

    // The interface keeps its own growth: a texture code at index 6 of four layers makes seven.
    face->set_mapping_texture(6, 4);
    ASSERT_EQ(surface().layers.count, 7);
    EXPECT_EQ(surface().layers[6].pattern_kind, pattern_kind_spotted);
    EXPECT_EQ(surface().layers[6].attribute_kind, attribute_kind_bump);
    EXPECT_EQ(surface().layers[6].mapping_color, rgb_white);
    EXPECT_FLOAT_EQ(surface().layers[6].turbulence, 1.0f);

    // A stored value of the shown layer flags the window.
    window->refresh_pending = 0;
    face->set_mapping_horizontal_flip(0, true);
    EXPECT_EQ(window->refresh_pending, 1);
    EXPECT_TRUE(surface().layers[0].flags & mapping_horizontal_flip);
    window->refresh_pending = 0;
    face->set_mapping_size(1, 3.0f);
    EXPECT_EQ(window->refresh_pending, 0);  // not the shown layer
    EXPECT_FLOAT_EQ(surface().layers[1].mapping_scale, 4.0f);
    face->Release();
}

TEST_F(mapping_layers_test, the_preview_thread_shows_only_the_last_request)
{
    mapping_class& layer = surface().layers[0];
    layer.set_kind(pattern_kind_marble);
    refresh_and_wait_for_preview();
    ASSERT_NE(window->layer_box->picture, nullptr);
    const rgb marble = window->layer_box->picture->get_pixel_colour(37, 37);

    // Two requests before the window runs its queue: only the second shows.
    layer.set_kind(pattern_kind_check);
    request_layer_preview();
    layer.set_kind(pattern_kind_stripe);
    layer.mapping_color = rgb(1, 0, 0);
    const int32_t before = window->preview_thread->handed_over.load();
    request_layer_preview();
    ASSERT_TRUE(run_until([&] { return window->preview_thread->handed_over.load() > before; }));
    run_until_idle();
    layer_preview_request request;
    request.fill(layer, ball->base_color * 1.0f);
    bool same = true;
    for (int32_t row = 0; row < 74; row += 7)
        for (int32_t column = 0; column < 74; column += 7) {
            const uint32_t want = layer_preview_pixel_value(color_layer_preview_pixel(request, column, row));
            const rgb shown = window->layer_box->picture->get_pixel_colour(column, row);
            const rgb expected((want >> 16 & 255) / 255.0f, (want >> 8 & 255) / 255.0f, (want & 255) / 255.0f);
            same = same && std::fabs(shown.x - expected.x) < 0.002f && std::fabs(shown.y - expected.y) < 0.002f &&
                   std::fabs(shown.z - expected.z) < 0.002f;
        }
    EXPECT_TRUE(same);
    EXPECT_FALSE(window->layer_box->picture->get_pixel_colour(37, 37) == marble);

    if (const char* folder = std::getenv("ZOLVE_PNG_DIR"))
        save_png((std::string(folder) + "/surface-layer-stripe.png").c_str(), window_pixels(window->host_window()));

    // A layer without pattern empties the box.
    layer.set_kind(pattern_kind_none);
    refresh_and_wait_for_preview();
    EXPECT_EQ(window->layer_box->picture, nullptr);

    // A cancel with nothing running, twice, then a request: no wait is left hanging.
    window->preview_thread->cancel();
    window->preview_thread->cancel();
    refresh_and_wait_for_preview();

    // While shutting down a request only disables the box.
    layer.set_kind(pattern_kind_wave);
    program_state.shutting_down = 1;
    const int32_t handed = window->preview_thread->handed_over.load();
    request_layer_preview();
    program_state.shutting_down = 0;
    ASSERT_TRUE(run_until([&] { return window->preview_thread->handed_over.load() > handed; }));
    EXPECT_FALSE(window->layer_box->enabled);
}

// Requests, cancels and paints of the box on this thread while the preview
// thread renders; scripts/tsan-test runs it under ThreadSanitizer.
TEST_F(mapping_layers_test, requests_cancels_and_paints_meet_the_rendering_safely)
{
    mapping_class& layer = surface().layers[0];
    const int32_t kinds[] = {pattern_kind_marble, pattern_kind_ocean, pattern_kind_check, pattern_kind_woody,
                             pattern_kind_none};
    for (int32_t i = 0; i < 60; ++i) {
        layer.set_kind(kinds[i % 5]);
        layer.mapping_color = rgb(float(i % 2), 0.5f, 0.0f);
        request_layer_preview();
        // The thread holds its own copy: the layer may change at once.
        layer.weight = 0.25f * float(i % 4);
        window->layer_box->redraw();
        window->run_actions();
        if (i % 3 == 0)
            window->preview_thread->cancel();
        window->layer_box->redraw();
    }
    layer.set_kind(pattern_kind_stripe);
    layer.weight = 1.0f;
    const int32_t before = window->preview_thread->handed_over.load();
    request_layer_preview();
    ASSERT_TRUE(run_until([&] { return window->preview_thread->handed_over.load() > before; }));
    ASSERT_NE(window->layer_box->picture, nullptr);
    layer_preview_request request;
    request.fill(layer, ball->base_color * 1.0f);
    const uint32_t want = layer_preview_pixel_value(color_layer_preview_pixel(request, 20, 30));
    const rgb shown = window->layer_box->picture->get_pixel_colour(20, 30);
    EXPECT_NEAR(shown.x, (want >> 16 & 255) / 255.0f, 0.002f);
    EXPECT_NEAR(shown.z, (want & 255) / 255.0f, 0.002f);
}

TEST_F(mapping_layers_test, layer_preview_pixels_by_attribute)
{
    mapping_class layer;
    layer.set_kind(pattern_kind_check);
    layer_preview_request request;
    // Trim: black where the weight passes the pattern's value, the base colour elsewhere.
    layer.attribute_kind = attribute_kind_trim;
    layer.weight = 2.0f;
    request.fill(layer, rgb(0, 1, 0));
    EXPECT_EQ(color_layer_preview_pixel(request, 37, 37), rgb_black);
    layer.weight = -1.0f;
    request.fill(layer, rgb(0, 1, 0));
    const rgb kept = color_layer_preview_pixel(request, 37, 37);
    EXPECT_EQ(kept.x, 0.0f);
    EXPECT_GT(kept.y, 0.0f);
    // Outside the sphere: no diffuse darkening, the pattern's plane.
    layer.attribute_kind = attribute_kind_diffuse;
    layer.weight = 1.0f;
    layer.mapping_color = rgb_white;
    request.fill(layer, rgb_black);
    const rgb corner = color_layer_preview_pixel(request, 0, 0);
    EXPECT_TRUE(corner == rgb_white || corner == rgb_black);
    // Bump: a white highlight somewhere on the lit side; no channel above 1.
    layer.attribute_kind = attribute_kind_bump;
    request.fill(layer, rgb(0.5f, 0.5f, 0.5f));
    float brightest = 0.0f;
    for (int32_t row = 0; row < 74; ++row)
        for (int32_t column = 0; column < 74; ++column) {
            const rgb c = color_layer_preview_pixel(request, column, row);
            ASSERT_LE(std::max({c.x, c.y, c.z}), 1.0f);
            brightest = std::max(brightest, c.x);
        }
    EXPECT_FLOAT_EQ(brightest, 1.0f);
}

TEST(preview_sphere, exponents_and_their_powers)
{
    EXPECT_EQ(specular_exponent(1.0f), 1);
    EXPECT_EQ(specular_exponent(0.0f), 891);
    EXPECT_EQ(specular_exponent(0.2f), specular_exponent_table[39]);
    EXPECT_EQ(specular_exponent_table[35], 127);
    for (int32_t n : {1, 2, 5, 127, 891})
        EXPECT_NEAR(power_by_squaring(0.99f, n), std::pow(0.99f, float(n)), 1e-4f);
}

TEST_F(mapping_layers_test, the_preview_sphere_renders_once_per_change_and_never_above_one)
{
    refresh();
    preview0_image_box_class* box = window->preview_box;
    EXPECT_TRUE(box->enabled);
    const int32_t first = box->renderings;
    EXPECT_EQ(first, 1);
    refresh();
    EXPECT_EQ(box->renderings, first);

    surface().glow = 3.0f;
    surface().transparency = 1.0f;
    surface().highlight = 5.0f;
    refresh();
    EXPECT_EQ(box->renderings, first + 1);

    // A refraction of 0 bends nothing (no division by zero); the shared table keeps its values.
    const float behind = preview_sphere_at(37, 40).background_checker;
    preview_parameters p = box->shown;
    p.refraction = 0.0f;
    const rgb c = light_preview_pixel(p, 40, 37, box->behind);
    EXPECT_TRUE(std::isfinite(c.x) && c.x <= 1.0f && c.y <= 1.0f && c.z <= 1.0f);
    p.refraction = 2.5f;
    for (int32_t row = 0; row < 74; ++row)
        for (int32_t column = 0; column < 74; ++column)
            light_preview_pixel(p, column, row, box->behind);
    EXPECT_EQ(preview_sphere_at(37, 40).background_checker, behind);

    // Through a clear sphere, a refraction of 0, below 0 or not finite bends
    // the checkerboard as a refraction of 1 does.
    preview_parameters clear;
    clear.valid = 1;
    clear.transparency = 1.0f;
    clear.transparency_term = rgb_white;
    clear.refraction = 1.0f;
    preview_behind_buffer straight;
    for (float bad : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(bad);
        preview_parameters odd = clear;
        odd.refraction = bad;
        preview_behind_buffer own;
        bool same = true;
        for (int32_t row = 10; row < 64; row += 3)
            for (int32_t column = 10; column < 64; column += 3)
                same = same && light_preview_pixel(odd, column, row, own) ==
                                   light_preview_pixel(clear, column, row, straight);
        EXPECT_TRUE(same);
    }

    // Without a surface the box is disabled and keeps its picture.
    ball->surface.release();
    refresh();
    EXPECT_FALSE(box->enabled);
    EXPECT_EQ(box->renderings, first + 1);
}

TEST(preview_sphere, records_compare_by_every_value)
{
    preview_parameters a, b;
    EXPECT_TRUE(a == b);
    a.valid = 1;
    EXPECT_FALSE(a == b);
    b.valid = 1;
    EXPECT_TRUE(a == b);
    b.soft_glow = 0.5f;
    EXPECT_FALSE(a == b);
}

}  // namespace
