// What a modal box, chooser or dialog does with the keyboard and the mouse
// while it is up, whichever window opened it; and the selection of edits.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "compat/automation.h"
#include "compat/controls/control_paint.h"
#include "compat/controls/edit_control.h"
#include "compat/dialogs/CDialog.h"
#include "compat/dialogs/file_dialog.h"
#include "compat/input_focus.h"
#include "compat/input_router.h"
#include "compat/keyboard.h"
#include "compat/message_box.h"
#include "compat/message_box_sink.h"
#include "compat/window_attributes.h"
#include "compat/window_messages.h"
#include "window_test_support.h"

namespace {

// The program's own boxes (windows answered by the modal script), not the
// headless sink's.
class modal_input : public window_test {
protected:
    void SetUp() override
    {
        window_test::SetUp();
        previous_ = install_message_box_sink(nullptr);
        char pattern[] = "/tmp/zolve_modal_input_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        // A main window and a tool window it owns, apart, as the program has them.
        main_ = make_top(0, 0, 500, 400, WS_POPUP | WS_VISIBLE);
        tool_ = make_top(600, 0, 600, 600, WS_POPUP | WS_VISIBLE, class_name, main_);
    }
    void TearDown() override
    {
        install_message_box_sink(previous_);
        rmdir(folder_.c_str());
        window_test::TearDown();
    }

    enum class modal_kind { box, chooser, dialog };

    // Opens one, the tool window active (it opened it), and answers its result.
    int open(modal_kind kind)
    {
        SetActiveWindow(tool_);
        switch (kind) {
        case modal_kind::box: return AfxMessageBox("A plug-in module was not loaded.", MB_OKCANCEL);
        case modal_kind::chooser: {
            file_dialog_request request{false, "tga", folder_ + "/Untitled.tga", 0, "Targa (*.tga)|*.tga||"};
            std::string path;
            const bool chosen = run_file_dialog(request, path);
            chosen_ = path;
            return chosen ? IDOK : IDCANCEL;
        }
        case modal_kind::dialog: {
            CDialog dialog(157);
            return static_cast<int>(dialog.DoModal());
        }
        }
        return -1;
    }

    // What reached the windows behind: key presses, characters and clicks,
    // with their releases or without.
    size_t input_behind(bool releases = true) const
    {
        size_t count = 0;
        for (HWND window : {main_, tool_})
            for (UINT message : {WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_LBUTTONDOWN, WM_LBUTTONUP})
                if (releases || (message != WM_KEYUP && message != WM_LBUTTONUP))
                    count += messages(window, message).size();
        return count;
    }

    std::string folder_;
    std::string chosen_;
    HWND main_ = nullptr;
    HWND tool_ = nullptr;

private:
    message_box_sink* previous_ = nullptr;
};

}  // namespace

// The main window (or another tool window) is reached for while a box opened
// from a tool window is up: by a click on it, by the display giving it the
// keyboard (what the X side does on a focus change), or by the program
// focusing it. G goes to the box, then Enter presses its default button and
// Escape cancels; nothing reaches the windows behind it.
TEST_F(modal_input, a_modal_window_opened_from_a_tool_window_holds_the_keys_and_clicks)
{
    enum class reach { click, display, program };
    struct row {
        modal_kind kind;
        bool main_window;  // else the tool window
        reach how;
        UINT key;
        int result;
    };
    const row rows[] = {
        {modal_kind::box, true, reach::click, VK_RETURN, IDOK},
        {modal_kind::box, true, reach::display, VK_ESCAPE, IDCANCEL},
        {modal_kind::box, false, reach::program, VK_RETURN, IDOK},
        {modal_kind::chooser, true, reach::click, VK_ESCAPE, IDCANCEL},
        {modal_kind::chooser, true, reach::display, VK_RETURN, IDOK},
        {modal_kind::chooser, true, reach::program, VK_RETURN, IDOK},
        {modal_kind::dialog, true, reach::display, VK_RETURN, IDOK},
        {modal_kind::dialog, false, reach::program, VK_ESCAPE, IDCANCEL},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(r.kind) << ", main " << r.main_window
                                        << ", reach " << static_cast<int>(r.how) << ", key " << r.key);
        log().clear();
        chosen_.clear();
        const HWND behind = r.main_window ? main_ : tool_;
        bool behind_disabled = false;
        push_modal_step([&](HWND) {
            behind_disabled = !IsWindowEnabled(main_) && !IsWindowEnabled(tool_);
            switch (r.how) {
            case reach::click: inject_click(behind, 10, 10); break;
            case reach::display: SetActiveWindow(activation_target(behind)); break;
            case reach::program: SetFocus(behind); break;
            }
            run_until_idle();
            inject_key('G');
            run_until_idle();
            inject_key(r.key);
            run_until_idle();
            return -1;
        });
        EXPECT_EQ(open(r.kind), r.result);
        EXPECT_TRUE(behind_disabled);
        EXPECT_EQ(input_behind(), 0u);
        EXPECT_TRUE(IsWindowEnabled(main_));
        EXPECT_TRUE(IsWindowEnabled(tool_));
        // The chooser took the G as the name typed.
        if (r.kind == modal_kind::chooser && r.result == IDOK)
            EXPECT_EQ(chosen_, folder_ + "/g");
    }
    EXPECT_TRUE(modal_log().empty());
}

// A key routed to the main window just before a box came (typed as it
// appeared) is not the main window's once the box is up (its release is, so
// that nothing stays held); nor, with the box opened by nothing active, is a
// key the main window's focus would take.
TEST_F(modal_input, a_key_typed_as_a_box_appears_does_not_reach_the_window_behind)
{
    SetFocus(main_);
    inject_key('G');
    while (route_next_input()) {
    }
    SetActiveWindow(nullptr);
    push_modal_step([&](HWND) {
        run_until_idle();
        SetFocus(main_);
        inject_key('S');
        inject_key(VK_RETURN);
        run_until_idle();
        return -1;
    });
    EXPECT_EQ(AfxMessageBox("These plug-in modules were not loaded:", MB_OKCANCEL), IDOK);
    EXPECT_EQ(input_behind(false), 0u);
    EXPECT_EQ(messages(main_, WM_KEYUP).size(), 1u);
    EXPECT_TRUE(modal_log().empty());
}

// Loops within loops: the inner one disables the outer window and gives it back.
TEST_F(modal_input, a_box_over_a_dialog_disables_the_dialog_and_enables_it_again)
{
    bool dialog_disabled = false, dialog_enabled_after = false;
    push_modal_step([&](HWND dialog) {
        push_modal_step([&](HWND) {
            dialog_disabled = !IsWindowEnabled(dialog);
            return IDOK;
        });
        AfxMessageBox("Please enter a number.");
        dialog_enabled_after = IsWindowEnabled(dialog);
        return IDOK;
    });
    EXPECT_EQ(open(modal_kind::dialog), IDOK);
    EXPECT_TRUE(dialog_disabled);
    EXPECT_TRUE(dialog_enabled_after);
    EXPECT_TRUE(IsWindowEnabled(main_));
    EXPECT_TRUE(IsWindowEnabled(tool_));
}

// A double-click in an edit selects the word under the pointer (a number
// whole, with its sign and point); Tab into it selects all of its text.
TEST_F(modal_input, a_double_click_in_an_edit_selects_the_word_and_tab_selects_all)
{
    CDialog dialog(157);
    ASSERT_TRUE(dialog.Create(157));
    HWND edit = GetDlgItem(dialog.m_hWnd, 1066);
    ASSERT_NE(edit, nullptr);
    auto selection = [&] {
        DWORD start = 99, end = 99;
        SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return std::make_pair(start, end);
    };
    auto double_click_at_character = [&](int index) {
        const std::string text = [&] {
            char buffer[64] = {};
            GetWindowTextA(edit, buffer, sizeof buffer);
            return std::string(buffer);
        }();
        // Inside the character: the text starts 2 pixels in.
        const int x = 2 + control_text_width(edit, text.c_str(), index) + 2;
        RECT client;
        GetClientRect(edit, &client);
        inject_click(edit, x, client.bottom / 2);
        inject_click(edit, x, client.bottom / 2);
        run_until_idle();
    };
    struct row {
        const char* text;
        int at;
        DWORD start, end;
    };
    for (const row& r : {row{"300320", 2, 0, 6}, row{"-12.5", 4, 0, 5}, row{"1.5 20", 4, 4, 6},
                         row{"1.5 20", 0, 0, 3}}) {
        SCOPED_TRACE(std::string(r.text) + " at " + std::to_string(r.at));
        SetWindowTextA(edit, r.text);
        double_click_at_character(r.at);
        EXPECT_EQ(GetFocus(), edit);
        EXPECT_EQ(selection(), std::make_pair(r.start, r.end));
        // A single click places the caret without a selection.
        SetFocus(GetDlgItem(dialog.m_hWnd, IDOK));
        inject_click(edit, 2, 5);
        run_until_idle();
        EXPECT_EQ(selection(), std::make_pair(DWORD{0}, DWORD{0}));
        // Tab from the control before it selects all.
        SetFocus(GetDlgItem(dialog.m_hWnd, 1032));
        inject_key(VK_TAB);
        run_until_idle();
        EXPECT_EQ(GetFocus(), edit);
        EXPECT_EQ(selection(), std::make_pair(DWORD{0}, static_cast<DWORD>(std::string(r.text).size())));
    }
}
