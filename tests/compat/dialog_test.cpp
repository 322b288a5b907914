/*
 * Tests dialogs built from numbered templates: their layout in dialog units, keyboard navigation,
 * default and cancel handling, data exchange and validation, message maps, and how the progress
 * dialog treats its owner. The dialog_test fixture silences the headless message box sink and
 * clears it, so refused input is checked through last_text. Modal tests queue a step with
 * push_modal_step that receives the dialog's window, drives keys or the mouse and returns, after
 * which DoModal yields the result. A dialog still open after its step ends as IDCANCEL with an
 * entry in modal_log.
 */
#include <gtest/gtest.h>

#include <string>

#include "compat/CProgressDlg.h"
#include "compat/automation.h"
#include "compat/caption.h"
#include "compat/controls/button.h"
#include "compat/controls/combo_box.h"
#include "compat/controls/control_state.h"
#include "compat/controls/edit_control.h"
#include "compat/controls/progress_bar.h"
#include "compat/controls/trackbar.h"
#include "compat/dialogs/CDataExchange.h"
#include "compat/dialogs/CDialog.h"
#include "compat/dialogs/control_message_map.h"
#include "compat/dialogs/data_exchange.h"
#include "compat/dialogs/dialog_items.h"
#include "compat/dialogs/dialog_keys.h"
#include "compat/dialogs/dialog_units.h"
#include "compat/dialogs/dialog_window.h"
#include "compat/headless_message_box_sink.h"
#include "compat/input_focus.h"
#include "compat/keyboard.h"
#include "compat/message_box.h"
#include "compat/modal_loop.h"
#include "compat/pixel_buffer.h"
#include "compat/window_attributes.h"
#include "compat/window_placement.h"
#include "compat/window_tree.h"
#include "window_test_support.h"

namespace {

class dialog_test : public window_test {
protected:
    // Echo is turned off so refused values don't print their boxes, and clearing the sink means
    // last_text holds only this test's boxes. TearDown turns echo back on before the base
    // teardown.
    void SetUp() override
    {
        window_test::SetUp();
        headless_message_box_sink::instance().clear();
        headless_message_box_sink::instance().set_echo(false);
    }
    void TearDown() override
    {
        headless_message_box_sink::instance().set_echo(true);
        window_test::TearDown();
    }
};

HWND item(const CDialog& dialog, int id)
{
    return GetDlgItem(dialog.m_hWnd, id);
}

// GetWindowRect gives screen coordinates. Mapping the two corners from the screen (nullptr) into
// the parent gives the rectangle in the dialog's client pixels, the frame the expected rectangles
// use.
RECT rect_in_parent(HWND control)
{
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::string text_of(HWND window)
{
    char text[256];
    GetWindowTextA(window, text, sizeof text);
    return text;
}

void press(UINT key, std::initializer_list<UINT> held = {})
{
    inject_key(key, held);
    run_until_idle();
}

// The Polygon Mesh template with a float edit and a trackbar, and an int
// edit checked to 0..100.
class exchange_dialog : public CDialog {
public:
    // Template 161 holds the float edit 1205, trackbar 1206 and int edit 1079 that DoDataExchange
    // binds.
    exchange_dialog() : CDialog(161) {}
    float round = 0;
    int position = 0;
    int angle = 0;

protected:
    // Runs in both directions: Create fills the controls from the members, and UpdateData(TRUE)
    // fills the members from the controls. DDV_MinMaxInt directly follows the DDX_Text for angle,
    // so a value outside 0..100 is refused with edit 1079 getting the focus.
    void DoDataExchange(CDataExchange* exchange) override
    {
        DDX_Text(exchange, 1205, round);
        DDX_Slider(exchange, 1206, position);
        DDX_Text(exchange, 1079, angle);
        DDV_MinMaxInt(exchange, angle, 0, 100);
    }
};

}  // namespace

TEST_F(dialog_test, controls_sit_where_their_dialog_units_put_them)
{
    CDialog dialog(157);
    ASSERT_TRUE(dialog.Create(157));
    RECT client;
    GetClientRect(dialog.m_hWnd, &client);
    EXPECT_EQ(client.right, 386);   // 257 x 6 / 4, rounded
    EXPECT_EQ(client.bottom, 124);  // 76 x 13 / 8, rounded
    struct row {
        int id;
        RECT pixels;
    };
    for (row r : {row{1066, {38, 49, 128, 72}}, row{1031, {15, 8, 105, 24}}, row{IDOK, {8, 89, 83, 112}},
                  row{IDCANCEL, {98, 89, 173, 112}}}) {
        SCOPED_TRACE(r.id);
        HWND control = item(dialog, r.id);
        ASSERT_NE(control, nullptr);
        RECT place = rect_in_parent(control);
        EXPECT_EQ(place.left, r.pixels.left);
        EXPECT_EQ(place.top, r.pixels.top);
        EXPECT_EQ(place.right, r.pixels.right);
        EXPECT_EQ(place.bottom, r.pixels.bottom);
    }
    EXPECT_EQ(text_of(dialog.m_hWnd), "Extruded Line Object");
    EXPECT_EQ(text_of(item(dialog, 1032)), "&Hole");
    // A template counts in its font's units; the system's are another pair.
    EXPECT_EQ(GetDialogBaseUnits(), 8 | (16 << 16));
}

TEST_F(dialog_test, a_dialog_gone_with_its_object_leaves_no_state_for_its_handle)
{
    // The object lets the window go before destroying it, so the dialog's own
    // procedure never sees WM_NCDESTROY. A state left behind made the next
    // window given the same handle a dialog, and the dialog keys took its keys.
    HWND handle = nullptr;
    {
        CDialog dialog(157);
        ASSERT_TRUE(dialog.Create(157));
        handle = dialog.m_hWnd;
        // The state has to exist while the dialog lives, so the nullptr after the scope shows it
        // was removed and not merely never made.
        ASSERT_NE(find_control_state(handle), nullptr);
    }
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(find_control_state(handle), nullptr);
}

TEST_F(dialog_test, a_missing_template_makes_no_dialog)
{
    // Template 9999 does not exist, so DoModal returns -1 and Create returns false.
    CDialog dialog(9999);
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_FALSE(dialog.Create(9999));
}

TEST_F(dialog_test, values_go_to_the_controls_and_back)
{
    exchange_dialog dialog;
    // Create runs the exchange into the controls: 12.5 becomes "12.5", 40 the trackbar position,
    // 30 the text "30".
    dialog.round = 12.5f;
    dialog.position = 40;
    dialog.angle = 30;
    ASSERT_TRUE(dialog.Create(161));
    EXPECT_EQ(dialog.GetDlgItemText(1205), "12.5");
    EXPECT_EQ(dialog.SendDlgItemMessage(1206, TBM_GETPOS), 40);
    EXPECT_EQ(dialog.GetDlgItemText(1079), "30");

    // The spaces around " 7.25 " are accepted when UpdateData(TRUE) reads the text back.
    dialog.SetDlgItemText(1205, " 7.25 ");
    dialog.SendDlgItemMessage(1206, TBM_SETPOS, TRUE, 65);
    EXPECT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_FLOAT_EQ(dialog.round, 7.25f);
    EXPECT_EQ(dialog.position, 65);
}

TEST_F(dialog_test, refused_texts_show_a_box_and_keep_the_focus_on_the_edit)
{
    struct row {
        const char* round;
        const char* angle;
        const char* box;
        int focus;
    };
    // Rows with round "1" pass the float and fail on the angle: 101 and -1 are outside 0..100,
    // "4x" has trailing text, and 99999999999 overflows an int. The last three fail on the round:
    // not a number, "nan", and 1e99, past the float range. The focus lands on the refused edit.
    for (row r :
         {row{"1", "101", "Please enter a number between 0 and 100.", 1079},
          row{"1", "-1", "Please enter a number between 0 and 100.", 1079},
          row{"1", "4x", "Please enter a whole number.", 1079},
          row{"1", "99999999999", "Please enter a whole number.", 1079},
          row{"abc", "5", "Please enter a number.", 1205}, row{"nan", "5", "Please enter a number.", 1205},
          row{"1e99", "5", "Please enter a number.", 1205}}) {
        SCOPED_TRACE(std::string(r.round) + " " + r.angle);
        headless_message_box_sink::instance().clear();
        // Each row gets a fresh dialog, so no text or focus carries over from the row before.
        exchange_dialog dialog;
        ASSERT_TRUE(dialog.Create(161));
        dialog.SetDlgItemText(1205, r.round);
        dialog.SetDlgItemText(1079, r.angle);
        EXPECT_FALSE(dialog.UpdateData(TRUE));
        EXPECT_EQ(headless_message_box_sink::instance().last_text(), r.box);
        EXPECT_EQ(GetFocus(), item(dialog, r.focus));
    }
}

TEST_F(dialog_test, ok_with_a_refused_value_leaves_the_modal_dialog_open)
{
    exchange_dialog dialog;
    dialog.angle = 5;
    bool checked = false;
    // The step runs inside DoModal. Enter with 101 is refused and the dialog stays open; Enter
    // with 100 passes, ends it with IDOK and writes 100 back to angle.
    push_modal_step([&](HWND window) {
        SetDlgItemTextA(window, 1079, "101");
        press(VK_RETURN);
        EXPECT_TRUE(IsWindow(window));
        EXPECT_FALSE(dialog_ended(window));
        EXPECT_EQ(headless_message_box_sink::instance().last_text(),
                  "Please enter a number between 0 and 100.");
        EXPECT_EQ(GetFocus(), GetDlgItem(window, 1079));
        SetDlgItemTextA(window, 1079, "100");
        press(VK_RETURN);
        checked = true;
        return -1;
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(checked);
    EXPECT_EQ(dialog.angle, 100);
    // Once DoModal returns, the object no longer holds a window handle.
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST_F(dialog_test, tab_walks_the_tab_stops_in_template_order)
{
    CDialog dialog(157);
    ASSERT_TRUE(dialog.Create(157));
    // On Create the first tab stop, 1031, gets the focus. Tab cycles through the stops and wraps
    // back to 1031, and Shift+Tab from there walks backwards starting at IDCANCEL.
    EXPECT_EQ(GetFocus(), item(dialog, 1031));
    for (int id : {1032, 1066, 1067, 1068, IDOK, IDCANCEL, 1031}) {
        press(VK_TAB);
        EXPECT_EQ(GetFocus(), item(dialog, id)) << id;
    }
    for (int id : {IDCANCEL, IDOK, 1068}) {
        press(VK_TAB, {VK_SHIFT});
        EXPECT_EQ(GetFocus(), item(dialog, id)) << id;
    }
    // A disabled control is passed over.
    EnableWindow(item(dialog, IDOK), FALSE);
    press(VK_TAB);
    EXPECT_EQ(GetFocus(), item(dialog, IDCANCEL));
}

TEST_F(dialog_test, a_window_without_controls_has_no_next_item)
{
    // A bare popup with no children: both searches, forward and backward, return nullptr.
    HWND empty = make_top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
    for (BOOL previous : {FALSE, TRUE}) {
        EXPECT_EQ(GetNextDlgTabItem(empty, nullptr, previous), nullptr);
        EXPECT_EQ(GetNextDlgGroupItem(empty, nullptr, previous), nullptr);
    }
}

TEST_F(dialog_test, tab_into_an_edit_selects_its_text)
{
    CDialog dialog(157);
    ASSERT_TRUE(dialog.Create(157));
    dialog.SetDlgItemText(1066, "12.5");
    // 1032 comes just before 1066 in tab order, so one Tab moves into the edit.
    SetFocus(item(dialog, 1032));
    press(VK_TAB);
    // Both start at 9 so the checks prove EM_GETSEL wrote them. 0 to 4 covers all of "12.5".
    DWORD start = 9, end = 9;
    dialog.SendDlgItemMessage(1066, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                              reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 4u);
}

TEST_F(dialog_test, enter_presses_the_default_button_and_escape_cancels)
{
    struct row {
        UINT key;
        int focus;  // 0: leave the focus where the dialog put it
        INT_PTR result;
    };
    // Enter from the dialog's own focus or from edit 1066 presses the default OK. Enter with the
    // Cancel button focused presses Cancel instead, giving IDCANCEL.
    for (row r : {row{VK_RETURN, 0, IDOK}, row{VK_ESCAPE, 0, IDCANCEL}, row{VK_RETURN, 1066, IDOK},
                  row{VK_RETURN, IDCANCEL, IDCANCEL}}) {
        SCOPED_TRACE(r.key);
        CDialog dialog(157);
        push_modal_step([r](HWND window) {
            if (r.focus)
                SetFocus(GetDlgItem(window, r.focus));
            press(r.key);
            return -1;
        });
        EXPECT_EQ(dialog.DoModal(), r.result);
    }
    // Every row's key ended its dialog, so modal_log recorded none.
    EXPECT_TRUE(modal_log().empty());
}

TEST_F(dialog_test, the_close_box_cancels_a_modal_dialog)
{
    CDialog dialog(157);
    push_modal_step([](HWND window) {
        // caption_box_rect is offset by the frame's screen origin, so its rectangle is relative to
        // the window frame. The mouse moves to the box's centre before pressing there.
        RECT box = caption_box_rect(window, HTCLOSE);
        RECT frame;
        GetWindowRect(window, &frame);
        POINT centre{frame.left + (box.left + box.right) / 2, frame.top + (box.top + box.bottom) / 2};
        inject_mouse_move(centre);
        inject_mouse_down(centre);
        inject_mouse_up(centre);
        run_until_idle();
        return -1;
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(modal_log().empty());
}

TEST_F(dialog_test, mnemonics_reach_their_controls)
{
    CDialog dialog(157);
    ASSERT_TRUE(dialog.Create(157));
    // "E&xtrude" is a group box: its mnemonic goes to the next tab stop.
    press('X', {VK_MENU});
    EXPECT_EQ(GetFocus(), item(dialog, 1066));
    // "&Hole" is a check box: it is clicked.
    press('H', {VK_MENU});
    EXPECT_EQ(GetFocus(), item(dialog, 1032));
    EXPECT_EQ(dialog.IsDlgButtonChecked(1032), BST_CHECKED);
    // Without Alt, a letter typed on a button is a mnemonic too; in an edit it is text.
    press('C');
    EXPECT_EQ(dialog.IsDlgButtonChecked(1031), BST_CHECKED);
    SetFocus(item(dialog, 1067));
    // In edit 1067 the same key is text, typed as lower case "c" because Shift is not held.
    press('C');
    EXPECT_EQ(dialog.GetDlgItemText(1067), "c");
}

TEST_F(dialog_test, a_modal_dialog_disables_its_owner_and_an_unanswered_one_cancels)
{
    HWND owner = make_top(0, 0, 300, 200, WS_POPUP | WS_VISIBLE);
    CDialog dialog(144, CWnd::FromHandle(owner));
    // Starts true so that the check below also fails if the step never runs.
    bool owner_enabled_meanwhile = true;
    push_modal_step([&](HWND window) {
        owner_enabled_meanwhile = IsWindowEnabled(owner);
        EXPECT_EQ(GetWindow(window, GW_OWNER), owner);
        return -1;
    });
    // The step returns without closing the dialog, so DoModal ends it with IDCANCEL, re-enables
    // the owner and logs the single entry checked below.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(owner_enabled_meanwhile);
    EXPECT_TRUE(IsWindowEnabled(owner));
    ASSERT_EQ(modal_log().size(), 1u);
    EXPECT_EQ(modal_log()[0], "Cancel: Division");
}

TEST_F(dialog_test, the_progress_dialog_keeps_its_owner_disabled_until_destroyed)
{
    HWND owner = make_top(0, 0, 300, 200, WS_POPUP | WS_VISIBLE);
    HWND child = make_child(owner, 0, 0, 10, 10, WS_VISIBLE);
    CProgressDlg progress;
    // The dialog is opened on a child, yet it is the top-level owner that gets disabled, and it
    // stays disabled while the range and position are set.
    ASSERT_TRUE(progress.open(CWnd::FromHandle(child)));
    EXPECT_FALSE(IsWindowEnabled(owner));
    run_until_idle();
    progress.set_range(0, 1000);
    progress.set_position(250);
    EXPECT_FALSE(IsWindowEnabled(owner));
    // 250 of the range 0 to 1000 shows as 25% in item 1004.
    EXPECT_EQ(progress.SendDlgItemMessage(1003, PBM_GETPOS), 250);
    EXPECT_EQ(progress.GetDlgItemText(1004), "25%");
    // Cancel raises the flag; the dialog stays.
    SendMessageA(progress.m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(item(progress, IDCANCEL)));
    EXPECT_TRUE(progress.check_cancel());
    EXPECT_TRUE(progress.is_open());
    EXPECT_FALSE(IsWindowEnabled(owner));
    // Only close re-enables the owner.
    progress.close();
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_FALSE(progress.is_open());
}

TEST_F(dialog_test, a_progress_dialog_whose_owner_was_disabled_leaves_it_disabled)
{
    HWND owner = make_top(0, 0, 300, 200, WS_POPUP | WS_VISIBLE);
    // The owner is disabled before open. The dialog's end, here the object leaving its scope,
    // leaves the owner disabled rather than enabling it.
    EnableWindow(owner, FALSE);
    {
        CProgressDlg progress;
        ASSERT_TRUE(progress.open(CWnd::FromHandle(owner)));
    }
    EXPECT_FALSE(IsWindowEnabled(owner));
}

TEST_F(dialog_test, items_by_id)
{
    CDialog dialog(144);
    ASSERT_TRUE(dialog.Create(144));
    HWND window = dialog.m_hWnd;
    struct row {
        const char* text;
        BOOL is_signed;
        UINT value;
        BOOL translated;
    };
    // Spaces around a signed number are allowed, and a minus sign is refused when unsigned.
    // 4294967295 is the largest unsigned value and one more overflows; 2147483648 is one past the
    // largest signed int. An empty text and a space between digits are refused. Each refusal gives
    // 0 and FALSE.
    for (row r : {row{"42", TRUE, 42, TRUE}, row{" -7 ", TRUE, static_cast<UINT>(-7), TRUE},
                  row{"-7", FALSE, 0, FALSE}, row{"4294967295", FALSE, 4294967295u, TRUE},
                  row{"4294967296", FALSE, 0, FALSE}, row{"2147483648", TRUE, 0, FALSE},
                  row{"", TRUE, 0, FALSE}, row{"3 4", TRUE, 0, FALSE}}) {
        SCOPED_TRACE(r.text);
        SetDlgItemTextA(window, 1026, r.text);
        // Set to 2, neither TRUE nor FALSE, so each row proves GetDlgItemInt wrote it.
        BOOL translated = 2;
        EXPECT_EQ(GetDlgItemInt(window, 1026, &translated, r.is_signed), r.value);
        EXPECT_EQ(translated, r.translated);
    }
    // static_cast<UINT>(-3) with signed set is written as "-3".
    SetDlgItemInt(window, 1027, static_cast<UINT>(-3), TRUE);
    EXPECT_EQ(dialog.GetDlgItemText(1027), "-3");
    // GetDefID packs the default button's id in the low word and DC_HASDEFID in the high word.
    EXPECT_EQ(LOWORD(dialog.GetDefID()), IDOK);
    EXPECT_EQ(HIWORD(dialog.GetDefID()), DC_HASDEFID);
}

namespace {

// Dialog 158 with its Default button and the From edit in the message map.
class mapped_dialog : public CDialog {
public:
    mapped_dialog() : CDialog(158) {}
    int defaults = 0;
    int changes = 0;

protected:
    void OnDefault() { ++defaults; }
    void OnFromChanged() { ++changes; }
    DECLARE_MESSAGE_MAP()
};

// Routes BN_CLICKED from 2036 to OnDefault and EN_CHANGE from 1037 to OnFromChanged; notices not
// listed go on to CDialog's map.
BEGIN_MESSAGE_MAP(mapped_dialog, CDialog)
ON_BN_CLICKED(2036, &mapped_dialog::OnDefault)
ON_EN_CHANGE(1037, &mapped_dialog::OnFromChanged)
END_MESSAGE_MAP()

// Dialog 161 reporting its trackbar's scrolls.
class scrolling_dialog : public CDialog {
public:
    scrolling_dialog() : CDialog(161) {}
    std::vector<std::pair<UINT, UINT>> scrolls;
    CWnd* source = nullptr;

protected:
    // Records each scroll code and position and keeps the sending control's CWnd, which the test
    // expects to wrap trackbar 1206.
    void OnHScroll(UINT code, UINT position, CWnd* scroll_bar) override
    {
        scrolls.emplace_back(code, position);
        source = scroll_bar;
    }
};

}  // namespace

TEST_F(dialog_test, control_notifications_reach_the_message_map)
{
    mapped_dialog dialog;
    ASSERT_TRUE(dialog.Create(158));
    // Both the click and Alt+D reach OnDefault, and typing '7' in edit 1037 gives exactly one
    // EN_CHANGE.
    inject_click(item(dialog, 2036), 3, 3);
    run_until_idle();
    EXPECT_EQ(dialog.defaults, 1);
    press('D', {VK_MENU});
    EXPECT_EQ(dialog.defaults, 2);
    SetFocus(item(dialog, 1037));
    press('7');
    EXPECT_EQ(dialog.changes, 1);
    EXPECT_EQ(dialog.GetDlgItemText(1037), "7");
}

TEST_F(dialog_test, trackbar_moves_reach_on_hscroll)
{
    scrolling_dialog dialog;
    ASSERT_TRUE(dialog.Create(161));
    SetFocus(item(dialog, 1206));
    // One Right key gives TB_LINEDOWN and then TB_ENDTRACK, the same pair a trackbar sends a plain
    // parent.
    press(VK_RIGHT);
    ASSERT_EQ(dialog.scrolls.size(), 2u);
    EXPECT_EQ(dialog.scrolls[0].first, TB_LINEDOWN);
    EXPECT_EQ(dialog.scrolls[1].first, TB_ENDTRACK);
    ASSERT_NE(dialog.source, nullptr);
    EXPECT_EQ(dialog.source->m_hWnd, item(dialog, 1206));
}

TEST_F(dialog_test, a_group_box_does_not_hide_the_controls_it_frames)
{
    CDialog dialog(160);
    ASSERT_TRUE(dialog.Create(160));
    run_until_idle();
    pixel_buffer pixels = window_pixels(dialog.m_hWnd);
    // Edit 1034 lies inside the "C&enter" group: the middle of its field is white.
    RECT edit = rect_in_parent(item(dialog, 1034));
    // The mask drops the pixel's top byte so that only the colour is compared.
    EXPECT_EQ(pixels.at((edit.left + edit.right) / 2, (edit.top + edit.bottom) / 2) & 0xFFFFFF, 0xFFFFFFu);
    // The group's mnemonic still goes to the first tab stop after it in the template.
    press('E', {VK_MENU});
    EXPECT_EQ(GetFocus(), item(dialog, 1034));
}
