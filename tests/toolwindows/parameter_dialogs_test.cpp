/*
 * Tests the parameter dialog classes directly, without Object Info. Each test fills a dialog
 * object's fields, creates its window from a resource number and checks the control texts. It then
 * types new texts and calls UpdateData(TRUE) to read them back into the fields. Small subclasses
 * override set_default_values, reset_values or init_hook to show which button or step calls them.
 * The division dialog is the exception: it runs modally and is answered by a scripted step.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "compat/automation.h"
#include "compat/controls/button.h"
#include "compat/controls/combo_box.h"
#include "compat/controls/trackbar.h"
#include "compat/headless_message_box_sink.h"
#include "compat/input_focus.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/modal_loop.h"
#include "compat/window_attributes.h"
#include "compat/window_tree.h"
#include "foundation/string_table.h"
#include "support/snapshot.h"
#include "toolwindows/division_dialog.h"
#include "toolwindows/parameter_dialogs.h"

namespace {

// Each test starts with automation reset and the message-box sink emptied with its echo off. The
// echo is turned back on at teardown.
struct parameter_dialogs_test : ::testing::Test {
    void SetUp() override
    {
        load_string_table();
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

struct id_text {
    int id;
    const char* text;
};

// SCOPED_TRACE adds the control id to any failure, so a mismatch names the control.
void expect_texts(CDialog& dialog, std::initializer_list<id_text> rows)
{
    for (const id_text& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(dialog.GetDlgItemText(row.id), row.text);
    }
}

// Only sets the texts; the fields change only when the test next calls UpdateData(TRUE).
void type_texts(CDialog& dialog, std::initializer_list<id_text> rows)
{
    for (const id_text& row : rows)
        dialog.SetDlgItemText(row.id, row.text);
}

void click(CDialog& dialog, int id)
{
    SendMessageA(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog.m_hWnd, id)));
}

// Used both for a dialog's caption and for an edit control's text, since both come from
// GetWindowTextA.
std::string caption_of(HWND window)
{
    char text[128] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

TEST_F(parameter_dialogs_test, the_direction_dialog_exchanges_x_y_and_z)
{
    direction_dialog_class dialog;
    EXPECT_EQ(dialog.x, 0.0f);
    dialog.x = 1.5f;
    dialog.y = -2;
    dialog.z = 0.25f;
    // Create puts each field into its control, so 1.5, -2 and 0.25 appear as typed here.
    ASSERT_TRUE(dialog.Create(250));
    expect_texts(dialog, {{1066, "1.5"}, {1067, "-2"}, {1068, "0.25"}});
    run_until_idle();
    save_snapshot(dialog.m_hWnd, "dialog_250");
    type_texts(dialog, {{1066, "3"}, {1067, "4"}, {1068, "-5"}});
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.x, 3.0f);
    EXPECT_EQ(dialog.y, 4.0f);
    EXPECT_EQ(dialog.z, -5.0f);
    dialog.DestroyWindow();
}

// Sets the full range, 0 to 360, and calls UpdateData(FALSE) to put it back into the controls.
// Clicking 2036 at the end of the next test shows that Default calls this override.
struct default_disk_dialog : disk_dialog_class {
    void set_default_values() override
    {
        from = 0;
        to = 360;
        UpdateData(FALSE);
    }
};

TEST_F(parameter_dialogs_test, the_disk_dialog_exchanges_each_field_with_its_control_and_default_asks_the_subclass)
{
    default_disk_dialog dialog;
    dialog.centre_x = 1;
    dialog.centre_y = 2;
    dialog.centre_z = 3;
    dialog.radius_x = 4;
    dialog.radius_y = 5;
    dialog.closed = 1;
    dialog.from = 6;
    dialog.to = 7;
    ASSERT_TRUE(dialog.Create(155));
    expect_texts(dialog, {{1040, "1"}, {1045, "2"}, {1041, "3"}, {1042, "4"}, {1043, "5"}, {1037, "6"}, {1038, "7"}});
    EXPECT_EQ(dialog.IsDlgButtonChecked(1035), 1u);
    run_until_idle();
    save_snapshot(dialog.m_hWnd, "dialog_155");

    // The centre is exchanged with 1040, 1045 and 1041, and the radii with 1042 and 1043. From
    // uses 1037, so 1038, the to box, is left untyped.
    type_texts(dialog, {{1040, "10"}, {1045, "20"}, {1041, "30"}, {1042, "40"}, {1043, "50"}, {1037, "60"}});
    dialog.CheckDlgButton(1035, 0);
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.centre_x, 10.0f);
    EXPECT_EQ(dialog.centre_y, 20.0f);
    EXPECT_EQ(dialog.centre_z, 30.0f);
    EXPECT_EQ(dialog.radius_x, 40.0f);
    EXPECT_EQ(dialog.radius_y, 50.0f);
    EXPECT_EQ(dialog.closed, 0);
    EXPECT_EQ(dialog.from, 60.0f);

    click(dialog, 2036);
    expect_texts(dialog, {{1037, "0"}, {1038, "360"}});
    dialog.DestroyWindow();
}

TEST_F(parameter_dialogs_test, the_radius_dialog_exchanges_its_radius_and_refuses_text)
{
    radius_dialog_class dialog;
    dialog.radius = 12.5f;
    ASSERT_TRUE(dialog.Create(145));
    expect_texts(dialog, {{1028, "12.5"}});
    run_until_idle();
    save_snapshot(dialog.m_hWnd, "dialog_145");
    type_texts(dialog, {{1028, "ten"}});
    EXPECT_FALSE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.radius, 12.5f);
    type_texts(dialog, {{1028, "7"}});
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.radius, 7.0f);
    dialog.DestroyWindow();
}

// Counts its calls instead of resetting, showing that button 1097 calls reset_values once.
struct resetting_transformation_dialog : transformation_dialog_class {
    int resets = 0;
    void reset_values() override { ++resets; }
};

TEST_F(parameter_dialogs_test, the_transformation_dialog_lists_the_joint_modes_and_exchanges_the_rows_by_row)
{
    resetting_transformation_dialog dialog;
    EXPECT_EQ(dialog.joint, -1);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column)
            dialog.matrix[row][column] = static_cast<float>(row * 10 + column);
    dialog.blend = 40;
    dialog.joint = 1;
    ASSERT_TRUE(dialog.Create(139));
    // Only the first three columns of each row are exchanged. They map row by row onto 1025 to
    // 1038, skipping 1028 and 1032.
    expect_texts(dialog, {{1025, "0"},
                          {1026, "1"},
                          {1027, "2"},
                          {1029, "10"},
                          {1030, "11"},
                          {1031, "12"},
                          {1033, "20"},
                          {1034, "21"},
                          {1035, "22"},
                          {1036, "30"},
                          {1037, "31"},
                          {1038, "32"}});
    EXPECT_EQ(dialog.SendDlgItemMessage(1210, CB_GETCOUNT), 2);
    EXPECT_EQ(dialog.GetDlgItemText(1210), "Flat");
    EXPECT_EQ(dialog.SendDlgItemMessage(1236, TBM_GETRANGEMIN), 0);
    EXPECT_EQ(dialog.SendDlgItemMessage(1236, TBM_GETRANGEMAX), 100);
    // A range of 0 to 100 with 11 ticks puts one tick every 10.
    EXPECT_EQ(dialog.SendDlgItemMessage(1236, TBM_GETNUMTICS), 11);
    EXPECT_EQ(dialog.SendDlgItemMessage(1236, TBM_GETPOS), 40);
    run_until_idle();
    save_snapshot(dialog.m_hWnd, "dialog_139");

    dialog.SendDlgItemMessage(1210, CB_SETCURSEL, 0);
    dialog.SendDlgItemMessage(1236, TBM_SETPOS, TRUE, 70);
    type_texts(dialog, {{1034, "-3.5"}});
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.joint, 0);
    EXPECT_EQ(dialog.blend, 70);
    EXPECT_EQ(dialog.matrix[2][1], -3.5f);
    // matrix[3][2] was not typed, so it keeps its 32 after reading back.
    EXPECT_EQ(dialog.matrix[3][2], 32.0f);

    click(dialog, 1097);
    EXPECT_EQ(dialog.resets, 1);
    dialog.DestroyWindow();
}

TEST_F(parameter_dialogs_test, a_new_transformation_dialog_selects_no_joint_mode)
{
    transformation_dialog_class dialog;
    ASSERT_TRUE(dialog.Create(139));
    // With joint left at -1, no combo item is selected, and reading back keeps -1.
    EXPECT_EQ(dialog.SendDlgItemMessage(1210, CB_GETCURSEL), CB_ERR);
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.joint, -1);
    dialog.DestroyWindow();
}

struct failing_radius_dialog : radius_dialog_class {
    // Throws inside initialisation, letting the test check what Create does when a dialog fails to
    // set up.
    BOOL init_hook() override { throw std::runtime_error("no edge"); }
};

TEST_F(parameter_dialogs_test, a_failing_initialisation_releases_the_capture_and_passes_the_error_on)
{
    failing_radius_dialog dialog;
    HWND other = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                 nullptr);
    ASSERT_NE(other, nullptr);
    SetCapture(other);
    EXPECT_THROW(dialog.Create(145), std::runtime_error);
    // The capture set on the other window has been released even though Create threw.
    EXPECT_EQ(GetCapture(), nullptr);
    if (dialog.m_hWnd)
        dialog.DestroyWindow();
    DestroyWindow(other);
}

TEST_F(parameter_dialogs_test, the_division_dialog_shows_the_counts_and_writes_them_back_only_on_ok)
{
    struct case_row {
        bool alternate;
        bool ok;
        const char* caption;
        int32_t lateral_after;
        int32_t longitudinal_after;
    };
    // The alternate flag only changes the caption. Cancel leaves the counts at 3 and 4 even though
    // 7 and 9 were typed.
    for (const case_row& row : {case_row{false, true, "Division", 7, 9},
                                case_row{true, true, "Convert to Pseudo Polygons", 7, 9},
                                case_row{false, false, "Division", 3, 4}}) {
        SCOPED_TRACE(row.caption);
        SCOPED_TRACE(row.ok);
        std::string caption;
        std::string shown_lateral;
        std::string shown_longitudinal;
        push_modal_step([&, row](HWND dialog) {
            caption = caption_of(dialog);
            shown_lateral = caption_of(GetDlgItem(dialog, 1026));
            shown_longitudinal = caption_of(GetDlgItem(dialog, 1027));
            save_snapshot(dialog, row.alternate ? "dialog_144_pseudo_polygons" : "dialog_144");
            SetWindowTextA(GetDlgItem(dialog, 1026), "7");
            SetWindowTextA(GetDlgItem(dialog, 1027), "9");
            const int button = row.ok ? IDOK : IDCANCEL;
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
            return -1;
        });
        int32_t lateral = 3;
        int32_t longitudinal = 4;
        EXPECT_EQ(run_division_dialog(row.alternate, lateral, longitudinal), row.ok);
        EXPECT_EQ(caption, row.caption);
        EXPECT_EQ(shown_lateral, "3");
        EXPECT_EQ(shown_longitudinal, "4");
        EXPECT_EQ(lateral, row.lateral_after);
        EXPECT_EQ(longitudinal, row.longitudinal_after);
    }
}

}  // namespace
