// The Background, Correction and Backdrop windows headless: the preview of
// one layer and its mirror, the picture layer with undo, the hemisphere and
// layer selection with its checks; the correction edits, Revert, linked disks
// and the Before preview; the backdrop picture and its numbers.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "compat/automation.h"
#include "foundation/file_path_class.h"
#include "foundation/ktthread_class.h"
#include "interfaces/interface_factories.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/scene_interface.h"
#include "foundation/string_table.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/offscreen_class.h"
#include "platform/tool_window_table.h"
#include "platform/toolkit_hooks.h"
#include "scene/backdrop_picture.h"
#include "scene/background_hemisphere.h"
#include "scene/camera_class.h"
#include "scene/current_camera.h"
#include "scene/figure_class.h"
#include "support/render_starter.h"
#include "support/expect_zolve_error.h"
#include "support/modified_document.h"
#include "support/script_capture.h"
#include "toolwindows/backdrop_window/backdrop_window.h"
#include "toolwindows/background_window/background_window.h"
#include "toolwindows/correction_window/correction_window.h"
#include "toolwindows/settings_window_state.h"
#include "toolwindows/tool_window_creators.h"

namespace {

// The side of a background preview in pixels, used for every preview picture below.
constexpr int32_t n = background_preview_size;

// A picture saved as NAME.png when ZOLVE_PNG_DIR names a folder, to be looked at.
void save_image_snapshot(const offscreen_class& image, const char* name)
{
    const char* folder = std::getenv("ZOLVE_PNG_DIR");
    // Snapshots are optional: with ZOLVE_PNG_DIR unset or empty, nothing is written.
    if (!folder || !*folder)
        return;
    pixel_buffer pixels(image.width, image.height);
    // Clamps to [0, 1], scales to 0..255 and rounds half away from zero, so 0.5 gives 127.5 and
    // then 128.
    const auto byte = [](float v) { return uint32_t(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255)); };
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x) {
            const rgb c = image.get_color(x, y);
            // Red goes into bits 16 to 23, green into 8 to 15 and blue into 0 to 7, with the top
            // byte left zero.
            pixels.surface().at(x, y) = byte(c.x) << 16 | byte(c.y) << 8 | byte(c.z);
        }
    save_png((std::string(folder) + "/" + name + ".png").c_str(), pixels);
}

// A 24-bit picture with a colour per column.
offscreen_class* picture_24(int32_t w, int32_t h)
{
    // Made 24-bit so that the tests can check the conversion to a 32-bit copy.
    auto* picture = new offscreen_class(w, h, 24);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            picture->set_color(x, y, rgb(float(x % 7) / 7.0f, float(y % 5) / 5.0f, 0.5f));
    return picture;
}

struct windows_test : ::testing::Test {
    figure_class* figure = nullptr;
    // Figures from make_figure point at this document, so tests can read and reset its modified
    // flag.
    modified_document document;
    // Collects the script operations the windows emit; tests read them through operations(),
    // records() and texts().
    script_capture script;

    void SetUp() override
    {
        reset_automation();
        adopt_main_thread();
        load_string_table();
        create_shared_fonts();
        create_pattern_brushes();
        install_toolkit_hooks();
        // Each test starts on layer 0 of hemisphere 0, the upper one.
        settings_windows.background_hemisphere = 0;
        settings_windows.background_layer = 0;
        // All three windows exist before each test, but no figure does: tests call make_figure
        // when they need one.
        create_background_window();
        create_correction_window();
        create_backdrop_window();
    }
    void TearDown() override
    {
        // The windows are deleted before the figure they may show.
        delete_tool_windows();
        delete figure;
        reset_automation();
    }
    void make_figure()
    {
        figure = new figure_class;
        figure->document = &document;
    }
    // A figure made later stands first; this one becomes active again.
    void make_active(figure_class* f)
    {
        // f must already be in the list, because index_of's result goes straight to remove_at.
        open_figure_list.remove_at(open_figure_list.index_of(f));
        open_figure_list.insert_at(0, f);
    }
    void refresh(window_class* window)
    {
        window->refresh();
        // Runs queued work so the refresh has fully landed before the test looks at the window.
        run_until_idle();
    }
    // h picks the hemisphere, 0 upper and 1 lower, and l picks the layer within it.
    background_layer& layer(int32_t h, int32_t l) { return figure->backgrounds[h].layers[l]; }
};

// ---- Background

TEST_F(windows_test, background_without_a_document_disables_every_control)
{
    refresh(background_window);
    char title[64] = {};
    background_window->get_title(title);
    EXPECT_STREQ(title, "Background");
    // With no figure the window keeps its 164 x 200 client area, and the loop checks each control.
    EXPECT_EQ(background_window->client_rect().width(), 164);
    EXPECT_EQ(background_window->client_rect().height(), 200);
    for (control_class* control : background_window->controls) {
        SCOPED_TRACE(control->id);
        EXPECT_FALSE(control->enabled);
    }
}

TEST_F(windows_test, the_lower_preview_is_the_upper_mirrored)
{
    // A check is the same seen from above and below: only the hemisphere and
    // the row order tell the two previews apart.
    make_figure();
    for (background_hemisphere& half : figure->backgrounds) {
        half.color = rgb(0.1f, 0.2f, 0.6f);
        half.layers[2].texture = 5;
        half.layers[2].color = rgb(1.0f, 1.0f, 0.0f);
        half.layers[2].size_x = half.layers[2].size_Z = 0.3f;
    }
    offscreen_class upper(n, n, 32), lower(n, n, 32);
    // Same grid, figure and layer 2; only the hemisphere differs, 0 then 1.
    draw_background_preview(background_window->background_direction_grid, *figure, 0, 2, upper);
    draw_background_preview(background_window->background_direction_grid, *figure, 1, 2, lower);
    int32_t differing = 0;
    bool varied = false;
    for (int32_t y = 0; y < n; ++y)
        for (int32_t x = 0; x < n; ++x) {
            // Compares each upper pixel with the lower pixel in the mirrored row, so row 0 of one
            // is matched against row n - 1 of the other.
            differing += upper.get_pixel(x, y) != lower.get_pixel(x, n - 1 - y);
            varied = varied || upper.get_pixel(x, y) != upper.get_pixel(0, 0);
        }
    EXPECT_LE(differing, n);  // squares' edges may fall either way
    // varied rules out a flat preview, which would pass the mirror check without showing the
    // pattern.
    EXPECT_TRUE(varied);

    // The upper preview is of the sky: every direction looks up.
    const vec3* grid = background_window->background_direction_grid;
    // Every 37th direction is sampled; each must point up (y > 0) and have unit length within
    // 1e-5.
    for (int32_t k = 0; k < n * n; k += 37) {
        SCOPED_TRACE(k);
        EXPECT_GT(grid[k].y, 0.0f);
        EXPECT_NEAR(grid[k].x * grid[k].x + grid[k].y * grid[k].y + grid[k].z * grid[k].z, 1.0f, 1e-5f);
    }
    // Changes made only to the lower hemisphere must leave the upper preview of layer 2 pixel for
    // pixel as before.
    figure->backgrounds[1].color = rgb(1.0f, 0.0f, 0.0f);
    figure->backgrounds[1].layers[2].texture = 0;
    offscreen_class again(n, n, 32);
    draw_background_preview(grid, *figure, 0, 2, again);
    EXPECT_EQ(again.get_pixel(5, 5), upper.get_pixel(5, 5));
}

// The renderer shows the upper hemisphere above the horizon, at the top of
// its picture; the window's preview of the upper hemisphere shows the upper
// one's colour, and of the lower the lower one's.
TEST_F(windows_test, each_preview_shows_the_hemisphere_the_renderer_puts_above_or_below_the_horizon)
{
    make_figure();
    const rgb sky(0.0f, 0.0f, 1.0f), ground(0.0f, 1.0f, 0.0f);
    figure->backgrounds[0].color = sky;
    figure->backgrounds[1].color = ground;
    for (background_hemisphere& half : figure->backgrounds)
        for (background_layer& layer : half.layers)
            layer.texture = 0;
    camera_class& camera = current_camera(*figure);
    camera.set_eye(vec3(0.0f, 0.0f, 3000.0f), false);
    camera.look_at(vec3(0.0f, 0.0f, 0.0f), false);  // level: the horizon across the middle
    rendering_settings_record setting = figure->current_rendering_settings();
    setting.width = 40;
    setting.height = 30;
    setting.show_background = true;
    const shared_pointer_template<offscreen_class> image = render_figure(*figure, setting).image;
    ASSERT_NE(image.get(), nullptr);
    const auto near_colour = [](const rgb& a, const rgb& b) {
        return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z) < 0.05f;
    };
    // Row 1 lies near the top and height - 2 near the bottom; near_colour accepts a summed channel
    // difference under 0.05.
    EXPECT_TRUE(near_colour(image->get_color(image->width / 2, 1), sky));
    EXPECT_TRUE(near_colour(image->get_color(image->width / 2, image->height - 2), ground));
    save_image_snapshot(*image, "background_rendered_level");

    offscreen_class upper(n, n, 32), lower(n, n, 32);
    // Layer -1 is passed; with every layer's texture at 0, all nine sampled points must show the
    // plain hemisphere colour.
    draw_background_preview(background_window->background_direction_grid, *figure, 0, -1, upper);
    draw_background_preview(background_window->background_direction_grid, *figure, 1, -1, lower);
    save_image_snapshot(upper, "background_preview_upper");
    for (int32_t y : {0, n / 2, n - 1})
        for (int32_t x : {0, n / 2, n - 1}) {
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            EXPECT_TRUE(near_colour(upper.get_color(x, y), sky));
            EXPECT_TRUE(near_colour(lower.get_color(x, y), ground));
        }
}

TEST_F(windows_test, the_picture_box_follows_the_layer_kind)
{
    make_figure();
    refresh(background_window);
    background_image_box_class* box = background_window->picture_box;
    // Texture 0 leaves the box disabled and empty; the flip button is enabled only for the picture
    // texture.
    EXPECT_FALSE(box->enabled);
    EXPECT_EQ(box->picture, nullptr);
    EXPECT_FALSE(background_window->horizontal_flip_button->enabled);

    choose_background_layer_texture(1);
    refresh(background_window);
    EXPECT_TRUE(box->enabled);
    ASSERT_NE(box->picture, nullptr);
    EXPECT_EQ(box->picture->width, n);
    // Texture 1 shows a generated preview n pixels wide that can't be clicked.
    EXPECT_EQ(box->clickable, 0);
    EXPECT_FALSE(background_window->horizontal_flip_button->enabled);

    choose_background_layer_texture(background_picture_texture);
    refresh(background_window);
    EXPECT_EQ(box->picture, nullptr);
    // The picture texture makes the box clickable but empty until a picture is given.
    EXPECT_EQ(box->clickable, 1);
    EXPECT_TRUE(background_window->horizontal_flip_button->enabled);
    EXPECT_EQ(script_capture::operations().back(), "set_background_layer_texture");
}

TEST_F(windows_test, a_24_bit_picture_is_kept_as_a_32_bit_copy_and_undone)
{
    make_figure();
    select_background_hemisphere_now(1);
    select_background_layer_now(3);
    choose_background_layer_texture(background_picture_texture);
    refresh(background_window);
    shared_pointer_template<offscreen_class> given(picture_24(40, 30));
    // take_image answers 1 when it accepts the picture; the layer keeps a 32-bit copy with the
    // same colours.
    EXPECT_EQ(background_window->picture_box->take_image(given.get()), 1);
    offscreen_class* kept = layer(1, 3).image.get();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->bits_per_pixel(), 32);
    EXPECT_EQ(kept->width, 40);
    EXPECT_EQ(kept->get_color(3, 2), given->get_color(3, 2));
    // The area becomes the picture's bounds, 40 x 30.
    EXPECT_EQ(layer(1, 3).area, (rectangle{0, 0, 40, 30}));
    EXPECT_EQ(background_window->picture_box->picture, kept);
    figure->undo_manager.undo();
    EXPECT_EQ(layer(1, 3).image.get(), nullptr);
    figure->undo_manager.redo();
    // Redo brings back the same object, not a new copy.
    EXPECT_EQ(layer(1, 3).image.get(), kept);

    // Another kind drops it; back to Picture the layer has none.
    set_background_layer_texture(figure, 1, 3, 3);
    EXPECT_EQ(layer(1, 3).image.get(), nullptr);
    set_background_layer_texture(figure, 1, 3, background_picture_texture);
    EXPECT_EQ(layer(1, 3).image.get(), nullptr);
}

// On a layer whose texture isn't the picture texture, the call answers false, stores nothing and
// leaves the figure unmodified.
TEST_F(windows_test, set_background_picture_needs_a_picture_layer)
{
    make_figure();
    layer(0, 1).texture = 1;
    shared_pointer_template<offscreen_class> given(new offscreen_class(8, 8, 32));
    EXPECT_FALSE(set_background_picture(given.get(), figure, 0, 1, false));
    EXPECT_EQ(layer(0, 1).image.get(), nullptr);
    EXPECT_FALSE(figure->is_modified());

    layer(0, 1).texture = background_picture_texture;
    select_background_layer_now(1);
    // With a null figure, hemisphere 2 and layer -1, the picture lands on this figure's current
    // hemisphere and layer, 0 and 1.
    EXPECT_TRUE(set_background_picture(given.get(), nullptr, 2, -1, false));
    EXPECT_EQ(background_picture(figure, 0, 1), given.get());
    EXPECT_EQ(layer(0, 1).area, (rectangle{0, 0, 8, 8}));
    // A null picture clears it and keeps the area.
    EXPECT_TRUE(set_background_picture(nullptr, figure, 0, 1, true));
    EXPECT_EQ(layer(0, 1).image.get(), nullptr);
    EXPECT_EQ(layer(0, 1).area, (rectangle{0, 0, 8, 8}));
    // Hemisphere 3 or -2 and layer 5 or -3 throw from both calls; h * 10 + l gives each case its
    // own trace number.
    for (auto [h, l] : {std::pair{3, 0}, std::pair{0, 5}, std::pair{-2, 0}, std::pair{0, -3}}) {
        SCOPED_TRACE(h * 10 + l);
        EXPECT_THROW(set_background_picture(given.get(), figure, h, l, false), zolve_error);
        EXPECT_THROW(background_picture(figure, h, l), zolve_error);
    }
}

TEST_F(windows_test, the_scene_interface_loads_a_layer_picture_through_the_window)
{
    make_figure();
    // Installs the operations through which the scene interface reaches the Background window.
    install_settings_window_operations();
    interface_pointer_template<scene_interface> scene(make_scene_interface(figure));
    layer(0, 0).texture = background_picture_texture;
    ASSERT_TRUE(set_background_picture(picture_24(8, 6), figure, 0, 0, true));
    const std::string path = ::testing::TempDir() + "background_layer_picture.bmp";
    const file_path_class file(path.c_str());
    scene->save_background_image(0, 0, &file);

    select_background_hemisphere_now(1);
    select_background_layer_now(3);
    layer(1, 3).texture = 12;
    // Loading into a layer with texture 12 fails with error 414 and stores nothing.
    expect_zolve_error_in(414, "source/sceneinterface", [&] { scene->load_background_image(1, 3, &file); });
    EXPECT_EQ(layer(1, 3).image.get(), nullptr);

    layer(1, 3).texture = background_picture_texture;
    refresh(background_window);
    // Cleared so the check below shows that the load itself marks the document.
    document.modified = false;
    scene->load_background_image(1, 3, &file);
    ASSERT_NE(layer(1, 3).image.get(), nullptr);
    EXPECT_EQ(layer(1, 3).area, (rectangle{0, 0, 8, 6}));
    EXPECT_EQ(layer(1, 3).image->get_color(5, 4), layer(0, 0).image->get_color(5, 4));
    EXPECT_TRUE(document.modified);
    // The window is only flagged for a refresh; the box shows the new picture after the next
    // refresh.
    EXPECT_TRUE(background_window->refresh_pending);
    refresh(background_window);
    EXPECT_EQ(background_window->picture_box->picture, layer(1, 3).image.get());
    std::remove(path.c_str());
}

TEST_F(windows_test, selecting_checks_the_hemisphere_and_ignores_other_layers)
{
    make_figure();
    for (int32_t bad : {5, -1}) {
        // A bad layer number is ignored silently: the layer stays 0 and nothing is recorded.
        script_capture::records().clear();
        select_background_layer_now(bad);
        EXPECT_EQ(current_background_layer(), 0);
        EXPECT_TRUE(script_capture::records().empty());
    }
    script_capture::records().clear();
    // Hemisphere 2 throws instead, and nothing is recorded either.
    EXPECT_THROW(select_background_hemisphere_now(2), zolve_error);
    EXPECT_EQ(current_background_hemisphere(), 0);
    EXPECT_TRUE(script_capture::records().empty());

    select_background_hemisphere_now(1);
    select_background_layer_now(4);
    EXPECT_EQ(background_window->hemisphere_menu->value, 1);
    // A valid choice records two entries, the hemisphere and then the layer.
    ASSERT_EQ(script_capture::records().size(), 2u);
    EXPECT_STREQ(script_capture::records()[0].operation, "set_current_background_hemisphere");
    EXPECT_DOUBLE_EQ(script_capture::records()[1].value, 5.0);  // numbered from 1
}

TEST_F(windows_test, a_slider_stores_records_and_flags_only_its_own_layer)
{
    make_figure();
    layer(0, 0).texture = 3;
    refresh(background_window);
    background_window->density_slider->set_value(0.25f);
    // The true argument marks the end of the change, which stores the density and records it.
    background_window->density_slider->value_changed(0.25f, true);
    EXPECT_FLOAT_EQ(layer(0, 0).density, 0.25f);
    EXPECT_EQ(script_capture::operations().back(), "set_background_layer_density");
    EXPECT_DOUBLE_EQ(script_capture::records().back().value, 0.25);

    background_window->refresh_pending = 0;
    // Only the active figure's current hemisphere and layer flag the window; layer 1 of the same
    // figure does not.
    background_layer_stored(figure, 0, 1);
    EXPECT_EQ(background_window->refresh_pending, 0);
    figure_class other;
    // The other figure was made later and stands first, so the test figure is made active again.
    make_active(figure);
    background_layer_stored(&other, 0, 0);
    EXPECT_EQ(background_window->refresh_pending, 0);
    background_layer_stored(figure, 0, 0);
    EXPECT_EQ(background_window->refresh_pending, 1);
}

// ---- Correction

struct correction_test : windows_test {
    // SetUp makes a figure and refreshes the window, so every test starts with the default
    // correction.
    correction_window_class* window = nullptr;
    void SetUp() override
    {
        windows_test::SetUp();
        window = correction_window;
        make_figure();
        refresh(window);
    }
    void drag(correction_slider_class* slider, float value)
    {
        // Follows a whole drag: value_changing while moving, then set_value and value_changed with
        // true, as at release.
        slider->value_changing(value);
        slider->set_value(value);
        slider->value_changed(value, true);
    }
};

TEST_F(correction_test, a_new_figure_has_the_defaults_and_no_revert)
{
    EXPECT_EQ(window->client_rect().width(), 281);
    EXPECT_EQ(window->client_rect().height(), 203);
    EXPECT_FLOAT_EQ(window->gain_slider->value(), 1.0f);
    EXPECT_FLOAT_EQ(window->gamma_slider->value(), 1.0f);
    EXPECT_FLOAT_EQ(window->contrast_slider->value(), 1.0f);
    EXPECT_FLOAT_EQ(window->bias_slider->value(), 0.0f);
    // Bias starts at 0 but goes down to -1; a new figure has nothing to revert to.
    EXPECT_FLOAT_EQ(window->bias_slider->minimum, -1.0f);
    EXPECT_FALSE(window->revert_button->enabled);
    EXPECT_TRUE(window->default_button->enabled);
}

TEST_F(correction_test, a_gain_drag_then_revert_twice_ends_at_the_dragged_value)
{
    drag(window->gain_slider, 0.6f);
    EXPECT_FLOAT_EQ(figure->correction.gain, 0.6f);
    EXPECT_EQ(script_capture::operations().back(), "set_correction_gain");
    EXPECT_TRUE(window->revert_button->enabled);
    EXPECT_TRUE(figure->is_modified());
    // Revert switches between the dragged and the earlier value: 1.0 after the first press, 0.6
    // after the second.
    window->revert_button->press();
    EXPECT_FLOAT_EQ(figure->correction.gain, 1.0f);
    window->revert_button->press();
    EXPECT_FLOAT_EQ(figure->correction.gain, 0.6f);
}

TEST_F(correction_test, linked_disks_move_together_and_report_six_values)
{
    // With Link on, moving the mid disk moves the highlight and shadow disks with it.
    window->link_button->toggle();
    EXPECT_TRUE(figure->correction.linked);
    script_capture::records().clear();
    window->mid_disk->point_changing(0.0f, 0.3f);
    // Only the value given at point_changed, y 0.5, is stored.
    window->mid_disk->point_changed(0.0f, 0.5f);
    EXPECT_FLOAT_EQ(figure->correction.highlight_color_shift_y, 0.5f);
    EXPECT_FLOAT_EQ(figure->correction.shadow_color_shift_y, 0.5f);
    EXPECT_FLOAT_EQ(window->shadow_disk->point_y, 0.5f);
    const std::vector<std::string> expected{"set_correction_highlight_hue", "set_correction_highlight_saturation",
                                            "set_correction_mid_hue",       "set_correction_mid_saturation",
                                            "set_correction_shadow_hue",    "set_correction_shadow_saturation"};
    EXPECT_EQ(script_capture::operations(), expected);
    // Each disk reports hue then saturation. (0, 0.5) gives 90 and 0.5, and (-0.2, 0) below gives
    // 180, matching the point's angle from the centre in degrees.
    EXPECT_DOUBLE_EQ(script_capture::records()[0].value, 90.0);
    EXPECT_NEAR(script_capture::records()[1].value, 0.5, 1e-6);

    // Without Link one disk reports alone.
    window->link_button->toggle();
    script_capture::records().clear();
    window->shadow_disk->point_changed(-0.2f, 0.0f);
    ASSERT_EQ(script_capture::records().size(), 2u);
    EXPECT_DOUBLE_EQ(script_capture::records()[0].value, 180.0);
    // The highlight disk keeps the 0.5 it took during the linked move.
    EXPECT_FLOAT_EQ(figure->correction.highlight_color_shift_y, 0.5f);
}

TEST_F(correction_test, link_and_keep_saturation_mark_the_figure_modified)
{
    for (correction_bool_button_class* button : {window->link_button, window->keep_saturation_button}) {
        // The flag is cleared before each toggle, so each button is checked on its own.
        figure->clear_modified();
        button->toggle();
        EXPECT_TRUE(figure->is_modified());
    }
    EXPECT_TRUE(figure->correction.keep_saturation);
}

TEST_F(correction_test, another_active_figure_drops_the_revert_copy)
{
    drag(window->gamma_slider, 0.5f);
    // The drag leaves a copy that Revert can restore.
    EXPECT_TRUE(window->revert_copy.good);
    figure_class* first = figure;
    figure = new figure_class;
    // A newly made figure becomes the active one.
    ASSERT_EQ(active_figure(), figure);
    refresh(window);
    EXPECT_FALSE(window->revert_button->enabled);
    // revert() leaves the new figure's gamma at its default of 1.
    window->revert();
    EXPECT_FLOAT_EQ(figure->correction.gamma, 1.0f);
    // The fixture deletes only the figure it now points at, so the first one is deleted here.
    delete first;
}

TEST_F(correction_test, before_undoes_the_applied_correction_on_mid_grey)
{
    // A 2 : 1 image: letter-boxed top and bottom.
    const int32_t c = window->correction_preview_size;
    ASSERT_EQ(c, 75);
    color_correction applied;
    applied.gamma = 2.2f;
    applied.update();
    auto* image = new offscreen_class(150, 74, 32);
    for (int32_t y = 0; y < 74; ++y)
        for (int32_t x = 0; x < 150; ++x) {
            const float g = float(x / 2) / 74.0f;
            // Columns come in pairs, so halving to the preview puts g = x / 74 at preview column
            // x; each tone is stored already corrected with gamma 2.2.
            image->set_color(x, y, applied.correct(g, g, g));
        }
    figure->rendered_image.assign(image);
    figure->applied_correction = applied;
    // The scale is 75 / 150 = 0.5, giving a height of 37 and a top of (75 - 37) / 2 = 19, so the
    // picture spans rows 19 to 56.
    EXPECT_EQ(fit_rectangle(150, 74, c), (rectangle{0, 19, 75, 56}));
    refresh(window);
    auto* before = dynamic_cast<offscreen_class*>(window->before_box->picture);
    ASSERT_NE(before, nullptr);
    // The mid grey around the picture is undone with it.
    EXPECT_EQ(before->get_pixel(10, 5), before->get_pixel(70, 70));
    // Undoing gamma 2.2 turns mid grey 0.5 into 0.5^2.2, about 0.218, within one 8-bit step.
    EXPECT_NEAR(before->get_color(10, 5).y, std::pow(0.5f, 2.2f), 1.0f / 255.0f);
    float worst = 0.0f;
    // Along row 37, inside the picture, each column must read back g = x / 74.
    for (int32_t x = 1; x < c - 1; ++x) {
        const float g = float(x) / 74.0f;
        worst = std::max(worst, std::fabs(before->get_color(x, 37).y - g));
    }
    // The rendered image holds 8-bit values of the corrected tones, which the
    // inverse's slope (2.2 at the top) widens.
    EXPECT_LE(worst, 1.5f / 255.0f);
    // After with the defaults shows Before unchanged.
    auto* after = dynamic_cast<offscreen_class*>(window->after_box->picture);
    EXPECT_EQ(after->get_pixel(40, 37), before->get_pixel(40, 37));

    // Without a rendered image: the stand-in picture.
    figure->rendered_image.release();
    refresh(window);
    // The mask drops the top byte so only the colour is compared; row 5 lies in the top band.
    EXPECT_NE(before->get_pixel(37, 5) & 0xFFFFFF, 0x808080u);
}

TEST_F(correction_test, the_graph_and_strip_follow_the_tone)
{
    drag(window->gamma_slider, 0.5f);
    int32_t points[correction_graph_points];
    correction_graph_points_of(figure->correction, points);
    // Under gamma the ends stay fixed, 0 at 0 and 65 at 65, while point 30 moves; the window's
    // graph shows the same points.
    EXPECT_EQ(points[0], 0);
    EXPECT_EQ(points[65], 65);
    EXPECT_EQ(window->graph->columns[65], 65);
    EXPECT_EQ(window->graph->columns[30], points[30]);
    EXPECT_NE(points[30], 30);
}

// ---- Backdrop

TEST_F(windows_test, backdrop_picture_numbers_and_undo)
{
    make_figure();
    refresh(backdrop_window);
    EXPECT_EQ(backdrop_window->client_rect().width(), 164);
    EXPECT_EQ(backdrop_window->client_rect().height(), 79);
    EXPECT_EQ(backdrop_window->picture_box->picture, nullptr);
    EXPECT_FALSE(backdrop_window->width_label->enabled);
    // With no picture the width label is disabled and the width text is null.
    EXPECT_EQ(backdrop_window->width_text->text(), nullptr);

    shared_pointer_template<offscreen_class> given(picture_24(320, 24));
    EXPECT_EQ(backdrop_window->picture_box->take_image(given.get()), 1);
    ASSERT_TRUE(figure->backdrop_picture);
    EXPECT_EQ(figure->backdrop_picture->bits_per_pixel(), 32);
    EXPECT_TRUE(figure->is_modified());
    refresh(backdrop_window);
    EXPECT_TRUE(backdrop_window->width_label->enabled);
    // The sizes are padded to four characters: " 320" and "  24".
    EXPECT_STREQ(backdrop_window->width_text->text(), " 320");
    EXPECT_STREQ(backdrop_window->height_text->text(), "  24");
    figure->undo_manager.undo();
    EXPECT_FALSE(figure->backdrop_picture);

    toggle_backdrop();
    // With no earlier backdrop state, the toggle sets backdrop_on to 1 and records set_backdrop.
    EXPECT_EQ(figure->backdrop_on, 1);
    EXPECT_EQ(script_capture::operations().back(), "set_backdrop");
}

TEST_F(windows_test, the_picture_boxes_record_the_files_their_pictures_came_from_and_went_to)
{
    make_figure();
    struct box_case {
        image_box_class* box;
        const char* loaded;
        const char* saved;
    };
    const box_case cases[] = {
        {background_window->picture_box, "load_background_picture", "save_background_picture"},
        {backdrop_window->picture_box, "load_backdrop_picture", "save_backdrop_picture"},
    };
    for (const box_case& c : cases) {
        SCOPED_TRACE(c.loaded);
        script_capture::records().clear();
        script_capture::texts().clear();
        // Each box records a load and a save, in that order, with the paths as texts and every
        // record in record mode.
        c.box->file_loaded("/pictures/in.bmp");
        c.box->file_saved("/pictures/out.tga");
        EXPECT_EQ(script_capture::operations(), (std::vector<std::string>{c.loaded, c.saved}));
        EXPECT_EQ(script_capture::texts(), (std::vector<std::string>{"/pictures/in.bmp", "/pictures/out.tga"}));
        for (const script_record& record : script_capture::records())
            EXPECT_EQ(record.mode, script_mode_record);
    }
}

TEST_F(windows_test, a_backdrop_given_without_a_figure_is_refused)
{
    shared_pointer_template<offscreen_class> given(picture_24(4, 4));
    // With no figure, the box answers 0 and the toggle records nothing.
    EXPECT_EQ(backdrop_window->picture_box->take_image(given.get()), 0);
    toggle_backdrop();
    EXPECT_TRUE(script_capture::records().empty());
}

TEST_F(windows_test, a_backdrop_set_on_another_figure_leaves_the_window_alone)
{
    make_figure();
    figure_class other;
    modified_document other_document;
    other.document = &other_document;
    // The other figure was made later and stands first, so the test figure is made active again
    // and the other is left inactive.
    make_active(figure);
    backdrop_window->refresh_pending = 0;
    set_backdrop_picture(&other, picture_24(2, 2));
    EXPECT_TRUE(other.is_modified());
    // The other figure is marked modified, but the window isn't flagged, because it shows the
    // active figure.
    EXPECT_EQ(backdrop_window->refresh_pending, 0);
}

}  // namespace
