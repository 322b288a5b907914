// The Distant Light window headless: its layout and refresh, the light
// choice, the lux display, the shadow-map overrides, the hemispheres'
// projection and release, the Direction dialog and the lighting preview.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "compat/automation.h"
#include "compat/keyboard.h"
#include "compat/controls/button.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/modal_loop.h"
#include "compat/window_attributes.h"
#include "compat/window_messages.h"
#include "compat/window_tree.h"
#include "foundation/errors.h"
#include "foundation/ktthread_class.h"
#include "foundation/string_table.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/ktoffscreen_class.h"
#include "platform/tool_window_table.h"
#include "platform/toolkit_hooks.h"
#include "scene/figure_class.h"
#include "support/expect_zolve_error.h"
#include "support/modified_document.h"
#include "support/script_capture.h"
#include "support/snapshot.h"
#include "toolwindows/light_window/light_window.h"
#include "toolwindows/preview_sphere_table.h"
#include "toolwindows/tool_window_creators.h"

namespace {

// Sets a dialog control's text directly, without typing into it.
void set_item(HWND dialog, int id, const char* text)
{
    SetWindowTextA(GetDlgItem(dialog, id), text);
}

void press_ok(HWND dialog)
{
    // Sends the dialog the WM_COMMAND of an OK click, so the dialog takes the same path as when
    // the user presses OK.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

std::string title_of(ktwindow_class* window)
{
    char buffer[256] = {};
    window->get_title(buffer);
    return buffer;
}

struct light_window_test : ::testing::Test {
    figure_class* figure = nullptr;
    light_window_class* window = nullptr;
    script_capture script;
    modified_document document;

    // Builds the shared preview sphere table once for the whole suite, before any test renders a
    // preview.
    static void SetUpTestSuite()
    {
        build_preview_sphere_table();
    }
    void SetUp() override
    {
        reset_automation();
        adopt_main_thread();
        load_string_table();
        create_shared_fonts();
        create_pattern_brushes();
        install_toolkit_hooks();
        install_light_window_operations();
        // Creates the window and stores it in the global light_window, which the fixture copies.
        create_distant_light_window();
        window = light_window;
        ASSERT_NE(window, nullptr);
        // Gives the window a fixed place on screen, so clicks injected through the host land on
        // known controls.
        window->move_client_to(40, 40);
        window->show();
    }
    void TearDown() override
    {
        clear_modal_script();
        delete_tool_windows();
        // Clears the global after delete_tool_windows, so it does not keep pointing at a deleted
        // window.
        light_window = nullptr;
        delete figure;
        reset_automation();
    }
    void make_figure()
    {
        figure = new figure_class;
        // Linking the document lets tests see the modified flag that commands set.
        figure->document = &document;
        refresh();
    }
    void refresh()
    {
        window->refresh();
        // Runs pending work so the controls show what refresh set.
        run_until_idle();
    }
    distant_light_record& light(int32_t i) { return figure->distant_lights.unchecked(i); }
    HWND host() { return window->host_window(); }
    // The preview's pixel at the picture point.
    rgb preview_at(int32_t x, int32_t y) { return window->preview_box->picture->get_pixel_colour(x, y); }
};

TEST_F(light_window_test, stands_at_its_size_and_without_a_document_every_control_is_disabled)
{
    refresh();
    EXPECT_EQ(title_of(window), "Distant Light");
    EXPECT_EQ(window->client_rect().width(), 165);
    EXPECT_EQ(window->client_rect().height(), 399);
    for (control_class* control : window->controls) {
        SCOPED_TRACE(control->id);
        EXPECT_FALSE(control->enabled);
    }
    // Without a document the view mode reads 3.
    EXPECT_EQ(light_window_view_mode(), 3);
    EXPECT_EQ(tool_window_table[distant_light_entry], window);
}

TEST_F(light_window_test, with_a_document_the_controls_show_the_current_light)
{
    make_figure();
    light(2).intensity = 0.75f;
    light(2).color = {0.0f, 1.0f, 0.0f};
    // Light 5 has zero intensity here but a glare of 0.5, and that alone marks it as on.
    light(5).glare = 0.5f;  // on by its glare alone
    select_current_distant_light(2);
    refresh();
    EXPECT_FALSE(window->info_button->enabled);
    EXPECT_FALSE(window->shadow_type_popup->enabled);
    EXPECT_TRUE(window->load_button->enabled);
    EXPECT_DOUBLE_EQ(window->intensity_slider->value(), 0.75);
    EXPECT_EQ(window->light_color_box->color(), (rgb{0.0f, 1.0f, 0.0f}));
    // Turning off light 0, which is on by default, leaves only lights 2 and 5 in the mask: 4 + 32
    // = 36.
    light(0).intensity = 0.0f;
    refresh();
    EXPECT_EQ(window->light_number_popup->check_mask, (1 << 2) | (1 << 5));
    run_until_idle();
    save_snapshot(host(), "light_window");
}

TEST_F(light_window_test, choosing_a_light_outside_the_ten_changes_and_records_nothing)
{
    make_figure();
    select_current_distant_light(3);
    EXPECT_EQ(current_distant_light(), 3);
    ASSERT_EQ(script_capture::records().size(), 1u);
    EXPECT_STREQ(script_capture::records()[0].operation, "set_current_distant_light");
    // The script records the light's number counting from 1, so index 3 is recorded as 4.0.
    EXPECT_EQ(script_capture::records()[0].value, 4.0);
    for (int32_t outside : {10, -1}) {
        select_current_distant_light(outside);
        // Indices 10 and -1 lie outside the ten lights: the current light stays 3 and nothing is
        // recorded.
        EXPECT_EQ(current_distant_light(), 3);
    }
    EXPECT_EQ(script_capture::records().size(), 1u);
}

TEST_F(light_window_test, lux_shows_intensity_in_kilolux_without_changing_or_recording_it)
{
    make_figure();
    light(0).intensity = 1.0f;
    refresh();
    script_capture::records().clear();
    // The lux toggle changes only the display: both sliders switch to scaled display, and an
    // intensity of 1.0 reads "100k".
    window->lux_button->toggle();
    EXPECT_TRUE(figure->sky_light.lx);
    EXPECT_EQ(window->intensity_slider->scaled_display, 1);
    EXPECT_EQ(window->sky_light_slider->scaled_display, 1);
    char text[32];
    format_slider_value(window->intensity_slider->value(), window->intensity_slider->scaled_display != 0, text);
    EXPECT_STREQ(text, "100k");
    EXPECT_FLOAT_EQ(light(0).intensity, 1.0f);
    EXPECT_TRUE(script_capture::records().empty());
}

TEST_F(light_window_test, the_bias_override_copies_the_rendering_bias_and_typed_values_are_hundredths)
{
    make_figure();
    figure->current_rendering_settings().shadow_map_bias = 0.03f;
    refresh();
    // The bias box shows hundredths, so a rendering bias of 0.03 appears as 3.
    EXPECT_DOUBLE_EQ(window->shadow_map_bias_number->value(), double(0.03f) * 100.0);
    // Turning the override on copies the rendering bias into the light.
    window->shadow_map_bias_button->toggle();
    EXPECT_EQ(light(0).shadow_map_bias_override, 1);
    EXPECT_FLOAT_EQ(light(0).shadow_map_bias, 0.03f);
    document.modified = false;
    script_capture::records().clear();
    window->shadow_map_bias_number->take_focus();
    // A typed 5 is 5 hundredths and is stored as 0.05.
    window->shadow_map_bias_number->key('5');
    EXPECT_FLOAT_EQ(light(0).shadow_map_bias, 0.05f);
    EXPECT_TRUE(script_capture::records().empty());
    // Marked so that closing offers to save it (not recorded).
    EXPECT_TRUE(document.modified);
}

TEST_F(light_window_test, the_shadow_type_command_marks_the_document_modified)
{
    make_figure();
    document.modified = false;
    set_distant_light_shadow_type(2);
    EXPECT_EQ(light(0).shadow_type, 2);
    EXPECT_TRUE(document.modified);
}

TEST_F(light_window_test, dragging_intensity_stores_each_step_and_records_at_the_end)
{
    make_figure();
    select_current_distant_light(2);
    script_capture::records().clear();
    // A drag step stores its value at once but records nothing.
    window->intensity_slider->value_changing(0.25f);
    EXPECT_FLOAT_EQ(light(2).intensity, 0.25f);
    EXPECT_TRUE(script_capture::records().empty());
    // The final step stores 0.5 and writes a single record, in mode 2.
    window->intensity_slider->value_changed(0.5f, true);
    EXPECT_FLOAT_EQ(light(2).intensity, 0.5f);
    ASSERT_EQ(script_capture::records().size(), 1u);
    EXPECT_STREQ(script_capture::records()[0].operation, "set_distant_light_intensity");
    EXPECT_EQ(script_capture::records()[0].mode, 2);
}

// ---- Hemispheres

TEST_F(light_window_test, a_direction_projects_onto_the_half_that_faces_it)
{
    make_figure();
    struct row {
        int32_t mode;
        vec3 direction;
        bool front;
        // Each row gives a view mode, a direction, whether it falls on the front half, and the
        // point expected on a hemisphere 71 pixels wide, centred at (35, 35).
        point at;
    } rows[] = {
        {2, {0, 0, 1}, true, {35, 35}},
        {2, {0, 0, -1}, false, {35, 35}},
        {2, {1, 0, 0}, true, {70, 35}},
        {0, {0, 1, 0}, true, {35, 0}},  // x = 0 counts as the front in Side mode
        {1, {0, -1, 0}, false, {35, 35}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.mode);
        point at;
        EXPECT_EQ(light_point_on_hemisphere(*figure, r.mode, r.direction, at), r.front);
        EXPECT_EQ(at, r.at);
    }
    // Mode 4 is not a valid view mode and raises error 414.
    expect_zolve_error(414, "glights", 313, [&] {
        point at;
        light_point_on_hemisphere(*figure, 4, {0, 0, 1}, at);
    });
}

TEST_F(light_window_test, a_release_sets_the_direction_of_the_point)
{
    make_figure();
    const rectangle control{0, 0, 71, 71};
    // The centre of the 71 × 71 control, on side -1, is the pure back direction.
    const vec3 centre_back = hemisphere_direction_at(*figure, 2, 35, 35, control, -1);
    EXPECT_EQ(centre_back, (vec3{0, 0, -1}));
    // A corner lies outside the circle: the rim, (s, t) made unit.
    const vec3 corner = hemisphere_direction_at(*figure, 2, 70, 0, control, 1);
    EXPECT_NEAR(corner.x, std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(corner.y, std::sqrt(0.5f), 1e-6f);
    EXPECT_EQ(corner.z, 0.0f);
}

TEST_F(light_window_test, front_mode_dot_and_a_click_on_the_back_hemisphere)
{
    make_figure();
    window->view_mode_buttons->select(2);
    select_current_distant_light(3);
    light(3).direction = {0, 0, 1};
    refresh();
    hemisphere_class* back = window->back_hemisphere;
    // A click at the middle of the back hemisphere points the light straight back, records the
    // change and marks the document modified.
    inject_click(host(), back->left + 35, back->top + 35);
    run_until_idle();
    EXPECT_EQ(light(3).direction, (vec3{0, 0, -1}));
    EXPECT_STREQ(script_capture::records().back().operation, "set_distant_light_direction");
    EXPECT_TRUE(document.modified);
}

TEST_F(light_window_test, ctrl_click_opens_the_direction_dialog_and_the_typed_vector_is_made_unit)
{
    make_figure();
    light(0).direction = {0, 0, 1};
    refresh();
    std::string shown;
    // The dialog shows the current direction's z as "1". A typed (0, 0, 2) is made unit, back to
    // (0, 0, 1).
    push_modal_step([&](HWND dialog) {
        char text[64] = {};
        GetWindowTextA(GetDlgItem(dialog, 1068), text, sizeof text);
        shown = text;
        run_until_idle();
        save_snapshot(dialog, "dialog_250");
        set_item(dialog, 1066, "0");
        set_item(dialog, 1067, "0");
        set_item(dialog, 1068, "2");
        press_ok(dialog);
        return -1;
    });
    hemisphere_class* front = window->front_hemisphere;
    // A click with Control held opens the Direction dialog instead of setting a direction.
    inject_click(host(), front->left + 10, front->top + 10, 0, {VK_CONTROL});
    run_until_idle();
    EXPECT_EQ(shown, "1");
    EXPECT_EQ(light(0).direction, (vec3{0, 0, 1}));

    // A zero vector changes nothing.
    light(0).direction = {1, 0, 0};
    push_modal_step([&](HWND dialog) {
        set_item(dialog, 1066, "0");
        press_ok(dialog);
        return -1;
    });
    // The shortcut opens the same dialog. Clearing x of (1, 0, 0) leaves a zero vector, which is
    // refused, so the direction stays as it was.
    light_shortcut_direction();
    EXPECT_EQ(light(0).direction, (vec3{1, 0, 0}));
}

// ---- Preview

TEST_F(light_window_test, show_all_with_every_light_off_gives_a_black_disc)
{
    make_figure();
    light(0).intensity = 1.0f;
    refresh();
    // With light 0 on, the preview's centre has a blue value above 0.5.
    EXPECT_GT(preview_at(36, 36).z, 0.5f);
    light(0).intensity = 0.0f;
    // With every light's intensity at 0, Show All leaves the disc black.
    window->show_all_button->toggle();
    EXPECT_EQ(preview_at(36, 36), (rgb{0, 0, 0}));
}

TEST_F(light_window_test, highlight_shows_only_the_specular_spot)
{
    make_figure();
    light(0).intensity = 1.0f;
    light(0).ambient = 0.0f;
    light(0).direction = {0, 0, 1};
    window->view_mode_buttons->select(2);
    // Ambient is 0 and the light faces the viewer, so the centre shows the specular spot while the
    // rim near the top stays dark.
    window->highlight_button->toggle();
    EXPECT_GT(preview_at(36, 36).x, 0.9f);
    EXPECT_LT(preview_at(36, 3).x, 0.01f);
}

TEST_F(light_window_test, negative_light_is_black_not_wrapped)
{
    make_figure();
    light(0).intensity = 1.0f;
    light(0).ambient = -0.5f;  // settable by script
    light(0).direction = {0, 0, 1};
    window->view_mode_buttons->select(2);
    refresh();
    // At the rim n . d is 0: the sum is the ambient share, below 0.
    EXPECT_EQ(preview_at(1, 36), (rgb{0, 0, 0}));
    // The packed pixel's colour bits are zero, so the negative sum is clamped to 0 rather than
    // wrapping into bright values.
    EXPECT_EQ(window->preview_box->picture->get_pixel(1, 36) & 0xFFFFFF, 0u);
}

}  // namespace
