/*
 * Headless tests of three shape dialogs: the extruded line object, the extruded disk and the
 * polygon mesh dialog. Each test sets fields before Create, checks that the controls show them,
 * then drives the controls by text, clicks or keys and reads the fields back through
 * UpdateData(TRUE) or the dialog's own handlers before destroying the window. The fixture clears
 * the headless message-box sink and turns its echo off, so a test can read the last message with
 * last_text. TearDown turns echo back on and clears any scripted modal answers. Two small
 * subclasses hook into the dialogs' virtual methods: one counts calls to set_default_values, and
 * the other throws from init_controls to exercise Create's failure path.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "compat/automation.h"
#include "compat/controls/trackbar.h"
#include "compat/dialogs/CDialog.h"
#include "compat/headless_message_box_sink.h"
#include "compat/input_focus.h"
#include "compat/keyboard.h"
#include "compat/modal_loop.h"
#include "compat/window_tree.h"
#include "geometry/extrusion_dialogs.h"
#include "support/snapshot.h"
#include "toolwindows/ktpolygon_mesh_dialog_class.h"

namespace {

struct shape_dialogs_test : ::testing::Test {
    void SetUp() override
    {
        reset_automation();
        headless_message_box_sink::instance().clear();
        headless_message_box_sink::instance().set_echo(false);
    }
    void TearDown() override
    {
        headless_message_box_sink::instance().set_echo(true);
        clear_modal_script();
        reset_automation();
    }
};

// Counts calls to set_default_values and sets from to 0 and to to 360. UpdateData(FALSE) then
// pushes the fields into the controls, which is why control 1038 reads "360" after the default
// button is clicked. The using-declaration makes OnInitDialog public on the subclass.
struct disk_dialog : extruded_disk_dialog_class {
    int defaults = 0;
    void set_default_values() override
    {
        ++defaults;
        from = 0;
        to = 360;
        UpdateData(FALSE);
    }
    using extruded_disk_dialog_class::OnInitDialog;
};

// init_controls throws so that the test can see what Create does when initialisation fails
// partway.
struct failing_line_dialog : extruded_line_object_dialog_class {
    void init_controls() override { throw std::runtime_error("no shape"); }
};

// closed = 1 checks button 1031 and leaves 1032 unchecked. The floats are shown without trailing
// zeros: 1.5 becomes "1.5" in control 1066 and -20 becomes "-20" in 1068. Checking 1032 and typing
// 250 into 1067 then comes back through UpdateData(TRUE) as hole 1 and extrusion_y 250.
TEST_F(shape_dialogs_test, the_line_object_dialog_shows_and_takes_its_values)
{
    extruded_line_object_dialog_class dialog;
    EXPECT_EQ(dialog.closed, 0);
    EXPECT_EQ(dialog.extrusion_z, 0.0f);
    dialog.closed = 1;
    dialog.extrusion_x = 1.5f;
    dialog.extrusion_z = -20;
    ASSERT_TRUE(dialog.Create(157));
    EXPECT_EQ(dialog.IsDlgButtonChecked(1031), 1u);
    EXPECT_EQ(dialog.IsDlgButtonChecked(1032), 0u);
    EXPECT_EQ(dialog.GetDlgItemText(1066), "1.5");
    EXPECT_EQ(dialog.GetDlgItemText(1068), "-20");
    // Lets the queued messages run before the window is captured.
    run_until_idle();
    save_snapshot(dialog.m_hWnd, "dialog_157");

    dialog.CheckDlgButton(1032, 1);
    dialog.SetDlgItemText(1067, "250");
    EXPECT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.hole, 1);
    EXPECT_EQ(dialog.extrusion_y, 250.0f);
    dialog.DestroyWindow();
}

// Each field gets a different number from 1 to 10, so the text in a control tells which field that
// control shows. The row table pairs each control id with the text it is expected to hold.
TEST_F(shape_dialogs_test, the_disk_dialog_exchanges_every_field_and_its_default_button_asks_the_subclass)
{
    disk_dialog dialog;
    dialog.centre_x = 1;
    dialog.centre_y = 2;
    dialog.centre_z = 3;
    dialog.extrusion_x = 4;
    dialog.extrusion_y = 5;
    dialog.extrusion_z = 6;
    dialog.from = 7;
    dialog.radius_x = 8;
    dialog.radius_y = 9;
    dialog.to = 10;
    ASSERT_TRUE(dialog.Create(159));
    struct row {
        int id;
        const char* text;
    };
    for (row r : {row{1034, "1"}, row{1035, "2"}, row{1036, "3"}, row{1040, "4"}, row{1041, "5"}, row{58114, "6"},
                  row{1037, "7"}, row{1069, "8"}, row{1070, "9"}, row{1038, "10"}}) {
        // Tags any failure inside the loop with the control id being checked.
        SCOPED_TRACE(r.id);
        EXPECT_EQ(dialog.GetDlgItemText(r.id), r.text);
    }
    run_until_idle();
    save_snapshot(dialog.m_hWnd, "dialog_159");
    // A click at (3,3) inside control 2036. defaults rising to 1 shows that the button calls the
    // subclass override, and "360" in 1038 shows that the override's UpdateData(FALSE) reached the
    // controls.
    inject_click(GetDlgItem(dialog.m_hWnd, 2036), 3, 3);
    run_until_idle();
    EXPECT_EQ(dialog.defaults, 1);
    EXPECT_EQ(dialog.GetDlgItemText(1038), "360");
    dialog.DestroyWindow();
}

// Another window holds the mouse capture when Create throws from init_controls. The capture must
// be released afterwards, and the runtime_error must reach the caller unchanged.
TEST_F(shape_dialogs_test, a_failing_initialisation_releases_the_capture_and_passes_the_error_on)
{
    failing_line_dialog dialog;
    HWND other = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                 nullptr);
    ASSERT_NE(other, nullptr);
    SetCapture(other);
    EXPECT_THROW(dialog.Create(157), std::runtime_error);
    EXPECT_EQ(GetCapture(), nullptr);
    // The window handle may or may not exist after the throw, so it is destroyed only when it is
    // set.
    if (dialog.m_hWnd)
        dialog.DestroyWindow();
    DestroyWindow(other);
}

// Slider position is round times 100 in both directions: 0.5 gives 50, typed 0.25 gives 25, and
// position 40 gives 0.4.
TEST_F(shape_dialogs_test, the_round_box_and_the_slider_follow_each_other)
{
    ktpolygon_mesh_dialog_class dialog;
    dialog.smooth = 1;
    dialog.threshold = 30;
    dialog.round = 0.5f;
    ASSERT_TRUE(dialog.Create(161));
    EXPECT_EQ(dialog.SendDlgItemMessage(1206, TBM_GETPOS), 50);
    EXPECT_EQ(dialog.GetDlgItemText(1079), "30");
    run_until_idle();
    save_snapshot(dialog.m_hWnd, "dialog_161");

    // Typing 0.25 in the round box moves the slider to 25.
    SetFocus(GetDlgItem(dialog.m_hWnd, 1205));
    dialog.SetDlgItemText(1205, "");
    headless_message_box_sink::instance().clear();
    // '.' needs VK_OEM_PERIOD; the digits' virtual-key codes are their ASCII codes, so they are
    // passed through unchanged.
    for (char c : std::string("0.25"))
        inject_key(static_cast<UINT>(c == '.' ? VK_OEM_PERIOD : c));
    run_until_idle();
    EXPECT_EQ(dialog.GetDlgItemText(1205), "0.25");
    EXPECT_EQ(dialog.SendDlgItemMessage(1206, TBM_GETPOS), 25);

    // The slider at 40 shows 0.4; the other values stay as typed.
    dialog.SetDlgItemText(1079, "45");
    dialog.SendDlgItemMessage(1206, TBM_SETPOS, TRUE, 40);
    dialog.on_slider_changed(1206, 40);
    EXPECT_EQ(dialog.GetDlgItemText(1205), "0.4");
    EXPECT_FLOAT_EQ(dialog.round, 0.4f);
    EXPECT_EQ(dialog.threshold, 45.0f);
    // Another control's scroll is not the slider's.
    dialog.on_slider_changed(1079, 90);
    EXPECT_EQ(dialog.GetDlgItemText(1205), "0.4");

    // A key on the focused trackbar goes through the shared scroll handler.
    SetFocus(GetDlgItem(dialog.m_hWnd, 1206));
    // One right-arrow step moves the thumb from 40 to 41, which shows as 0.41.
    inject_key(VK_RIGHT);
    run_until_idle();
    EXPECT_EQ(dialog.GetDlgItemText(1205), "0.41");
    dialog.DestroyWindow();
}

// No UpdateData call is made: setting the text "abc" alone raises the message and leaves the focus
// in the round box.
TEST_F(shape_dialogs_test, a_round_text_that_is_no_number_is_refused_with_the_standard_message)
{
    ktpolygon_mesh_dialog_class dialog;
    ASSERT_TRUE(dialog.Create(161));
    dialog.SetDlgItemText(1205, "abc");
    EXPECT_EQ(headless_message_box_sink::instance().last_text(), "Please enter a number.");
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog.m_hWnd, 1205));
    dialog.DestroyWindow();
}

}  // namespace
