// A dialog on the screen gives the activation back to the window that opened
// it when it closes: after OK in the colour dialog of a tool window, that
// window is in front, not another one of the program.

#include <gtest/gtest.h>

#include "compat/automation.h"
#include "compat/choose_colour.h"
#include "compat/controls/button.h"
#include "compat/def_window_proc.h"
#include "compat/display.h"
#include "compat/input_focus.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/modal_loop.h"
#include "compat/timers.h"
#include "compat/window_attributes.h"
#include "compat/window_classes.h"
#include "compat/window_messages.h"
#include "compat/window_tree.h"

namespace {

HWND opened_dialog = nullptr;
HWND dialog_owner = nullptr;
int ticks = 0;

// Presses OK in the dialog that is up (the active window), as the user would.
void press_ok(HWND, UINT, UINT_PTR, DWORD)
{
    ++ticks;
    HWND active = GetActiveWindow();
    if (!opened_dialog && active && GetWindow(active, GW_OWNER)) {
        opened_dialog = active;
        dialog_owner = GetWindow(active, GW_OWNER);
        SendMessageA(active, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
}

}  // namespace

TEST(x11_dialog_owner, the_window_that_opened_the_colour_dialog_is_active_again_after_ok)
{
    ASSERT_TRUE(connect_display()) << "no X display";
    static bool registered = [] {
        WNDCLASSA plain;
        plain.lpfnWndProc = DefWindowProcA;
        plain.lpszClassName = "x11 dialog owner window";
        return RegisterClassA(&plain) != 0;
    }();
    ASSERT_TRUE(registered);
    set_modal_loops_scripted(false);
    HWND frame = CreateWindowExA(0, "x11 dialog owner window", "frame", WS_POPUP | WS_VISIBLE, 10, 10, 300, 200,
                                 nullptr, nullptr, nullptr, nullptr);
    HWND opener = CreateWindowExA(WS_EX_TOOLWINDOW, "x11 dialog owner window", "surface", WS_POPUP | WS_VISIBLE,
                                  340, 10, 150, 150, frame, nullptr, nullptr, nullptr);
    // Made last, the other tool window is first among the others in the stacking order.
    HWND other = CreateWindowExA(WS_EX_TOOLWINDOW, "x11 dialog owner window", "browser", WS_POPUP | WS_VISIBLE,
                                 500, 10, 150, 150, frame, nullptr, nullptr, nullptr);
    run_until_idle();
    SetActiveWindow(opener);
    ASSERT_EQ(GetActiveWindow(), opener);

    opened_dialog = nullptr;
    dialog_owner = nullptr;
    ticks = 0;
    UINT_PTR timer = SetTimer(frame, 9, 50, press_ok);
    CHOOSECOLORA request;
    request.hwndOwner = opener;
    request.rgbResult = 0x00336699;
    request.Flags = CC_RGBINIT;
    const BOOL chosen = ChooseColorA(&request);
    KillTimer(frame, timer);

    EXPECT_TRUE(chosen);
    ASSERT_NE(opened_dialog, nullptr);
    EXPECT_EQ(dialog_owner, opener);
    EXPECT_EQ(GetActiveWindow(), opener);
    EXPECT_TRUE(IsWindowEnabled(opener));
    DestroyWindow(other);
    DestroyWindow(opener);
    DestroyWindow(frame);
    reset_automation();
    disconnect_display();
}
