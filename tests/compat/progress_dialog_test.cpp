/*
 * Checks CProgressDlg from construction to closing. open creates the dialog window and disables
 * its parent; close reverses both. set_range and set_position update the percentage shown in
 * control 1004. The Cancel button's command is only recorded, and check_cancel reports it once.
 */
#include <gtest/gtest.h>

#include "compat/CProgressDlg.h"
#include "compat/controls/button.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/window_messages.h"
#include "compat/window_tree.h"
#include "support/snapshot.h"

TEST(progress_dialog, opens_and_closes)
{
    CProgressDlg dialog;
    EXPECT_FALSE(dialog.is_open());
    EXPECT_EQ(dialog.lower, 0);
    EXPECT_EQ(dialog.upper, 100);
    EXPECT_EQ(dialog.step, 1);
    // Before open, the text has spaces around the digit. The texts set through set_position below
    // have no spaces.
    EXPECT_EQ(dialog.percentage_text(), " 0 %");
    EXPECT_TRUE(dialog.open());
    EXPECT_TRUE(dialog.is_open());
    // While the dialog is open its parent is disabled; close below enables the parent again.
    EXPECT_TRUE(dialog.parent_disabled);
    dialog.close();
    EXPECT_FALSE(dialog.is_open());
    EXPECT_FALSE(dialog.parent_disabled);
}

TEST(progress_dialog, percentage_text)
{
    CProgressDlg dialog;
    dialog.open();
    struct case_t {
        int32_t lower, upper, position;
        const char* text;
    };
    for (case_t c : {case_t{0, 100, 100, "100%"}, case_t{0, 100, 99, "99%"}, case_t{0, 100, 150, "50%"},
                     case_t{0, 1000, 250, "25%"}, case_t{0, 1000, 1000, "100%"}}) {
        dialog.set_range(c.lower, c.upper);
        dialog.set_position(c.position);
        EXPECT_EQ(dialog.percentage_text(), c.text) << c.position;
        EXPECT_EQ(dialog.GetDlgItemText(1004), c.text) << c.position;
    }
    // set_position returns the previous position: 1000, left by the last case in the loop.
    EXPECT_EQ(dialog.set_position(3), 1000);
    EXPECT_EQ(dialog.position(), 3);
}

TEST(progress_dialog, cancel_is_reported_once_and_keeps_it_open)
{
    CProgressDlg dialog;
    dialog.open();
    EXPECT_FALSE(dialog.check_cancel());
    // The button itself, as a click sends it.
    HWND cancel = GetDlgItem(dialog.m_hWnd, IDCANCEL);
    // Sends the same WM_COMMAND a click on the button produces, with BN_CLICKED and the button's
    // handle.
    SendMessageA(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
    EXPECT_TRUE(dialog.is_open());
    EXPECT_TRUE(dialog.check_cancel());
    // check_cancel clears the flag once it has reported it, so the second call is false.
    EXPECT_FALSE(dialog.check_cancel());
}

TEST(progress_dialog, looks_at_half_way)
{
    CProgressDlg dialog;
    dialog.caption_text = "Rendering";
    ASSERT_TRUE(dialog.open());
    dialog.set_status_text("Frame 1 of 2");
    dialog.set_range(0, 1000);
    dialog.set_position(500);
    EXPECT_EQ(dialog.GetDlgItemText(1004), "50%");
    // Lets pending messages be handled before the window is captured into the snapshot.
    run_until_idle();
    save_snapshot(dialog.m_hWnd, "progress_dialog_half");
}
