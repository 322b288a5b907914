// Special > Preference... and OpenGL Settings...: the preference interface
// they go through, and the dialogs run by the plug-in dialog runner.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "compat/automation.h"
#include "compat/choose_colour.h"
#include "compat/controls/button.h"
#include "compat/controls/combo_box.h"
#include "compat/gdi/gdi_types.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/window_attributes.h"
#include "compat/window_classes.h"
#include "compat/window_messages.h"
#include "compat/window_placement.h"
#include "compat/window_tree.h"
#include "files/preference_records.h"
#include "foundation/errors.h"
#include "foundation/preference_values.h"
#include "foundation/string_table.h"
#include "interfaces/dialog_runner.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/preference_dialogs.h"
#include "interfaces/preference_interface.h"
#include "interfaces/root_host_interface.h"
#include "interfaces/zolve_interface.h"
#include "platform/window_class.h"
#include "plugins/ktplugin_dialog_class.h"
#include "plugins/plugin_dialog_runner.h"
#include "support/interface_fixture.h"
#include "support/snapshot.h"
#include "support/virtual_slot.h"

namespace {

// Item indexes of the Preferences dialog.
constexpr int32_t background_item = 5;
// Preferences dialog value indexes used with item() below: the modify-wireframe control and the
// coloured-wireframe combo box.
constexpr int32_t modify_wireframe_item = 7;
constexpr int32_t colored_wireframe_item = 17;
// And of the OpenGL Settings dialog.
constexpr int32_t scroll_item = 4;

// Turns a plug-in dialog value index into its control's window handle.
HWND item(HWND dialog, int32_t index)
{
    return plugin_dialog_value_control(dialog, index);
}

// Sends the same WM_COMMAND a real click would, with BN_CLICKED and the button's own handle as
// lParam, so handlers that check the sender still work.
void press(HWND dialog, int id)
{
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// The dialog with its dropped list (a window of its own) drawn over it, for a look.
void save_with_dropped_list(HWND dialog, const char* name)
{
    // Walks the windows at the dialog's level, starting from the first, until it finds a visible
    // combo list; the drop-down is a window of its own, so a capture of the dialog alone would
    // leave it out. ASSERT_NE returns from this function if no list is open.
    HWND list = nullptr;
    for (HWND at = GetWindow(dialog, GW_HWNDFIRST); at && !list; at = GetWindow(at, GW_HWNDNEXT)) {
        char class_name[32] = {};
        GetClassNameA(at, class_name, sizeof class_name);
        if (std::string(class_name) == combo_list_class_name && IsWindowVisible(at))
            list = at;
    }
    ASSERT_NE(list, nullptr);
    RECT dialog_rect, list_rect;
    GetWindowRect(dialog, &dialog_rect);
    GetWindowRect(list, &list_rect);
    pixel_buffer whole = window_pixels(dialog, true);
    const pixel_buffer dropped = window_pixels(list, true);
    // Grows the picture so the list fits: with the dialog's left at 100 and the list's right at
    // 350 the width becomes at least 250; it never shrinks.
    whole.resize(std::max<int32_t>(whole.width(), list_rect.right - dialog_rect.left),
                 std::max<int32_t>(whole.height(), list_rect.bottom - dialog_rect.top));
    pixel_surface surface = whole.surface();
    for (int32_t y = 0; y < dropped.height(); ++y)
        for (int32_t x = 0; x < dropped.width(); ++x) {
            const int32_t to_x = list_rect.left - dialog_rect.left + x,
                          to_y = list_rect.top - dialog_rect.top + y;
            // Pixels that land left of or above the dialog, or past the grown picture, are
            // skipped.
            if (to_x >= 0 && to_y >= 0 && to_x < surface.width && to_y < surface.height)
                surface.at(to_x, to_y) = dropped.at(x, y);
        }
    // Saved only when ZOLVE_PNG_DIR names a folder.
    if (const char* folder = std::getenv("ZOLVE_PNG_DIR"); folder && *folder)
        save_png((std::string(folder) + "/" + name + ".png").c_str(), whole);
}

// The dialog's next showing: the step acts on it, then the button is pressed.
void answer(const std::function<void(HWND)>& step, int button)
{
    // The step is captured by copy, because it runs later, when the dialog is shown, after the
    // caller's argument may be gone.
    push_modal_step([step, button](HWND dialog) {
        step(dialog);
        press(dialog, button);
        return -1;
    });
}

// SetUp and TearDown both put preference_values back to a default-built record and
// use_language_module back to 1, so no test sees values left by another.
class preference_dialogs : public interface_test {
protected:
    void SetUp() override
    {
        reset_automation();
        load_string_table();
        make_root_host_interface();
        install_plugin_dialog_runner();
        preference_values = preference_values_record{};
        use_language_module = 1;
    }
    void TearDown() override
    {
        dialog_runner.install(nullptr);
        clear_colour_script();
        reset_automation();
        preference_values = preference_values_record{};
        use_language_module = 1;
    }
};

}  // namespace

// Pins each named operation to the virtual slot number that virtual_slot measures; moving or
// adding a declaration in preference_interface shifts the slots after it and fails here.
TEST_F(preference_dialogs, the_named_operations_keep_their_positions)
{
    using p = preference_interface;
    EXPECT_EQ(virtual_slot(&p::get_backward_compatible_file), 205);
    EXPECT_EQ(virtual_slot(&p::set_sticky_mouse), 214);
    EXPECT_EQ(virtual_slot(&p::get_background_color), 223);
    EXPECT_EQ(virtual_slot(&p::set_z_axis_color), 246);
    EXPECT_EQ(virtual_slot(&p::get_colored_wireframe), 247);
    EXPECT_EQ(virtual_slot(&p::set_white_cursor), 250);
    EXPECT_EQ(virtual_slot(&p::get_accelerator), 251);
    EXPECT_EQ(virtual_slot(&p::set_scroll_mode), 254);
    EXPECT_EQ(virtual_slot(&p::get_break_menu), 261);
    EXPECT_EQ(virtual_slot(&p::get_cursor_mode), 269);
    EXPECT_EQ(virtual_slot(&p::set_texture_format), 274);
    EXPECT_EQ(virtual_slot(&p::set_cache_line_objects), 278);
    EXPECT_EQ(virtual_slot(&p::reserved_404), 404);
}

TEST_F(preference_dialogs, interfaces_share_the_values_and_colours_fill_the_callers_rgb)
{
    // Two separate interfaces from the root host: a value set through one must be read back
    // through the other.
    interface_pointer_template<preference_interface> a(root_host_interface()->new_preference_interface());
    interface_pointer_template<preference_interface> b(root_host_interface()->new_preference_interface());
    const vec3 grey{0.5f, 0.5f, 0.5f};
    a->set_background_color(&grey);
    vec3 out;
    // The getter fills the caller's vec3 and returns the same pointer.
    EXPECT_EQ(b->get_background_color(&out), &out);
    EXPECT_EQ(out, grey);
    b->set_scroll_mode(5);
    EXPECT_EQ(a->get_scroll_mode(), 5);
    // Changing the accelerator switch is expected to redraw the modelling window as well as store
    // the value.
    const int before = window->redraws;
    a->set_accelerator(false);
    EXPECT_EQ(preference_values.accelerator, 0);
    EXPECT_GT(window->redraws, before);
    try {
        // A reserved position is expected to throw zolve_error code 940; rfind with position 0
        // checks that location starts with the given prefix.
        a->reserved_279();
        ADD_FAILURE() << "a placeholder position answered";
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, 940);
        EXPECT_EQ(std::string(error.location).rfind("source/preferenceinterface ", 0), 0u) << error.location;
    }
}

namespace {

// A modelling window that notes the sizes it is told.
struct sized_figure_window : pane_repaint_notice {
    // Records every size it is told before passing it on to window_class, so the test can see
    // which preference changes resize the window.
    struct window : window_class {
        window() : window_class(0, nullptr) {}
        void size_changed(int32_t width, int32_t height, int32_t flag) override
        {
            told.push_back({width, height});
            window_class::size_changed(width, height, flag);
        }
        std::vector<point> told;
    };
    // Counts pane invalidations instead of drawing.
    void invalidate_panes(int32_t) override { ++redraws; }
    window_class* platform_window() override { return &platform; }
    window platform;
    int redraws = 0;
};

}  // namespace

TEST_F(preference_dialogs, the_opengl_switches_resize_every_modelling_window_to_its_size)
{
    auto* sized = new sized_figure_window;
    sized->platform.set_client_size(320, 200, 0);
    // set_client_size may itself report a size, so the record is cleared before the preference
    // calls.
    sized->platform.told.clear();
    // The figure takes this window over and releases it; the test keeps only the raw pointer to
    // read its records.
    figure.figure_window.owned_pointer_reset(sized);
    interface_pointer_template<preference_interface> p(root_host_interface()->new_preference_interface());
    p->set_accelerator(false);
    p->set_backing_store(false);
    p->set_cache_line_objects(false);
    p->set_vertex_array(false);  // no resize for this one
    // Three of the four switches resize the window to the size it already has, 320 by 200;
    // set_vertex_array causes neither a resize nor a redraw, so both counts are 3.
    ASSERT_EQ(sized->platform.told.size(), 3u);
    EXPECT_EQ(sized->platform.told[0], (point{320, 200}));
    EXPECT_EQ(sized->redraws, 3);
}

TEST_F(preference_dialogs, confirming_unchanged_stores_the_same_values_and_redraws)
{
    preference_values.background_color = rgb{0.2f, 0.4f, 0.6f};
    // Values differing from a default record, so that OK with no edits must store back exactly
    // these.
    preference_values.colored_wireframe = 2;
    preference_values.add_preview_image = 0;
    const preference_values_record before = preference_values;
    std::string title;
    answer(
        [&](HWND dialog) {
            char text[64] = {};
            GetWindowTextA(dialog, text, sizeof text);
            title = text;
        },
        IDOK);
    // Pressing OK without touching any control must leave each value as it was and still redraw.
    // backward_compatible_file is never set here, yet is expected to read 1 after OK.
    preferences_dialog();
    EXPECT_EQ(title, "Preferences");
    EXPECT_EQ(preference_values.background_color, before.background_color);
    EXPECT_EQ(preference_values.colored_wireframe, 2);
    EXPECT_EQ(preference_values.add_preview_image, 0);
    EXPECT_EQ(preference_values.backward_compatible_file, 1);
    EXPECT_GT(window->redraws, 0);
}

TEST_F(preference_dialogs, default_sets_modify_wireframe_blue_and_choices_store_their_index)
{
    preference_values.background_color = rgb{0.2f, 0.2f, 0.2f};
    preference_values.sticky_mouse = 1;
    // The dialog's Default button resets its controls: modify wireframe becomes blue, the
    // background white and sticky mouse off.
    answer([](HWND dialog) { press(dialog, plugin_dialog_default_button); }, IDOK);
    preferences_dialog();
    EXPECT_EQ(preference_values.modify_wireframe, (rgb{0, 0, 1}));
    EXPECT_EQ(preference_values.background_color, rgb_white);
    EXPECT_EQ(preference_values.sticky_mouse, 0);

    answer(
        [](HWND dialog) {
            SendMessageA(item(dialog, colored_wireframe_item), CB_SETCURSEL, 1, 0);
            // Queues the colour chooser's answer before the background button opens it; 128
            // becomes 128/255, about 0.502, in each channel.
            script_colour_answer(RGB(128, 128, 128));
            press(dialog, GetDlgCtrlID(item(dialog, background_item)));
        },
        IDOK);
    preferences_dialog();
    EXPECT_EQ(preference_values.colored_wireframe, 1);
    EXPECT_NEAR(preference_values.background_color.x, 128 / 255.0f, 1e-6);
    // Modify wireframe is not touched in the second showing, so it keeps the blue stored by the
    // first.
    EXPECT_EQ(preference_values.modify_wireframe, (rgb{0, 0, 1}));
}

TEST_F(preference_dialogs, cancel_changes_nothing_in_either_dialog)
{
    const preference_values_record before = preference_values;
    answer(
        [](HWND dialog) {
            // Both controls are changed before Cancel; the expected values below are those of a
            // default-built record, and no redraw may happen.
            press(dialog, plugin_dialog_default_button);
            SendMessageA(item(dialog, colored_wireframe_item), CB_SETCURSEL, 2, 0);
        },
        IDCANCEL);
    preferences_dialog();
    answer([](HWND dialog) { SendMessageA(item(dialog, scroll_item), CB_SETCURSEL, 5, 0); }, IDCANCEL);
    opengl_settings_dialog();
    EXPECT_EQ(preference_values.modify_wireframe, before.modify_wireframe);
    EXPECT_EQ(preference_values.colored_wireframe, 0);
    EXPECT_EQ(preference_values.scroll_mode, 4);
    EXPECT_EQ(window->redraws, 0);
}

TEST_F(preference_dialogs, opengl_settings_show_the_current_choices_and_store_them)
{
    // Current values that the dialog must show when it opens.
    preference_values.scroll_mode = 2;
    preference_values.texture_format = 0;
    int32_t shown_scroll = -1, shown_choices = -1;
    answer(
        [&](HWND dialog) {
            shown_scroll = static_cast<int32_t>(SendMessageA(item(dialog, scroll_item), CB_GETCURSEL, 0, 0));
            // The scroll combo box is expected to hold six choices, so index 5 is the last valid
            // one.
            shown_choices = static_cast<int32_t>(SendMessageA(item(dialog, scroll_item), CB_GETCOUNT, 0, 0));
            SendMessageA(item(dialog, scroll_item), CB_SETCURSEL, 5, 0);
            // Item 0 is the check box whose unchecked state is expected to store accelerator as 0.
            SendMessageA(item(dialog, 0), BM_SETCHECK, BST_UNCHECKED, 0);
        },
        IDOK);
    opengl_settings_dialog();
    EXPECT_EQ(shown_scroll, 2);
    EXPECT_EQ(shown_choices, 6);
    EXPECT_EQ(preference_values.scroll_mode, 5);
    EXPECT_EQ(preference_values.accelerator, 0);
    EXPECT_EQ(preference_values.texture_format, 0);
    EXPECT_GE(window->redraws, 1);
}

// Only saves pictures: each dialog as it opens, then with its combo list dropped down; both
// dialogs are cancelled.
TEST_F(preference_dialogs, both_dialogs_are_saved_for_a_look)
{
    answer(
        [](HWND dialog) {
            save_snapshot(dialog, "preferences_dialog");
            // The list is opened and messages handled before the capture so that its window exists
            // and is visible.
            SendMessageA(item(dialog, colored_wireframe_item), CB_SHOWDROPDOWN, TRUE, 0);
            run_until_idle();
            save_with_dropped_list(dialog, "preferences_dialog_colored_wireframe_open");
            SendMessageA(item(dialog, colored_wireframe_item), CB_SHOWDROPDOWN, FALSE, 0);
        },
        IDCANCEL);
    preferences_dialog();
    answer(
        [](HWND dialog) {
            save_snapshot(dialog, "opengl_settings_dialog");
            SendMessageA(item(dialog, scroll_item), CB_SHOWDROPDOWN, TRUE, 0);
            run_until_idle();
            save_with_dropped_list(dialog, "opengl_settings_dialog_scroll_open");
            SendMessageA(item(dialog, scroll_item), CB_SHOWDROPDOWN, FALSE, 0);
        },
        IDCANCEL);
    opengl_settings_dialog();
}
