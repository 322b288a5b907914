// An open pop-up menu and the X focus moving to another of the program's
// windows: the menu closes at once, so the keys typed next are that window's
// and no menu is left open that answers nothing.

#include <gtest/gtest.h>

#include "compat/automation.h"
#include "compat/def_window_proc.h"
#include "compat/display.h"
#include "compat/input_focus.h"
#include "compat/keyboard.h"
#include "compat/menus.h"
#include "compat/message_loop.h"
#include "compat/modal_loop.h"
#include "compat/popup_menu_tracking.h"
#include "compat/tick_count.h"
#include "compat/timers.h"
#include "compat/window_attributes.h"
#include "compat/window_classes.h"
#include "compat/window_placement.h"
#include "compat/window_tree.h"
#include "compat/x11/x11_presenter.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// What the timer does while the menu's loop runs (a timer procedure is a plain function).
struct menu_run {
    Display* display = nullptr;
    x11_presenter* presenter = nullptr;
    HWND focus_to = nullptr;
    HWND menu_window = nullptr;
    int ticks = 0;
    bool escape_sent = false;
    bool rescued = false;
};
menu_run run;

void step(HWND, UINT, UINT_PTR, DWORD)
{
    ++run.ticks;
    if (run.ticks == 1) {
        // The menu has the keyboard; the user focuses another window.
        run.menu_window = GetFocus();
        XSetInputFocus(run.display, run.presenter->native_window(run.focus_to), RevertToParent, CurrentTime);
        XFlush(run.display);
    } else if (!run.escape_sent && (GetFocus() != run.menu_window || run.ticks > 20)) {
        // Escape, as the user presses it next: a menu still open must take it.
        KeyCode escape = XKeysymToKeycode(run.display, XK_Escape);
        XTestFakeKeyEvent(run.display, escape, True, 0);
        XTestFakeKeyEvent(run.display, escape, False, 0);
        XFlush(run.display);
        run.escape_sent = true;
    } else if (run.ticks > 60 && IsWindow(run.menu_window)) {
        // Neither closed it: end the loop so that the test can fail instead of hang.
        run.rescued = true;
        end_modal_loop(run.menu_window, 0);
    }
}

class x11_menu_focus : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(connect_display()) << "no X display";
        presenter_ = current_x11_presenter();
        display_ = static_cast<Display*>(presenter_->native_display());
        static bool registered = [] {
            WNDCLASSA plain;
            plain.lpfnWndProc = DefWindowProcA;
            plain.lpszClassName = "x11 menu focus window";
            return RegisterClassA(&plain) != 0;
        }();
        ASSERT_TRUE(registered);
    }
    void TearDown() override
    {
        reset_automation();
        disconnect_display();
    }

    void wait_until_shown(HWND window)
    {
        XSync(display_, False);
        DWORD start = GetTickCount();
        for (;;) {
            XWindowAttributes attributes;
            XGetWindowAttributes(display_, presenter_->native_window(window), &attributes);
            if (attributes.map_state == IsViewable || GetTickCount() - start > 2000)
                break;
            wait_for_input(20);
            run_until_idle();
        }
        run_until_idle();
    }

    x11_presenter* presenter_ = nullptr;
    Display* display_ = nullptr;
};

}  // namespace

TEST_F(x11_menu_focus, a_menu_closes_when_the_focus_goes_to_another_window_of_the_program)
{
    // The File menu, then the Tool Box; a tool window's pop-up, then the main window.
    for (bool menu_of_frame : {true, false}) {
        SCOPED_TRACE(menu_of_frame ? "menu of the frame" : "menu of the tool window");
        HWND frame = CreateWindowExA(0, "x11 menu focus window", "frame", WS_POPUP | WS_VISIBLE, 10, 10, 300, 200,
                                     nullptr, nullptr, nullptr, nullptr);
        HWND tool = CreateWindowExA(WS_EX_TOOLWINDOW, "x11 menu focus window", "tool", WS_POPUP | WS_VISIBLE, 340,
                                    10, 150, 150, frame, nullptr, nullptr, nullptr);
        wait_until_shown(frame);
        wait_until_shown(tool);
        HWND owner = menu_of_frame ? frame : tool;
        XSetInputFocus(display_, presenter_->native_window(owner), RevertToParent, CurrentTime);
        SetFocus(owner);
        XSync(display_, False);

        HMENU menu = CreatePopupMenu();
        AppendMenuA(menu, MF_STRING, 101, "One");
        AppendMenuA(menu, MF_STRING, 102, "Two");
        run = menu_run{};
        run.display = display_;
        run.presenter = presenter_;
        run.focus_to = menu_of_frame ? tool : frame;
        UINT_PTR timer = SetTimer(frame, 7, 50, step);
        const BOOL chosen = TrackPopupMenu(menu, TPM_RETURNCMD, 40, 40, 0, owner, nullptr);
        KillTimer(frame, timer);

        EXPECT_EQ(chosen, 0);
        EXPECT_FALSE(run.rescued);
        EXPECT_FALSE(IsWindow(run.menu_window));
        EXPECT_TRUE(IsWindowEnabled(owner));
        DestroyMenu(menu);
        DestroyWindow(tool);
        DestroyWindow(frame);
        run_until_idle();
    }
}
