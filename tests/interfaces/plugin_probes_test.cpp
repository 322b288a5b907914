// Plug-ins built apart (tests/plugins_so) that ask the user through a dialog
// and dress shapes through their surfaces, driven as a user would.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "compat/automation.h"
#include "compat/controls/button.h"
#include "compat/controls/combo_box.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/modal_loop.h"
#include "compat/tick_count.h"
#include "compat/window_messages.h"
#include "compat/window_tree.h"
#include "files/dialog_value_list.h"
#include "foundation/ktthread_class.h"
#include "foundation/string_table.h"
#include "interfaces/dialog_runner.h"
#include "interfaces/zolve_interface.h"
#include "platform/cursors.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/offscreen_class.h"
#include "platform/tool_window_table.h"
#include "plugins/ktplugin_dialog_class.h"
#include "plugins/plugin_dialog_runner.h"
#include "plugins_so/dialog_probe_report.h"
#include "render/image_window_class.h"
#include "scene/mapping_class.h"
#include "scene/shape_edits.h"
#include "scene/texture_class.h"
#include "shell/dispatch_command.h"
#include "support/box_capture.h"
#include "support/loaded_module.h"
#include "support/starter_scene.h"
#include "support/test_data.h"

namespace {

// Command id dispatched after the render; the test then expects the picture layer on the second
// sphere to be gone.
constexpr uint16_t edit_undo = 57643;
// Value index of the dialog's choice combo box, turned into a window handle by
// plugin_dialog_value_control.
constexpr int32_t choice_item = 2;

// Writes a PNG only when ZOLVE_PNG_DIR is set and not empty, so ordinary runs write no files; no
// assertion ever reads these pictures.
void save_for_a_look(const pixel_buffer& pixels, const char* name)
{
    if (const char* folder = std::getenv("ZOLVE_PNG_DIR"); folder && *folder)
        save_png((std::string(folder) + "/" + name + ".png").c_str(), pixels);
}

HWND choice_of(HWND dialog)
{
    return plugin_dialog_value_control(dialog, choice_item);
}

// The module is loaded and dialog_probe_ask looked up by name while the fixture is built, before
// SetUp runs; ask may be null, so each test asserts it first. SetUp takes a reference on root and
// TearDown gives it back; the fixture never deletes root itself.
struct dialog_probe_test : ::testing::Test {
    loaded_module module{DIALOG_PROBE_MODULE};
    dialog_probe_ask_function ask = module.find<dialog_probe_ask_function>("dialog_probe_ask");
    zolve_interface* root = new zolve_interface;

    void SetUp() override
    {
        // Automation is reset first so no modal step left by an earlier test answers this test's
        // dialog.
        reset_automation();
        load_string_table();
        install_plugin_dialog_runner();
        // The store carries dialog values from one showing to the next (the test's second showing
        // relies on this), so it is emptied at both ends of each test.
        dialog_value_store.clear();
        root->AddRef();
    }
    void TearDown() override
    {
        root->Release();
        // Uninstalls the plug-in dialog runner so later tests do not run their dialogs through it.
        dialog_runner.install(nullptr);
        dialog_value_store.clear();
        reset_automation();
    }
};

}  // namespace

TEST_F(dialog_probe_test, the_choice_set_to_fine_is_read_back_and_starts_the_next_dialog)
{
    ASSERT_NE(ask, nullptr);
    // Queued step for the next modal dialog: the OK click ends the dialog and the step returns -1
    // instead of a button id, while the second step below returns IDCANCEL and ask then answers
    // false.
    push_modal_step([](HWND dialog) {
        save_for_a_look(window_pixels(dialog, true), "dialog_probe_before");
        SendMessageA(choice_of(dialog), CB_SETCURSEL, 1, 0);
        // Lets the selection-change notifications be handled before the second picture and before
        // OK reads the control.
        run_until_idle();
        save_for_a_look(window_pixels(dialog, true), "dialog_probe_after");
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        return -1;
    });
    dialog_probe_values values;
    EXPECT_TRUE(ask(root, 77, &values));
    // Only the choice was touched; the other fields are expected to come back at their zero or
    // empty defaults.
    EXPECT_EQ(values.choice, 1);
    EXPECT_EQ(values.check, 0);
    EXPECT_EQ(values.colour[0], 0.0f);
    EXPECT_STREQ(values.text, "");

    int32_t shown = -1;
    // The second showing only reads which item the combo box starts on, then cancels.
    push_modal_step([&shown](HWND dialog) {
        shown = static_cast<int32_t>(SendMessageA(choice_of(dialog), CB_GETCURSEL, 0, 0));
        return static_cast<int>(IDCANCEL);
    });
    dialog_probe_values again;
    EXPECT_FALSE(ask(root, 77, &again));
    EXPECT_EQ(shown, 1);  // "Fine"
    // Even though the dialog was cancelled, the returned values are expected to carry the choice
    // that was shown.
    EXPECT_EQ(again.choice, 1);
}

namespace {

// Two grey spheres side by side under one light, rendered as a person
// starts it: Special > Render... with "Render" pressed, into the figure's
// image window.
struct surface_probe_test : box_capture, starter_scene {
    // Sizes the render at 160 by 100, then places the two spheres on either side of the target.
    // side is 0.22 times the eye-to-target distance along x; at a distance of 10 it is 2.2, so the
    // first sphere is moved by -2.2 and the second by +2.2, each also multiplied by mat4(0.6f).
    void SetUp() override
    {
        box_capture::SetUp();
        adopt_main_thread();
        reset_automation();
        load_cursors();
        load_string_table();
        create_shared_fonts();
        setting.width = 160;
        setting.height = 100;
        light_from(vec3{0.3f, 1.0f, -1.0f} + (eye - target).normalized());
        figure.current_rendering_settings() = setting;
        first = add_grey_sphere();
        second = add_grey_sphere();
        const vec3 side{0.22f * vec3_length(target - eye), 0, 0};
        first->transformation = mat4(0.6f) * first->transformation * mat4(vec3{0, 0, 0} - side);
        second->transformation = mat4(0.6f) * second->transformation * mat4(side);
    }
    void TearDown() override
    {
        // Waits until the figure stops reporting a render, so that the image window is not
        // released while a render still runs.
        while (figure.is_rendering())
            sleep_ms(2);
        figure.image_window.owned_pointer_reset();
        reset_automation();
        clear_modal_script();
        delete_shared_fonts();
        box_capture::TearDown();
    }
    // Clicks OK on the dialog that the dispatched command shows, then pumps messages and idle
    // ticks about once per millisecond. The loop runs at least three times even when is_rendering
    // is still false before the render begins, and stops after 20000 passes. The two extra ticks
    // afterwards let the finished image reach the window.
    void render_into_the_image_window()
    {
        push_modal_step([](HWND dialog) {
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
            return -1;
        });
        dispatch_command(32802, 0);
        for (int i = 0; i < 20000 && (figure.is_rendering() || i < 3); ++i) {
            run_until_idle();
            window_idle_tick(GetTickCount());
            sleep_ms(1);
        }
        for (int i = 0; i < 2; ++i) {
            run_until_idle();
            window_idle_tick(GetTickCount());
        }
        run_until_idle();
    }
    // Both are set in SetUp and stay owned by the scene; the test only reads and edits them.
    sphere_class* first = nullptr;
    sphere_class* second = nullptr;
};

}  // namespace

TEST_F(surface_probe_test, a_surface_file_and_a_picture_dress_the_second_shape_and_undo_takes_the_picture)
{
    // The first sphere turns red before the plug-in runs; the later check expects the second
    // sphere to end with this same base colour, which the test puts down to the surface file.
    set_shape_base_color(first, rgb(0.9f, 0.2f, 0.2f), 1.0f);
    const std::string surface_path = ::testing::TempDir() + "s.sfc";
    const std::string picture_path = test_data_folder() + "/images/surface_picture64.bmp";
    {
        // Scoped so that the module is unloaded, and the root reference released, before the
        // shapes are checked.
        loaded_module module(SURFACE_PROBE_MODULE);
        using run_function = void (*)(zolve_interface*, const char*, const char*);
        auto run = module.find<run_function>("surface_probe_run");
        ASSERT_NE(run, nullptr);
        zolve_interface* root = new zolve_interface;
        root->AddRef();
        run(root, surface_path.c_str(), picture_path.c_str());
        root->Release();
    }
    // Reads the second sphere's surface: marble in layer 0 and the 64-pixel-wide picture in layer
    // 1.
    texture_class& dressed = *second->surface;
    EXPECT_EQ(dressed.layers[0].pattern_kind, pattern_kind_marble);
    EXPECT_EQ(dressed.highlight, 0.8f);
    EXPECT_EQ(second->base_color, first->base_color);  // the file's base colour
    offscreen_class* picture = dressed.layers[1].mapping_image.get();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 64);

    render_into_the_image_window();
    image_window_class* window = image_window_of(&figure);
    ASSERT_NE(window, nullptr);
    save_for_a_look(window_pixels(window->host_window(), true), "surface_probe_image_window");

    // Undo is expected to remove only the picture layer, and box_capture is expected to have
    // collected no message boxes during the render or the undo.
    dispatch_command(edit_undo, 0);
    EXPECT_EQ(dressed.layers[1].mapping_image.get(), nullptr);
    EXPECT_TRUE(sink().shown().empty());
}
