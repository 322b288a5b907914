// A script run from a plug-in module in the started program: it shows the
// camera, surface and motion windows, hides the tool box, asks through the
// dialog it builds and reads the answers given in the dialog back.

#include <gtest/gtest.h>

#include <cstdlib>

#include "compat/automation.h"
#include "compat/controls/button.h"
#include "compat/controls/combo_box.h"
#include "compat/controls/edit_control.h"
#include "compat/input_focus.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/window_attributes.h"
#include "compat/window_messages.h"
#include "compat/window_tree.h"
#include "platform/tool_window_table.h"
#include "platform/window_class.h"
#include "plugins/ktplugin_dialog_class.h"
#include "plugins_so/script_ask_report.h"
#include "script/script_interface_execution.h"
#include "shell_test_support.h"
#include "support/loaded_module.h"
#include "support/snapshot.h"

namespace {

class script_ask : public started_program {};

}  // namespace

TEST_F(script_ask, the_script_toggles_its_windows_and_reads_back_what_the_dialog_was_given)
{
    ASSERT_TRUE(start());
    loaded_module module(SCRIPT_ASK_MODULE);
    auto run = module.find<script_ask_run_function>("script_ask_run");
    ASSERT_NE(run, nullptr);
    tool_window_table[tool_box_entry]->show();  // whatever an earlier test left

    int32_t shown_frames = -1;
    bool frames_ready = false;
    push_modal_step([&](HWND dialog) {
        run_until_idle();
        save_snapshot(dialog, "script_ask_dialog_before");
        HWND frames = plugin_dialog_value_control(dialog, 0);
        char text[16] = {};
        GetWindowTextA(frames, text, sizeof text);
        shown_frames = std::atoi(text);  // the script's initial value
        // A person types into Frames at once: it has the focus, its text selected.
        DWORD start = 1, end = 0;
        SendMessageA(frames, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        frames_ready = GetFocus() == frames && start == 0 && end == 2;
        SetWindowTextA(frames, "120");
        SendMessageA(plugin_dialog_value_control(dialog, 1), CB_SETCURSEL, 1, 0);
        run_until_idle();
        save_snapshot(dialog, "script_ask_dialog_after");
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        return -1;
    });
    script_ask_values values;
    run(&script_root(), &values);
    run_until_idle();

    EXPECT_EQ(shown_frames, 30);
    EXPECT_TRUE(frames_ready);
    EXPECT_TRUE(values.answer);
    EXPECT_EQ(values.frames, 120);
    EXPECT_EQ(values.mode, 1);  // "Fine"
    EXPECT_FLOAT_EQ(values.colour[0], 1.0f);
    EXPECT_FLOAT_EQ(values.colour[1], 0.5f);
    EXPECT_FLOAT_EQ(values.colour[2], 0.0f);
    EXPECT_TRUE(values.camera_shown);
    EXPECT_TRUE(values.surface_shown);
    EXPECT_TRUE(values.motion_shown);
    EXPECT_FALSE(values.tool_box_shown);
    EXPECT_TRUE(tool_window_table[camera_entry]->is_visible());
    EXPECT_TRUE(tool_window_table[surface_entry]->is_visible());
    EXPECT_TRUE(tool_window_table[motion_entry]->is_visible());
    EXPECT_FALSE(tool_window_table[tool_box_entry]->is_visible());
    save_snapshot(application->m_pMainWnd->m_hWnd, "script_ask_main_window");
    save_snapshot(tool_window_table[camera_entry]->host_window(), "script_ask_camera_window");
    save_snapshot(tool_window_table[motion_entry]->host_window(), "script_ask_motion_window");

    // Asked again, the dialog starts from the answers of the last time; Cancel answers false.
    push_modal_step([&](HWND dialog) {
        char text[16] = {};
        GetWindowTextA(plugin_dialog_value_control(dialog, 0), text, sizeof text);
        shown_frames = std::atoi(text);
        return static_cast<int>(IDCANCEL);
    });
    script_ask_values again;
    run(&script_root(), &again);
    EXPECT_EQ(shown_frames, 120);
    EXPECT_FALSE(again.answer);
    EXPECT_EQ(again.frames, 120);
    EXPECT_EQ(again.mode, 1);
    stop();
}
