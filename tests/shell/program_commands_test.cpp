// The started program's menus and accelerators reach the executor and the
// command state through the application object.

#include <gtest/gtest.h>

#include "compat/CMenu.h"
#include "compat/CWnd.h"
#include "compat/automation.h"
#include "compat/menu_bar.h"
#include "compat/menus.h"
#include "platform/tool_window_table.h"
#include "platform/window_class.h"
#include "shell_test_support.h"

using program_commands = started_program;

// Reads the starting visibility instead of assuming it, then checks that one 33475 command flips
// it and a second flips it back.
TEST_F(program_commands, a_view_command_of_the_main_frame_toggles_the_control_bar)
{
    ASSERT_TRUE(start());
    ktwindow_class* bar = program_controlbar;
    ASSERT_NE(bar, nullptr);
    bool shown = bar->is_visible();
    command(33475);  // View > Control Bar
    EXPECT_EQ(bar->is_visible(), !shown);
    command(33475);
    EXPECT_EQ(bar->is_visible(), shown);
}

TEST_F(program_commands, an_opening_pop_up_of_the_main_menu_takes_the_command_states)
{
    ASSERT_TRUE(start());
    CWnd* frame = application->m_pMainWnd;
    HMENU bar = GetMenu(frame->m_hWnd);
    ASSERT_NE(bar, nullptr);
    HMENU edit = GetSubMenu(bar, 1);
    // WM_INITMENUPOPUP carries the pop-up's handle and its index on the bar; from it the frame
    // sets each item's grey and check state before the pop-up shows.
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(edit), 1);
    EXPECT_TRUE(GetMenuState(edit, 57643, MF_BYCOMMAND) & MF_GRAYED);    // Undo: nothing to undo
    EXPECT_FALSE(GetMenuState(edit, 57634, MF_BYCOMMAND) & MF_GRAYED);   // Copy: a figure is open
    HMENU view = GetSubMenu(bar, 2);
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(view), 2);
    ASSERT_NE(program_controlbar, nullptr);
    // The check mark must match the control bar's visibility, whichever it is.
    EXPECT_EQ((GetMenuState(view, 33475, MF_BYCOMMAND) & MF_CHECKED) != 0, program_controlbar->is_visible());
    char text[256];
    // The opening also sets the text of item 32925, not only its state flags.
    GetMenuStringA(view, 32925, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "&Hide\tCtrl+Shift+TAB");
}
