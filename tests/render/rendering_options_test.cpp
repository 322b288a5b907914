/*
 * Drives the rendering options dialog through check_rendering_options with scripted modal steps.
 * Each step queued by push_modal_step or push_step acts on the next modal dialog that opens, in
 * order, and must end it by pressing a button. The fixture records message boxes through
 * box_capture, loads the string table before the figure is built, and resets the automation around
 * each test. Other tests cover the size limits through the dialog and through set_image_size, the
 * More dialog's unit conversions, and releasing the capture when the More dialog fails to start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <thread>
#include <functional>
#include <string>

#include "compat/automation.h"
#include "compat/controls/button.h"
#include "compat/controls/combo_box.h"
#include "compat/dialogs/dialog_window.h"
#include "compat/dialogs/dialog_items.h"
#include "compat/input_focus.h"
#include "compat/window_styles.h"
#include "compat/modal_loop.h"
#include "compat/window_attributes.h"
#include "compat/window_messages.h"
#include "compat/window_tree.h"
#include "foundation/errors.h"
#include "foundation/string_table.h"
#include "render/rendering_options_dialog_class.h"
#include "scene/figure_class.h"
#include "scene/rendering_setting_data.h"
#include "support/box_capture.h"
#include "support/name_dialog_answer.h"

namespace {

// The buffer is zero-filled, so a failed read gives an empty string. Text longer than 255
// characters is cut off.
std::string item_text(HWND dialog, int id)
{
    char text[256] = {};
    GetWindowTextA(GetDlgItem(dialog, id), text, sizeof text);
    return text;
}
// CB_SETCURSEL sends no notification, so the CBN_SELCHANGE command is sent by hand, as a real
// choice by the user would send it.
void choose(HWND dialog, int id, int index)
{
    HWND combo = GetDlgItem(dialog, id);
    SendMessageA(combo, CB_SETCURSEL, WPARAM(index), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}
void press(HWND dialog, int id)
{
    // Sends the BN_CLICKED command that a click would send, with the control's handle as the
    // source.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
// A step that looks at the dialog, then presses a button.
void push_step(std::function<void(HWND)> look, int button)
{
    // look runs before the press, so it sees the dialog's state before the button ends it.
    push_modal_step([look, button](HWND dialog) {
        look(dialog);
        press(dialog, button);
        return -1;
    });
}

// The Default setting's name comes from the string table.
struct string_table_loaded {
    // Base classes are built before members, so the table is loaded before figure is created and
    // the Default setting takes its name from it.
    string_table_loaded() { load_string_table(); }
};

struct rendering_options_test : box_capture, string_table_loaded {
    // Resetting in both the constructor and the destructor keeps steps left over from a failed
    // test from reaching the next one.
    rendering_options_test() { reset_automation(); }
    ~rendering_options_test() override { reset_automation(); }
    std::string setting_name(int32_t i) const
    {
        const rendering_setting_data* data = static_cast<const figure_class&>(figure).rendering_setting_data_at(i);
        // Gives an empty name when no setting exists at that index.
        return data ? data->name.c_str() : "";
    }
    // Returns whether to render. When all is given, it also receives whether to render everything.
    bool run(bool* all = nullptr)
    {
        bool render_all = false;
        const bool render = check_rendering_options(&figure, &render_all);
        if (all)
            *all = render_all;
        return render;
    }

    figure_class figure;
};

}  // namespace

TEST_F(rendering_options_test, a_new_figures_default_setting_cannot_be_removed)
{
    ASSERT_EQ(figure.rendering_settings.size(), 1);
    EXPECT_EQ(setting_name(0), "Default");
    const rendering_settings_record defaults;
    EXPECT_EQ(figure.current_rendering_settings().width, defaults.width);
    // The thread count is the hardware count clamped to 1 to 8. For example, 16 cores give 8, and
    // an unknown count of 0 gives 1.
    EXPECT_EQ(figure.current_rendering_settings().number_of_threads,
              std::clamp(int32_t(std::thread::hardware_concurrency()), 1, 8));
    // Removing the only setting, Default, is refused, and OK still asks for a render.
    push_step([](HWND dialog) { choose(dialog, 1300, 1); }, IDOK);  // Remove
    EXPECT_TRUE(run());
    EXPECT_EQ(figure.rendering_settings.size(), 1);
    EXPECT_EQ(setting_name(0), "Default");
}

TEST_F(rendering_options_test, an_added_setting_stays_current_after_cancel_and_remove_goes_back_to_the_previous)
{
    std::string shown;
    push_modal_step([&shown](HWND dialog) {
        choose(dialog, 1300, 0);  // Add: the Name dialog comes next
        shown = item_text(dialog, 1300);
        press(dialog, IDCANCEL);
        return -1;
    });
    // Answers the Name dialog that Add opens: the first argument accepts it, with the name "Fast".
    push_name_dialog_answer(true, "Fast");
    // Cancel means no render, yet the added setting stays and becomes current.
    EXPECT_FALSE(run());
    EXPECT_EQ(shown, "Fast");
    ASSERT_EQ(figure.rendering_settings.size(), 2);
    EXPECT_EQ(figure.current_rendering_setting, 1);
    EXPECT_EQ(setting_name(1), "Fast");

    push_step([&shown](HWND dialog) {
        choose(dialog, 1300, 1);  // Remove "Fast"
        shown = item_text(dialog, 1300);
    }, IDCANCEL);
    run();
    // After the removal the settings list shows Default again, and the current index goes back to
    // 0.
    EXPECT_EQ(shown, "Default");
    EXPECT_EQ(figure.rendering_settings.size(), 1);
    EXPECT_EQ(figure.current_rendering_setting, 0);
}

TEST_F(rendering_options_test, loading_a_setting_with_an_unknown_method_keeps_the_method_choice)
{
    push_step([](HWND dialog) { choose(dialog, 1300, 0); }, IDCANCEL);  // Add "Odd", kept after Cancel
    push_name_dialog_answer(true, "Odd");
    run();
    ASSERT_EQ(figure.rendering_settings.size(), 2);
    figure.rendering_settings[1].method = 9;  // no method of this version
    figure.current_rendering_setting = 0;     // ray tracing
    LRESULT before = -2, after = -2;
    push_step([&](HWND dialog) {
        before = SendDlgItemMessageA(dialog, 1301, CB_GETCURSEL, 0, 0);
        // Index 3 is the "Odd" setting added above. Its method, 9, has no entry in the method
        // list.
        choose(dialog, 1300, 3);  // "Odd"
        after = SendDlgItemMessageA(dialog, 1301, CB_GETCURSEL, 0, 0);
    }, IDCANCEL);
    run();
    // Loading a setting with an unknown method leaves the method list's selection as it was,
    // rather than clearing it.
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1) << "the choice stays as it was";
}

// The Surface Subdivision list shows the level itself: a new figure's is
// "Regular", and the chosen entry's index is the level stored.
TEST_F(rendering_options_test, the_subdivision_list_shows_and_stores_the_level)
{
    LRESULT shown = -2;
    push_step([&](HWND dialog) {
        // The stored level is used directly as the list index, so a new figure shows index 2.
        shown = SendDlgItemMessageA(dialog, 1303, CB_GETCURSEL, 0, 0);
        choose(dialog, 1303, 0);  // No Subdivision
    }, IDOK);
    run();
    EXPECT_EQ(shown, 2);  // Regular
    // Choosing index 0 stores level 0.
    EXPECT_EQ(figure.current_rendering_settings().surface_division_level, 0);
}

TEST_F(rendering_options_test, flat_scan_lines_disable_the_smooth_options_but_keep_their_values)
{
    rendering_settings_record& setting = figure.current_rendering_settings();
    setting.antialiasing = true;
    setting.show_background = true;
    setting.reflect_background = true;
    bool enabled[3] = {true, true, true};
    bool threads = true;
    push_step([&](HWND dialog) {
        choose(dialog, 1301, 0);  // Scan Line
        choose(dialog, 1304, 0);  // Flat Shading
        for (int i = 0; i < 3; ++i)
            enabled[i] = IsWindowEnabled(GetDlgItem(dialog, 1312 + i));
        threads = IsWindowEnabled(GetDlgItem(dialog, 1320));
    }, IDOK);
    bool all = true;
    EXPECT_TRUE(run(&all));
    EXPECT_FALSE(all);
    EXPECT_FALSE(enabled[0] || enabled[1] || enabled[2]);
    EXPECT_FALSE(threads);
    // Scan Line with Flat Shading stores method 2 and turns show_texture off. The smooth options
    // keep their stored values.
    EXPECT_EQ(setting.method, 2);
    EXPECT_FALSE(setting.show_texture);
    EXPECT_TRUE(setting.antialiasing && setting.show_background && setting.reflect_background);
}

TEST_F(rendering_options_test, the_buttons_decide_whether_and_what_to_render)
{
    struct row {
        int button;
        bool render;
        bool all;
    } rows[] = {{IDOK, true, false}, {1145, true, true}, {1146, false, false}, {IDCANCEL, false, false}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.button);
        push_step([](HWND dialog) { SetWindowTextA(GetDlgItem(dialog, 1317), "640"); }, r.button);
        // all starts as the opposite of the expected value, so a value that run fails to set is
        // caught.
        bool all = !r.all;
        EXPECT_EQ(run(&all), r.render);
        // Every way but Cancel stores the dialog.
        EXPECT_EQ(figure.current_rendering_settings().width, r.button == IDCANCEL ? 300 : 640);
        if (r.button != IDCANCEL) {
            EXPECT_EQ(all, r.all);
        }
        // Puts the width back to 300 so each row starts from the same state.
        figure.current_rendering_settings().width = 300;
    }
}

TEST_F(rendering_options_test, a_side_outside_the_range_of_the_scale_is_refused_and_the_dialog_stays)
{
    // Each side shows at most 32000 screen pixels at the chosen scale; the
    // image's bytes stay 32-bit addressable.
    struct row {
        const char* width;
        const char* height;
        // The scale is image_scale = 256 >> choice: choice 0 gives 256, choice 4 gives 16 and
        // choice 8 gives 1. The limits scale with it: 32000 / 16 = 2000 at choice 0, and at choice
        // 8 the limit is 512015, the largest width whose 16th part truncates to 32000.
        int scale_choice;     // 0 "16" .. 4 "1" .. 8 "1/16"
        const char* refusal;  // null: accepted
    } rows[] = {
        {"0", "200", 4, "Please enter a number between 1 and 32000."},
        {"300", "0", 4, "Please enter a number between 1 and 32000."},
        {"300320", "200", 4, "Please enter a number between 1 and 32000."},
        {"300", "32001", 4, "Please enter a number between 1 and 32000."},
        {"2147483648", "200", 4, "Please enter a number between 1 and 32000."},
        {"2001", "200", 0, "Please enter a number between 1 and 2000."},
        {"512016", "200", 8, "Please enter a number between 1 and 512015."},
        {"30000", "30000", 4, "Image is too large."},
        {"32000", "200", 4, nullptr},
        {"300320", "200", 8, nullptr},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.width) + " x " + r.height + " at scale choice " + std::to_string(r.scale_choice));
        // Clearing the sink makes last_text and shown reflect only this row.
        sink().clear();
        figure.current_rendering_settings().width = 300;
        figure.current_rendering_settings().height = 200;
        // image_scale 16 matches choice 4, the 1:1 scale, as every row's starting point.
        figure.current_rendering_settings().image_scale = 16;
        bool open_after_ok = false;
        push_modal_step([&](HWND dialog) {
            SetWindowTextA(GetDlgItem(dialog, 1317), r.width);
            SetWindowTextA(GetDlgItem(dialog, 1318), r.height);
            SendMessageA(GetDlgItem(dialog, 1319), CB_SETCURSEL, WPARAM(r.scale_choice), 0);
            press(dialog, IDOK);
            // When a refusal keeps the dialog open, Cancel is pressed so that the modal loop ends
            // and run returns.
            open_after_ok = !dialog_ended(dialog);
            if (open_after_ok)
                press(dialog, IDCANCEL);
            return -1;
        });
        EXPECT_EQ(run(), r.refusal == nullptr);
        EXPECT_EQ(open_after_ok, r.refusal != nullptr);
        if (r.refusal) {
            EXPECT_EQ(sink().last_text(), r.refusal);
            EXPECT_EQ(figure.current_rendering_settings().width, 300);
            EXPECT_EQ(figure.current_rendering_settings().height, 200);
            EXPECT_EQ(figure.current_rendering_settings().image_scale, 16);
        } else {
            EXPECT_TRUE(sink().shown().empty());
            EXPECT_EQ(figure.current_rendering_settings().width, std::atoi(r.width));
            // An accepted row stores the chosen scale: choice 8 stores 256 >> 8 = 1.
            EXPECT_EQ(figure.current_rendering_settings().image_scale, 256 >> r.scale_choice);
        }
    }
}

TEST_F(rendering_options_test, more_shows_the_delta_in_the_figures_unit_and_the_bias_in_hundredths)
{
    figure.settings.units[0].unit = 1;  // centimetres
    // With centimetres the displayed delta is a tenth of the stored value: 5 shows as 0.5, and
    // typing 2 stores 20.
    figure.current_rendering_settings().ray_tracing_delta = 5.0f;
    std::string delta, bias;
    push_modal_step([](HWND dialog) {
        // Pressing 1324 opens the nested More dialog, which takes the second queued step. Only
        // after that dialog closes does the OK press below run.
        press(dialog, 1324);
        press(dialog, IDOK);
        return -1;
    });
    push_step([&](HWND more) {
        delta = item_text(more, 1177);
        bias = item_text(more, 1180);
        SetWindowTextA(GetDlgItem(more, 1177), "2");
    }, IDOK);
    EXPECT_TRUE(run());
    EXPECT_EQ(std::atof(delta.c_str()), 0.5);
    // The bias is shown in hundredths: 0.01 shows as 1.
    EXPECT_EQ(std::atof(bias.c_str()), 1.0);
    EXPECT_FLOAT_EQ(figure.current_rendering_settings().ray_tracing_delta, 20.0f);
    EXPECT_FLOAT_EQ(figure.current_rendering_settings().shadow_map_bias, 0.01f);
}

TEST_F(rendering_options_test, a_size_the_image_window_cannot_show_or_address_is_refused)
{
    // What plug-ins and scripts set.
    for (point size : {point{40000, 40000}, point{32001, 1}, point{1, 300320}, point{20000, 30000}}) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        // Each of these sizes throws and leaves the stored 300 by 200 unchanged. The first three
        // exceed 32000 screen pixels at scale 16, and the last fails the image-size check.
        EXPECT_THROW(set_image_size(&figure, size.x, size.y), zolve_error);
    }
    EXPECT_EQ(figure.current_rendering_settings().width, 300);
    EXPECT_EQ(figure.current_rendering_settings().height, 200);
    // At scale 1, a width of 300320 is 300320 / 16 = 18770 screen pixels, which is within the
    // limit.
    figure.current_rendering_settings().image_scale = 1;
    EXPECT_TRUE(set_image_size(&figure, 300320, 1));
    EXPECT_EQ(figure.current_rendering_settings().width, 300320);
    figure.current_rendering_settings().image_scale = 16;
    // A zero width is raised to 1 rather than refused.
    EXPECT_TRUE(set_image_size(&figure, 0, 20000));
    EXPECT_EQ(figure.current_rendering_settings().width, 1);
    EXPECT_EQ(figure.current_rendering_settings().height, 20000);
}

TEST_F(rendering_options_test, the_dialogs_are_saved_for_a_look_when_asked)
{
    const char* folder = std::getenv("ZOLVE_PNG_DIR");
    // The images are written only when the variable names a folder; otherwise the test is skipped.
    if (!folder)
        GTEST_SKIP() << "ZOLVE_PNG_DIR not set";
    const std::string path(folder);
    for (int method : {0, 1, 2}) {
        push_modal_step([&path, method](HWND dialog) {
            choose(dialog, 1301, method);
            // Lets pending paint messages finish before the window's pixels are captured.
            run_until_idle();
            save_png((path + "/dialog_234_" + std::to_string(method) + ".png").c_str(), window_pixels(dialog, true));
            // For the second method, the More dialog is also opened, and its queued step saves
            // that dialog too.
            if (method == 1)
                press(dialog, 1324);
            press(dialog, IDCANCEL);
            return -1;
        });
        if (method == 1)
            push_step([&path](HWND more) {
                run_until_idle();
                save_png((path + "/dialog_237.png").c_str(), window_pixels(more, true));
            }, IDCANCEL);
        run();
    }
}

namespace {

class failing_more_dialog : public more_rendering_option_dialog_class {
protected:
    // Throws during initialisation to reach DoModal's failure path.
    BOOL init_hook() override { throw zolve_error(414, "test", 1); }
};

}  // namespace

TEST_F(rendering_options_test, a_failing_more_initialisation_releases_the_capture_and_passes_the_error_on)
{
    HWND other = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                 nullptr);
    ASSERT_NE(other, nullptr);
    // Another window holds the capture first, so a null capture afterwards shows that the failing
    // dialog released it.
    SetCapture(other);
    ASSERT_EQ(GetCapture(), other);
    failing_more_dialog dialog;
    EXPECT_THROW(dialog.DoModal(), zolve_error);
    EXPECT_EQ(GetCapture(), nullptr);
    DestroyWindow(other);
}
