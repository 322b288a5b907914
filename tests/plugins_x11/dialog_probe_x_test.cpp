// dialog_probe's dialog on a real X server: Down on the choice and Return
// (OK) give "Fine", as the scripted answer does headless.

#include <gtest/gtest.h>

#include <string>

#include "compat/automation.h"
#include "compat/controls/combo_box.h"
#include "compat/input_focus.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/modal_loop.h"
#include "compat/window_placement.h"
#include "compat/window_tree.h"
#include "files/dialog_value_list.h"
#include "foundation/ktthread_class.h"
#include "foundation/string_table.h"
#include "interfaces/dialog_runner.h"
#include "interfaces/zolve_interface.h"
#include "platform/ktgraphic_context_class.h"
#include "plugins/ktplugin_dialog_class.h"
#include "plugins/plugin_dialog_runner.h"
#include "plugins_so/dialog_probe_report.h"
#include "support/loaded_module.h"
#include "x_input_fixture.h"

namespace {

class dialog_probe_x : public x_input_test {};

// The dialog item number of the choice control, which plugin_dialog_value_control looks up in the
// running dialog.
constexpr int32_t choice_item = 2;

}  // namespace

TEST_F(dialog_probe_x, down_on_the_choice_and_return_confirm_fine)
{
    adopt_main_thread();
    load_string_table();
    create_shared_fonts();
    install_plugin_dialog_runner();
    dialog_value_store.clear();
    // With modal loops scripted, the pushed step gets the dialog handle; the flag is cleared again
    // once the answer is in.
    set_modal_loops_scripted(true);
    loaded_module module(DIALOG_PROBE_MODULE);
    auto ask = module.find<dialog_probe_ask_function>("dialog_probe_ask");
    ASSERT_NE(ask, nullptr);

    // The -1 starting values make both checks fail if the step never runs.
    int32_t shown_before = -1, shown_after = -1;
    bool keys_sent = false;
    push_modal_step([&](HWND dialog) {
        HWND choice = plugin_dialog_value_control(dialog, choice_item);
        // The picture and the keys wait until the dialog is actually shown.
        run_until([&] { return IsWindowVisible(dialog) != 0; });
        save(window_pixels(dialog, true), "dialog_probe_x_before");
        shown_before = static_cast<int32_t>(SendMessageA(choice, CB_GETCURSEL, 0, 0));
        // Focus makes the Down key move the choice's selection.
        SetFocus(choice);
        RECT frame{};
        // Six pixels in from the bottom-left corner keeps the pointer inside the dialog frame.
        GetWindowRect(dialog, &frame);
        // Keys go to the window under the pointer: there is no window manager.
        keys_sent = xdotool("mousemove --sync " + std::to_string(frame.left + 6) + " " +
                            std::to_string(frame.bottom - 6)) &&
                    xdotool("key Down");
        // Key events arrive through X asynchronously, so the test waits for the selection to reach
        // 1 before reading it.
        run_until([&] { return SendMessageA(choice, CB_GETCURSEL, 0, 0) == 1; });
        run_until_idle();
        shown_after = static_cast<int32_t>(SendMessageA(choice, CB_GETCURSEL, 0, 0));
        save(window_pixels(dialog, true), "dialog_probe_x_after");
        keys_sent = keys_sent && xdotool("key Return");
        return -1;  // the loop runs on until Return ends it
    });
    zolve_interface* root = new zolve_interface;
    root->AddRef();
    dialog_probe_values values;
    // The call blocks in the dialog's modal loop until Return closes the dialog.
    const bool answer = ask(root, 78, &values);
    root->Release();
    // Global state is reset before the EXPECTs, so a failing check can't carry scripted loops or
    // stored values into later tests.
    set_modal_loops_scripted(false);
    dialog_runner.install(nullptr);
    dialog_value_store.clear();

    EXPECT_TRUE(keys_sent);
    EXPECT_EQ(shown_before, 0);
    EXPECT_EQ(shown_after, 1);
    EXPECT_TRUE(answer);
    // Only the choice was changed; the untouched check box and text field come back as 0 and
    // empty.
    EXPECT_EQ(values.choice, 1);
    EXPECT_EQ(values.check, 0);
    EXPECT_STREQ(values.text, "");
}
