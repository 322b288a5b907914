// The preferences and shortcuts stored by one run of the program and found
// again by the next.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "compat/CWnd.h"
#include "compat/automation.h"
#include "compat/choose_colour.h"
#include "compat/controls/button.h"
#include "compat/controls/combo_box.h"
#include "compat/gdi/gdi_types.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/window_messages.h"
#include "compat/window_placement.h"
#include "compat/window_tree.h"
#include "files/preferences/shortcut_table.h"
#include "foundation/preference_values.h"
#include "platform/hidden_tool_windows_scope.h"
#include "platform/ktwindow_class.h"
#include "platform/program_state.h"
#include "platform/tool_window_table.h"
#include "platform/window_class.h"
#include "plugins/ktplugin_dialog_class.h"
#include "plugins/plugin_dialog_runner.h"
#include "shell_test_support.h"

namespace {

// The stored registry values of that name under the scratch configuration.
int stored_values(const std::string& folder, const char* name)
{
    // Walks every entry below the folder and counts the regular files with exactly that name. So 1
    // means one copy was written and 0 means none.
    int found = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().filename() == name)
            ++found;
    return found;
}

// Screen position of the content point at the window's scroll origin. The tests compare it with
// the point given to move_client_to.
point client_corner(const ktwindow_class* window)
{
    return window->content_to_screen(window->scroll_origin());
}


// The preference record and the shortcut table are globals that start and stop read and write.
// Resetting them on both sides keeps one test's values out of the next test's runs.
class preference_storage : public started_program {
protected:
    void SetUp() override
    {
        started_program::SetUp();
        preference_values = preference_values_record{};
        // Each of the table's bindings goes back to a default record, not only the one a test
        // changed.
        for (shortcut_key_record& binding : shortcut_key_table)
            binding = shortcut_key_record{};
    }
    void TearDown() override
    {
        started_program::TearDown();
        // Drops any answer queued with script_colour_answer that a test's dialog did not use.
        clear_colour_script();
        preference_values = preference_values_record{};
        for (shortcut_key_record& binding : shortcut_key_table)
            binding = shortcut_key_record{};
    }
};

}  // namespace

TEST_F(preference_storage, a_run_stores_what_the_next_run_finds_again)
{
    ASSERT_TRUE(start());
    preference_values.background_color = rgb{0.5f, 0.5f, 0.5f};
    // Binding 7 takes command 32888, the same command the dialog tests below send.
    shortcut_key_table[7].action = 32888;
    ktwindow_class* tool_box = tool_window_table[tool_box_entry];
    ASSERT_NE(tool_box, nullptr);
    tool_box->show();
    tool_box->move_client_to(140, 160);
    // Outer frame at 30,40 with a size of 700 by 500. The second start must restore this, not a
    // default placement.
    SetWindowPos(application->m_pMainWnd->m_hWnd, nullptr, 30, 40, 700, 500, SWP_NOZORDER);
    stop();
    // One stored file each: stop writes the preferences and the shortcuts exactly once.
    EXPECT_EQ(stored_values(configuration.folder.path, "preference.value"), 1);
    EXPECT_EQ(stored_values(configuration.folder.path, "shortcut.value"), 1);

    // The globals go back to defaults and program_state is zeroed, so whatever the second start
    // shows must come from the stored files, not from memory.
    preference_values = preference_values_record{};
    shortcut_key_table[7].action = 0;
    program_state = program_state_bytes{};
    ASSERT_TRUE(start());
    EXPECT_EQ(preference_values.background_color, (rgb{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(shortcut_key_table[7].action, 32888);
    WINDOWPLACEMENT placement;
    ASSERT_TRUE(GetWindowPlacement(application->m_pMainWnd->m_hWnd, &placement));
    EXPECT_EQ(placement.rcNormalPosition.left, 30);
    EXPECT_EQ(placement.rcNormalPosition.top, 40);
    // Right and bottom edges come from position plus size: 30 + 700 = 730 and 40 + 500 = 540.
    EXPECT_EQ(placement.rcNormalPosition.right, 730);
    EXPECT_EQ(placement.rcNormalPosition.bottom, 540);
    tool_box = tool_window_table[tool_box_entry];
    EXPECT_EQ(client_corner(tool_box), (point{140, 160}));
    // Shown when the start's hiding ends, as the modelling window's first paint ends it.
    end_current_hidden_tool_windows();
    EXPECT_TRUE(tool_box->is_visible());
}

TEST_F(preference_storage, preferences_set_in_the_dialog_come_back_with_the_tool_windows_place)
{
    ASSERT_TRUE(start());
    // Runs inside the modal dialog that command 32888 opens. It picks row 2 of value 17's combo,
    // queues mid grey for the colour chooser, clicks value 5's button so the chooser takes that
    // answer, then presses OK.
    push_modal_step([](HWND dialog) {
        SendMessageA(plugin_dialog_value_control(dialog, 17), CB_SETCURSEL, 2, 0);  // "On"
        script_colour_answer(RGB(128, 128, 128));
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(plugin_dialog_value_control(dialog, 5)), BN_CLICKED),
                     0);  // "Background"
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return -1;
    });
    command(32888);
    EXPECT_TRUE(modal_log().empty());
    // RGB(128,128,128) comes back as 128/255, about 0.502 per channel, not as 0.5.
    const rgb grey{128 / 255.0f, 128 / 255.0f, 128 / 255.0f};
    EXPECT_EQ(preference_values.background_color, grey);
    // 2 is the combo row picked inside the dialog.
    EXPECT_EQ(preference_values.colored_wireframe, 2);
    ktwindow_class* camera = tool_window_table[camera_entry];
    camera->show();
    camera->move_client_to(300, 220);
    stop();

    // The same reset as in the first test, so the grey, the wireframe choice and the camera
    // window's place can only come back from storage.
    preference_values = preference_values_record{};
    program_state = program_state_bytes{};
    ASSERT_TRUE(start());
    EXPECT_EQ(preference_values.background_color, grey);
    EXPECT_EQ(preference_values.colored_wireframe, 2);
    EXPECT_EQ(client_corner(tool_window_table[camera_entry]), (point{300, 220}));
}

// The swatches show 8 bits a channel: a colour the user did not touch (0.85
// grey) must not come back as 217/255, nor a choice no row names as the first.
TEST_F(preference_storage, ok_without_a_change_stores_every_preference_as_it_was)
{
    ASSERT_TRUE(start());
    preference_values.inactive_wireframe = rgb{0.85f, 0.85f, 0.85f};
    preference_values.colored_wireframe = 7;
    // Copied before the dialog opens so that every colour can be compared afterwards with the
    // value it had.
    const preference_values_record before = preference_values;
    push_modal_step([](HWND dialog) {
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return -1;
    });
    command(32888);
    EXPECT_TRUE(modal_log().empty());
    const preference_values_record& after = preference_values;
    // Pointers to each of the record's thirteen colour fields. memcmp compares their bytes, so
    // even a change from 0.85 to 217/255 fails.
    const rgb preference_values_record::*colours[] = {
        &preference_values_record::background_color,        &preference_values_record::active_wireframe,
        &preference_values_record::modify_wireframe,        &preference_values_record::inactive_wireframe,
        &preference_values_record::active_control_points,   &preference_values_record::inactive_control_points,
        &preference_values_record::ruler_color,             &preference_values_record::x_axis_color,
        &preference_values_record::y_axis_color,            &preference_values_record::z_axis_color,
        &preference_values_record::major_grid_color,        &preference_values_record::minor_grid_color,
        &preference_values_record::divider_color};
    for (const auto colour : colours) {
        const rgb& was = before.*colour;
        const rgb& is = after.*colour;
        // Only the first channel is printed on failure, enough to show the rounding.
        EXPECT_EQ(std::memcmp(&was, &is, sizeof was), 0) << was.x << " became " << is.x;
    }
    EXPECT_EQ(after.colored_wireframe, 7);
}

TEST_F(preference_storage, a_start_up_that_did_not_complete_stores_nothing)
{
    ASSERT_TRUE(start());
    preference_values.background_color = rgb{0.5f, 0.5f, 0.5f};
    // With both flags zeroed, stop must write neither file even though the background colour was
    // changed.
    program_state.preferences_may_be_written = 0;
    program_state.shortcuts_may_be_written = 0;
    stop();
    EXPECT_EQ(stored_values(configuration.folder.path, "preference.value"), 0);
    EXPECT_EQ(stored_values(configuration.folder.path, "shortcut.value"), 0);
}
