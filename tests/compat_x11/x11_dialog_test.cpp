/*
 * Runs modal dialogs against a connected X display. The first test answers the colour chooser with
 * queued Enter and Escape keys. The second runs a bare modal loop and checks that, with nothing
 * waiting, it calls the application's OnIdle, which ends the loop. The fixture connects a display
 * before each test, then resets automation and disconnects after it.
 */
#include <gtest/gtest.h>

#include "compat/CWinApp.h"
#include "compat/automation.h"
#include "compat/choose_colour.h"
#include "compat/def_window_proc.h"
#include "compat/display.h"
#include "compat/keyboard.h"
#include "compat/modal_loop.h"
#include "compat/timers.h"
#include "compat/window_classes.h"
#include "compat/window_tree.h"

namespace {

// Ends the modal loop of its window from its idle handler.
class ending_application : public CWinApp {
public:
    // Only calls with count 0 are counted, so passes counts idle passes and not repeated calls
    // within one pass. Ending the loop with 5 sets what run_modal_loop returns.
    BOOL OnIdle(LONG count) override
    {
        if (count == 0)
            ++passes;
        end_modal_loop(window, 5);
        return FALSE;
    }
    HWND window = nullptr;
    int passes = 0;
};

// Read by the timer's lambda, which has no captures and so cannot capture dialog.
HWND timed_out_window = nullptr;

class x11_dialogs : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(connect_display()) << "no X display"; }
    void TearDown() override
    {
        reset_automation();
        disconnect_display();
    }
};

}  // namespace

TEST_F(x11_dialogs, with_a_display_the_colour_chooser_is_a_real_dialog)
{
    // With a display, modal loops are not scripted, so the chooser has to run as a real dialog
    // that the queued key answers.
    ASSERT_FALSE(modal_loops_scripted());
    // The key waits in the queue: the dialog's own loop takes it, and Enter presses OK.
    inject_key(VK_RETURN);
    CHOOSECOLORA request;
    request.rgbResult = 0x00102030;
    request.Flags = CC_RGBINIT;
    EXPECT_TRUE(ChooseColorA(&request));
    // OK with CC_RGBINIT returns the starting colour unchanged.
    EXPECT_EQ(request.rgbResult, 0x00102030u);
    EXPECT_TRUE(modal_log().empty());

    inject_key(VK_ESCAPE);
    EXPECT_FALSE(ChooseColorA(&request));
}

TEST_F(x11_dialogs, a_modal_loop_with_nothing_waiting_runs_the_application_idle_pass)
{
    ending_application application;
    static bool registered = [] {
        WNDCLASSA plain;
        plain.lpfnWndProc = DefWindowProcA;
        plain.lpszClassName = "idle test window";
        return RegisterClassA(&plain) != 0;
    }();
    ASSERT_TRUE(registered);
    HWND owner = CreateWindowExA(0, "idle test window", "owner", WS_POPUP | WS_VISIBLE, 10, 10, 80, 60,
                                 nullptr, nullptr, nullptr, nullptr);
    HWND dialog = CreateWindowExA(0, "idle test window", "dialog", WS_POPUP | WS_VISIBLE, 20, 20, 50, 40,
                                  owner, nullptr, nullptr, nullptr);
    ASSERT_TRUE(IsWindow(dialog));
    application.window = dialog;
    // Without an idle pass the loop would wait for ever: a timer ends it instead.
    timed_out_window = dialog;
    UINT_PTR timer =
        SetTimer(nullptr, 0, 5000, [](HWND, UINT, UINT_PTR, DWORD) { end_modal_loop(timed_out_window, 9); });
    // The idle pass ends the loop with 5; a result of 9 would mean only the timer ended it.
    EXPECT_EQ(run_modal_loop(dialog), 5);
    // There is exactly one idle pass with count 0 before the loop ends.
    EXPECT_EQ(application.passes, 1);
    KillTimer(nullptr, timer);
}
