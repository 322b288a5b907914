/*
 * Drives each standard control with injected mouse and keyboard input and with direct messages,
 * then checks its text, selection, position or pixels and the notices its parent logged. The
 * controls_test fixture registers the control classes and creates one visible popup parent. Every
 * control is made as a child of that parent, so commands and scrolls can read the WM_COMMAND and
 * scroll messages logged for it and filter them by control id. Injected input is followed by
 * run_until_idle before results are read. The last test swaps in a parent that destroys itself on
 * the first notice, across nine control kinds and five actions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compat/clipboard/clipboard.h"
#include "compat/controls/button.h"
#include "compat/controls/combo_box.h"
#include "compat/controls/control_paint.h"
#include "compat/controls/dialog_codes.h"
#include "compat/controls/edit_control.h"
#include "compat/controls/list_box.h"
#include "compat/controls/progress_bar.h"
#include "compat/controls/standard_controls.h"
#include "compat/controls/trackbar.h"
#include "compat/controls/up_down.h"
#include "compat/gdi/gdi.h"
#include "compat/input_focus.h"
#include "compat/keyboard.h"
#include "compat/surface_paint.h"
#include "compat/window_attributes.h"
#include "window_test_support.h"

namespace {

class controls_test : public window_test {
protected:
    // Registration has to come before make_top and every make, since CreateWindowExA needs the
    // control classes in place. The 400 x 300 popup becomes the parent of every control made by
    // make.
    void SetUp() override
    {
        window_test::SetUp();
        register_standard_controls();
        parent = make_top(0, 0, 400, 300, WS_POPUP | WS_VISIBLE);
    }

    // Adds WS_CHILD | WS_VISIBLE to the given style and passes the id through the menu-handle
    // argument, which for a child window is its control id. That id comes back as LOWORD(wparam)
    // in the parent's WM_COMMAND, which is what commands filters on.
    HWND make(const char* window_class, DWORD style, int id, int x, int y, int width, int height,
              const char* text = "")
    {
        return CreateWindowExA(0, window_class, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height,
                               parent, reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
    }

    // The notification codes the parent got from the control, in order.
    std::vector<WORD> commands(int id)
    {
        std::vector<WORD> codes;
        // LOWORD of wparam is the sender's id and HIWORD the notification code, so commands from
        // other controls are dropped.
        for (const logged_message& entry : messages(parent, WM_COMMAND))
            if (LOWORD(entry.wparam) == id)
                codes.push_back(HIWORD(entry.wparam));
        return codes;
    }

    // Unlike commands, this does not filter by sender. It returns the LOWORD of wparam, the scroll
    // code, of every logged message of the given kind sent to the parent, in order.
    std::vector<WORD> scrolls(UINT message)
    {
        std::vector<WORD> codes;
        for (const logged_message& entry : messages(parent, message))
            codes.push_back(LOWORD(entry.wparam));
        return codes;
    }

    // Reads at most 255 characters plus the terminator; longer text comes back cut.
    static std::string text_of(HWND window)
    {
        char text[256];
        GetWindowTextA(window, text, sizeof text);
        return text;
    }

    // All characters are injected first and the queue is drained once, so the checks see the whole
    // string applied.
    static void type(const char* text)
    {
        for (const char* c = text; *c; ++c)
            inject_character(static_cast<UINT>(*c));
        run_until_idle();
    }

    // held lists keys held down around the key, as in press('C', {VK_CONTROL}).
    static void press(UINT key, std::initializer_list<UINT> held = {})
    {
        inject_key(key, held);
        run_until_idle();
    }

    HWND parent = nullptr;
};

}  // namespace

TEST_F(controls_test, a_checked_box_shows_a_tick_and_a_third_state_a_grey_one)
{
    // The 13-pixel box sits at the left, in the middle of the height.
    HWND box = make(button_class_name, BS_AUTO3STATE, 15, 0, 0, 80, 21, "Relative");
    // With the 21-pixel height, the box's top row is (21 - 13) / 2 = 4, so at(x, y) reads box
    // coordinates counted from that row.
    const LONG top = (21 - 13) / 2;
    struct row {
        UINT check;
        uint32_t mark;
    };
    // Each state is set by message and repainted before sampling. Unchecked leaves the mark points
    // in the field colour, checked draws them dark, and indeterminate draws them in the shadow
    // colour.
    for (const row& r : {row{BST_UNCHECKED, field_colour_pixel}, row{BST_CHECKED, dark_colour_pixel},
                         row{BST_INDETERMINATE, shadow_colour_pixel}}) {
        SCOPED_TRACE(r.check);
        SendMessageA(box, BM_SETCHECK, r.check, 0);
        run_until_idle();
        const pixel_buffer pixels = window_pixels(box);
        auto at = [&](int x, int y) { return pixels.at(x, top + y); };
        // The stroke's bottom, its left end and its top right end.
        EXPECT_EQ(at(5, 9), r.mark);
        EXPECT_EQ(at(3, 6), r.mark);
        EXPECT_EQ(at(9, 3), r.mark);
        // A tick, not a square: the top left and bottom right of its 7 x 7 stay white.
        for (POINT clear : {POINT{3, 3}, POINT{4, 4}, POINT{9, 9}, POINT{8, 8}, POINT{3, 9}})
            EXPECT_EQ(at(clear.x, clear.y), field_colour_pixel) << clear.x << ", " << clear.y;
    }
}

TEST_F(controls_test, buttons_click_check_and_notify)
{
    HWND push = make(button_class_name, BS_PUSHBUTTON, 10, 0, 0, 80, 20, "&Go");
    HWND check = make(button_class_name, BS_AUTOCHECKBOX, 11, 0, 30, 80, 20);
    // WS_GROUP on first starts a group holding first and second, and WS_GROUP on after starts
    // another, so an auto radio button unchecks only the buttons of its own group.
    HWND first = make(button_class_name, BS_AUTORADIOBUTTON | WS_GROUP, 12, 0, 60, 80, 20);
    HWND second = make(button_class_name, BS_AUTORADIOBUTTON, 13, 0, 90, 80, 20);
    HWND after = make(button_class_name, BS_AUTORADIOBUTTON | WS_GROUP, 14, 0, 120, 80, 20);

    inject_click(push, 5, 5);
    run_until_idle();
    EXPECT_EQ(commands(10), (std::vector<WORD>{BN_CLICKED}));
    // A press released outside is no click.
    inject_mouse_down(screen_point_of(push, 5, 5));
    inject_mouse_up(screen_point_of(push, 200, 5));
    run_until_idle();
    EXPECT_EQ(commands(10).size(), 1u);

    // The click and then Space toggle the auto check box twice, checked then unchecked, with one
    // command each, hence the count of 2.
    inject_click(check, 5, 5);
    run_until_idle();
    EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_CHECKED);
    SetFocus(check);
    press(VK_SPACE);
    EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(commands(11).size(), 2u);

    // after is checked first so that, once the clicks inside the first group are done, its state
    // shows whether they reached across WS_GROUP.
    SendMessageA(after, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(first, BM_CLICK, 0, 0);
    SendMessageA(second, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageA(first, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageA(second, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageA(after, BM_GETCHECK, 0, 0), BST_CHECKED);  // another group

    // A disabled button ignores BM_CLICK, so the count stays at the single click from the start.
    EnableWindow(push, FALSE);
    SendMessageA(push, BM_CLICK, 0, 0);
    EXPECT_EQ(commands(10).size(), 1u);
}

TEST_F(controls_test, an_edit_takes_typing_selection_and_the_clipboard_keys)
{
    HWND edit = make(edit_class_name, ES_AUTOHSCROLL, 20, 0, 0, 120, 20);
    SetFocus(edit);
    type("12.5");
    EXPECT_EQ(text_of(edit), "12.5");
    EXPECT_EQ(commands(20).back(), EN_CHANGE);

    // Home and two Shift+Right select the first two characters. End puts the caret after the last
    // one so the paste appends, and Backspace followed by Ctrl+Z shows undo restoring the deleted
    // character.
    press(VK_HOME);
    press(VK_RIGHT, {VK_SHIFT});
    press(VK_RIGHT, {VK_SHIFT});
    press('C', {VK_CONTROL});  // copies "12"
    press(VK_END);
    press('V', {VK_CONTROL});
    EXPECT_EQ(text_of(edit), "12.512");
    press(VK_BACK);
    EXPECT_EQ(text_of(edit), "12.51");
    press('Z', {VK_CONTROL});
    EXPECT_EQ(text_of(edit), "12.512");

    // EM_SETSEL with 0 and -1 selects everything. Ctrl+X empties the edit and puts the whole text
    // on the clipboard, replacing the "12" copied above.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    press('X', {VK_CONTROL});
    EXPECT_EQ(text_of(edit), "");
    // The clipboard is read through the plain API: the CF_TEXT block is locked to read its bytes
    // and unlocked before CloseClipboard.
    ASSERT_TRUE(OpenClipboard(nullptr));
    HGLOBAL block = GetClipboardData(CF_TEXT);
    ASSERT_NE(block, nullptr);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(block)), "12.512");
    GlobalUnlock(block);
    CloseClipboard();

    // A pasted line break ends a single-line paste; the limit cuts what is typed.
    SetWindowTextA(edit, "");
    SendMessageA(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("one\r\ntwo"));
    EXPECT_EQ(text_of(edit), "one");
    // With the limit at 4 and "one" already 3 characters, only 'x' fits. 'y' and 'z' are refused,
    // and the last notice is EN_MAXTEXT rather than EN_CHANGE.
    SendMessageA(edit, EM_LIMITTEXT, 4, 0);
    type("xyz");
    EXPECT_EQ(text_of(edit), "onex");
    EXPECT_EQ(commands(20).back(), EN_MAXTEXT);

    // A read-only edit drops typed characters, so the text stays "onex".
    SendMessageA(edit, EM_SETREADONLY, TRUE, 0);
    type("q");
    EXPECT_EQ(text_of(edit), "onex");
}

// Typed characters are code points; the text keeps UTF-8, and the caret,
// Backspace and the limit never split a character.
TEST_F(controls_test, an_edit_takes_characters_past_ascii_as_utf8)
{
    HWND edit = make(edit_class_name, ES_AUTOHSCROLL, 20, 0, 0, 160, 20);
    SetFocus(edit);
    for (UINT c : {UINT('G'), UINT('r'), 0xF6u, 0xDFu, UINT('e'), UINT(' '), 0x2013u, UINT(' '), 0x43Cu})
        inject_character(c);
    run_until_idle();
    EXPECT_EQ(text_of(edit), "Gr\xC3\xB6\xC3\x9F" "e \xE2\x80\x93 \xD0\xBC");
    press(VK_BACK);
    EXPECT_EQ(text_of(edit), "Gr\xC3\xB6\xC3\x9F" "e \xE2\x80\x93 ");
    // Home and two Right presses put the caret after "Gr". One Shift+Right then selects a single
    // character whose code point takes two bytes, and Delete removes both bytes.
    press(VK_HOME);
    press(VK_RIGHT);
    press(VK_RIGHT);
    press(VK_RIGHT, {VK_SHIFT});  // the whole "ö"
    press(VK_DELETE);
    EXPECT_EQ(text_of(edit), "Gr\xC3\x9F" "e \xE2\x80\x93 ");
    SetWindowTextA(edit, "");
    // The limit counts bytes. 'a' takes 1 and the dash, code point 0x2013, needs 3 in UTF-8, so 1
    // + 3 = 4 would pass the limit of 3 and the whole dash is refused.
    SendMessageA(edit, EM_LIMITTEXT, 3, 0);
    for (UINT c : {UINT('a'), 0x2013u})
        inject_character(c);
    run_until_idle();
    EXPECT_EQ(text_of(edit), "a") << "no half of the dash";
}

TEST_F(controls_test, a_multi_line_edit_keeps_lines)
{
    HWND edit = make(edit_class_name, ES_MULTILINE | ES_WANTRETURN, 21, 0, 0, 200, 100);
    SetFocus(edit);
    type("ab\rcde\rf");
    EXPECT_EQ(text_of(edit), "ab\r\ncde\r\nf");
    EXPECT_EQ(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageA(edit, EM_LINEINDEX, 1, 0), 4);
    EXPECT_EQ(SendMessageA(edit, EM_LINELENGTH, 5, 0), 3);
    EXPECT_EQ(SendMessageA(edit, EM_LINEFROMCHAR, 9, 0), 2);
    // Up from the end of "f" lands in column 1 of "cde"; Backspace over a line end joins the lines.
    press(VK_UP);
    type("X");
    EXPECT_EQ(text_of(edit), "ab\r\ncXde\r\nf");
    // Home goes to the start of "cXde", and Backspace there deletes the preceding "\r\n" pair as
    // one step.
    press(VK_HOME);
    press(VK_BACK);
    EXPECT_EQ(text_of(edit), "abcXde\r\nf");
    // EM_GETLINE reads the buffer size from the buffer's first word, so line[0] = 16 with the
    // zeroed line[1] gives 16. The result is the count of characters copied, 1 for "f", which
    // overwrites line[0].
    char line[16] = {};
    line[0] = sizeof line;
    EXPECT_EQ(SendMessageA(edit, EM_GETLINE, 1, reinterpret_cast<LPARAM>(line)), 1);
    EXPECT_EQ(line[0], 'f');
    // A multi-line edit with ES_WANTRETURN reports DLGC_WANTALLKEYS, so a dialog hands it Enter
    // instead of pressing the default button.
    EXPECT_EQ(SendMessageA(edit, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS,
              static_cast<LRESULT>(DLGC_WANTALLKEYS));
}

TEST_F(controls_test, a_drop_down_list_selects_by_message_key_and_click)
{
    // The window comes out combo_field_height tall, not the 120 passed in.
    HWND combo = make(combo_box_class_name, CBS_DROPDOWNLIST, 30, 10, 10, 100, 120);
    RECT rect;
    GetWindowRect(combo, &rect);
    EXPECT_EQ(rect.bottom - rect.top, combo_field_height);
    for (const char* item : {"1 x 1", "2 x 2", "3 x 3", "4 x 4"})
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 4);
    // No item is selected until one is set. Setting index 9 of 4 fails with CB_ERR and also clears
    // the earlier selection of 2, as the next check shows.
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(text_of(combo), "3 x 3");
    EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, 9, 0), CB_ERR);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_TRUE(commands(30).empty());  // changes by message are not notified

    SetFocus(combo);
    // Taking the focus sends CBN_SETFOCUS. From no selection, the first Down picks 0 and the
    // second picks 1, each with CBN_SELCHANGE.
    press(VK_DOWN);
    press(VK_DOWN);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(commands(30), (std::vector<WORD>{CBN_SETFOCUS, CBN_SELCHANGE, CBN_SELCHANGE}));
    // Typing '4' picks the first item starting with that character, "4 x 4" at index 3.
    type("4");
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 3);
    char text[16];
    // CB_GETLBTEXT returns the length without the terminator, 5 for "1 x 1".
    EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text)), 5);
    EXPECT_STREQ(text, "1 x 1");
    // A start of -1 searches from the top. "2 X 2" matches "2 x 2" at index 1, so the exact search
    // ignores case.
    EXPECT_EQ(
        SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("2 X 2")),
        1);

    // A click drops the list; a click on its first row picks it.
    inject_click(combo, 5, 5);
    run_until_idle();
    ASSERT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    RECT field;
    GetWindowRect(combo, &field);
    // The dropped list is a separate window below the field, so the point 5 pixels under the
    // field's bottom edge belongs to it and not to the combo.
    HWND list = WindowFromPoint(POINT{field.left + 5, field.bottom + 5});
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list, combo);
    inject_click(list, 5, 5);
    run_until_idle();
    EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(commands(30).back(), CBN_CLOSEUP);

    // Deleting item 0, which is the current selection, leaves no selection.
    SendMessageA(combo, CB_DELETESTRING, 0, 0);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
}

TEST_F(controls_test, a_list_box_sorts_and_notifies)
{
    // With LBS_SORT the items are stored as apple, fig, pear, so index 0 is "apple" and index 2,
    // which gets the item data 77, is "pear".
    HWND list = make(list_box_class_name, LBS_NOTIFY | LBS_SORT, 40, 0, 0, 100, 100);
    for (const char* item : {"pear", "apple", "fig"})
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    char text[16];
    SendMessageA(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "apple");
    SendMessageA(list, LB_SETITEMDATA, 2, 77);
    EXPECT_EQ(SendMessageA(list, LB_GETITEMDATA, 2, 0), 77);
    // The point 5 pixels down lies in row 0, so adding one row height lands in row 1. LBS_NOTIFY
    // makes the click send LBN_SELCHANGE, and the LB_SETITEMDATA above sent nothing.
    inject_click(list, 5, 2 + list_row_height + 3);
    run_until_idle();
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(commands(40), (std::vector<WORD>{LBN_SELCHANGE}));
    EXPECT_EQ(SendMessageA(list, LB_GETTEXT, 5, reinterpret_cast<LPARAM>(text)), LB_ERR);
}

TEST_F(controls_test, a_trackbar_moves_by_key_and_by_drag_and_reports_each_move)
{
    HWND track = make(trackbar_class_name, TBS_AUTOTICKS, 50, 0, 0, 116, 24);
    // A range of 0 to 100 with a tic every 10 gives 11 tics: 0, 10, ..., 100.
    SendMessageA(track, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
    SendMessageA(track, TBM_SETTICFREQ, 10, 0);
    EXPECT_EQ(SendMessageA(track, TBM_GETNUMTICS, 0, 0), 11);
    // TBM_SETPOS clamps to the range, so 140 becomes 100. Positions set by message are not
    // reported to the parent.
    SendMessageA(track, TBM_SETPOS, TRUE, 140);
    EXPECT_EQ(SendMessageA(track, TBM_GETPOS, 0, 0), 100);
    SendMessageA(track, TBM_SETPOS, TRUE, 40);
    EXPECT_TRUE(scrolls(WM_HSCROLL).empty());

    SetFocus(track);
    // From 40, Right adds 1 to reach 41 and Page Down adds 20 to reach 61; Home goes to the
    // minimum. Each key sends its own code followed by TB_ENDTRACK.
    press(VK_RIGHT);
    EXPECT_EQ(SendMessageA(track, TBM_GETPOS, 0, 0), 41);
    press(VK_NEXT);
    EXPECT_EQ(SendMessageA(track, TBM_GETPOS, 0, 0), 61);
    press(VK_HOME);
    EXPECT_EQ(SendMessageA(track, TBM_GETPOS, 0, 0), 0);
    EXPECT_EQ(scrolls(WM_HSCROLL),
              (std::vector<WORD>{TB_LINEDOWN, TB_ENDTRACK, TB_PAGEDOWN, TB_ENDTRACK, TB_TOP, TB_ENDTRACK}));
    // lparam of the scroll message is the trackbar's handle, which lets a parent tell several
    // scroll sources apart.
    EXPECT_EQ(reinterpret_cast<HWND>(messages(parent, WM_HSCROLL)[0].lparam), track);

    // The channel runs from 8 to 108 pixels: 1 pixel a position.
    log().clear();
    // The press at x = 8 is the channel's start and the move to x = 58 gives 58 - 8 = 50. The move
    // sends TB_THUMBTRACK with 50 in the high word, and the release sends TB_THUMBPOSITION then
    // TB_ENDTRACK.
    inject_mouse_down(screen_point_of(track, 8, 10));
    inject_mouse_move(screen_point_of(track, 58, 10));
    inject_mouse_up(screen_point_of(track, 58, 10));
    run_until_idle();
    EXPECT_EQ(SendMessageA(track, TBM_GETPOS, 0, 0), 50);
    std::vector<logged_message> moves = messages(parent, WM_HSCROLL);
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(LOWORD(moves[0].wparam), TB_THUMBTRACK);
    EXPECT_EQ(HIWORD(moves[0].wparam), 50);
    EXPECT_EQ(LOWORD(moves[1].wparam), TB_THUMBPOSITION);
    EXPECT_EQ(LOWORD(moves[2].wparam), TB_ENDTRACK);
}

TEST_F(controls_test, an_up_down_steps_its_buddy)
{
    HWND edit = make(edit_class_name, 0, 60, 10, 10, 60, 22);
    // UDS_AUTOBUDDY takes the edit made just before as the buddy. UDS_ALIGNRIGHT puts the 16-wide
    // spin on the edit's right side and narrows the edit from 60 to 60 - 16 + 2 = 46, so the two
    // overlap by 2 pixels.
    HWND spin = make(up_down_class_name, UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS, 61,
                     69, 10, 16, 22);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(spin, UDM_GETBUDDY, 0, 0)), edit);
    RECT edit_rect, spin_rect;
    GetWindowRect(edit, &edit_rect);
    GetWindowRect(spin, &spin_rect);
    EXPECT_EQ(edit_rect.right - edit_rect.left, 46);
    EXPECT_EQ(spin_rect.left, edit_rect.right - 2);

    // UDS_SETBUDDYINT writes each new position into the buddy as text, so UDM_SETPOS32 with 9
    // shows "9".
    SendMessageA(spin, UDM_SETRANGE32, 0, 10);
    SendMessageA(spin, UDM_SETPOS32, 0, 9);
    EXPECT_EQ(text_of(edit), "9");
    // y = 2 lies in the upper half of the 22-pixel control and y = 20 in the lower half. Stepping
    // up from 10 stays at 10, the top of 0..10.
    inject_click(spin, 5, 2);  // the upper arrow
    run_until_idle();
    EXPECT_EQ(text_of(edit), "10");
    inject_click(spin, 5, 2);  // stays at the end of the range
    run_until_idle();
    EXPECT_EQ(text_of(edit), "10");
    inject_click(spin, 5, 20);
    run_until_idle();
    EXPECT_EQ(text_of(edit), "9");
    // Three notices for three clicks: the click that could not move past the end is reported too.
    std::vector<logged_message> notices = messages(parent, WM_NOTIFY);
    ASSERT_EQ(notices.size(), 3u);

    // What the user typed in the buddy is where the next step starts; nonsense is an error.
    SetWindowTextA(edit, "4");
    // UDM_GETPOS reads the buddy's text. The low word is the value, 4, and a high word of 0 means
    // the text parsed; "x" gives a non-zero high word.
    EXPECT_EQ(LOWORD(SendMessageA(spin, UDM_GETPOS, 0, 0)), 4);
    EXPECT_EQ(HIWORD(SendMessageA(spin, UDM_GETPOS, 0, 0)), 0);
    SetWindowTextA(edit, "x");
    EXPECT_NE(HIWORD(SendMessageA(spin, UDM_GETPOS, 0, 0)), 0);
}

TEST_F(controls_test, a_progress_bar_keeps_its_position_in_range)
{
    HWND bar = make(progress_class_name, 0, 70, 0, 0, 100, 12);
    // PBM_SETRANGE returns the old range packed as MAKELPARAM(low, high), here 0..100. PBM_SETPOS
    // returns the previous position, 0 and then 250, and the 2000 is clamped to 1000.
    EXPECT_EQ(SendMessageA(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 1000)), MAKELPARAM(0, 100));
    EXPECT_EQ(SendMessageA(bar, PBM_SETPOS, 250, 0), 0);
    EXPECT_EQ(SendMessageA(bar, PBM_SETPOS, 2000, 0), 250);
    EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 1000);
    // PBM_GETRANGE with TRUE returns the low limit, with FALSE the high one.
    EXPECT_EQ(SendMessageA(bar, PBM_GETRANGE, TRUE, 0), 0);
    EXPECT_EQ(SendMessageA(bar, PBM_GETRANGE, FALSE, 0), 1000);
    // 990 + 20 = 1010 passes the 1000 end, and the position comes out at 10.
    SendMessageA(bar, PBM_SETPOS, 990, 0);
    SendMessageA(bar, PBM_SETSTEP, 20, 0);
    SendMessageA(bar, PBM_STEPIT, 0, 0);
    EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 10);  // past the end it starts over
}

TEST_F(controls_test, a_rich_edit_is_a_multi_line_edit_with_its_own_limit_and_font)
{
    HWND rich = make(rich_edit_class_name, ES_MULTILINE, 80, 0, 0, 100, 100);
    // EM_EXLIMITTEXT takes the limit in lparam. With 5, "ab" plus the stored "\r\n" plus "c" makes
    // 5 characters, so "def" is refused.
    SendMessageA(rich, EM_EXLIMITTEXT, 0, 5);
    SetFocus(rich);
    type("ab\rcdef");
    EXPECT_EQ(text_of(rich), "ab\r\nc");
    // A limit of 0 sets the default of 65536.
    SendMessageA(rich, EM_EXLIMITTEXT, 0, 0);
    EXPECT_EQ(SendMessageA(rich, EM_GETLIMITTEXT, 0, 0), 65536);

    // A new rich edit reports no font until one is set.
    EXPECT_EQ(SendMessageA(rich, WM_GETFONT, 0, 0), 0);
    HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    SendMessageA(rich, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(rich, WM_GETFONT, 0, 0)), font);
    // The window goes before the font, so the control never holds a deleted font handle.
    DestroyWindow(rich);
    DeleteObject(font);
}

namespace {

// A parent that closes (destroys itself and so the control) on the first notice it hears.
bool close_on_notice = false;

// WM_COMMAND, WM_HSCROLL, WM_VSCROLL and WM_NOTIFY count as notices. The flag is cleared before
// DestroyWindow, so any notice sent while the window goes down falls through to DefWindowProcA
// instead of destroying it again.
LRESULT closing_parent(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    bool notice = message == WM_COMMAND || message == WM_HSCROLL || message == WM_VSCROLL || message == WM_NOTIFY;
    if (close_on_notice && notice) {
        close_on_notice = false;
        DestroyWindow(window);
        return 0;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace

TEST_F(controls_test, a_control_whose_parent_closes_on_its_notice_stops_touching_its_state)
{
    // Dialogs end on a click, a selection or a scroll; the control's state goes with the
    // window while the control is still handling the input that caused the notice.
    WNDCLASSA closing{};
    // The parent class runs every message through closing_parent.
    closing.lpfnWndProc = closing_parent;
    closing.lpszClassName = "closing parent";
    RegisterClassA(&closing);
    struct control_kind {
        const char* window_class;
        DWORD style;
    };
    const control_kind kinds[] = {
        {button_class_name, BS_PUSHBUTTON},       {button_class_name, BS_AUTOCHECKBOX},
        {edit_class_name, ES_AUTOHSCROLL},        {edit_class_name, ES_MULTILINE | ES_WANTRETURN},
        {combo_box_class_name, CBS_DROPDOWNLIST}, {combo_box_class_name, CBS_DROPDOWN},
        {list_box_class_name, LBS_NOTIFY},        {trackbar_class_name, 0},
        {up_down_class_name, 0},
    };
    const char* action_names[] = {"click near the start", "click near the end", "down key", "character",
                                  "drag"};
    // 9 control kinds times 5 actions gives 45 runs, each with a fresh parent and control. The
    // test has no expectations, so it passes when every run completes.
    for (const control_kind& kind : kinds) {
        for (int action = 0; action < 5; ++action) {
            SCOPED_TRACE(std::string(kind.window_class) + ", " + action_names[action]);
            HWND closing_window = CreateWindowExA(0, "closing parent", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200,
                                                  nullptr, nullptr, nullptr, nullptr);
            HWND control = CreateWindowExA(0, kind.window_class, "abc", WS_CHILD | WS_VISIBLE | kind.style, 10, 10,
                                           150, 80, closing_window, reinterpret_cast<HMENU>(100), nullptr, nullptr);
            // Combo and list boxes get three items so the actions below have a selection to
            // change.
            UINT add = kind.window_class == combo_box_class_name ? CB_ADDSTRING : LB_ADDSTRING;
            if (kind.window_class == combo_box_class_name || kind.window_class == list_box_class_name)
                for (const char* item : {"one", "two", "three"})
                    SendMessageA(control, add, 0, reinterpret_cast<LPARAM>(item));
            run_until_idle();
            // The flag is armed only after the items are added and the queue is idle, so set-up
            // messages cannot close the parent.
            close_on_notice = true;
            switch (action) {
            case 0: inject_click(control, 5, 5); break;
            case 1: inject_click(control, 140, 40); break;
            case 2: SetFocus(control); inject_key(VK_DOWN); break;
            case 3: SetFocus(control); inject_character('x'); break;
            // The drag uses fixed screen points instead of points relative to the control.
            case 4:
                inject_mouse_down(POINT{40, 20});
                inject_mouse_move(POINT{120, 30});
                inject_mouse_up(POINT{120, 30});
                break;
            }
            run_until_idle();
            // An action that produced no notice leaves the parent alive, so the flag is disarmed
            // and the parent destroyed here before the next run.
            close_on_notice = false;
            if (IsWindow(closing_window))
                DestroyWindow(closing_window);
            run_until_idle();
        }
    }
}
