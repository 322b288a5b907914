/*
 * Checks ask_name, which opens a modal name dialog over a caller's name. Its edit starts with the
 * current name (empty when there is none) and has focus, and the mouse capture is off while the
 * dialog is open. OK replaces the name with the typed text and Cancel leaves it unchanged. Each
 * test queues a step with push_modal_step that looks at the open dialog and then answers it.
 * Whatever capture the caller held before the call is back once ask_name returns, and a dialog
 * whose initialisation throws still leaves no capture behind.
 */
#include "platform/ask_name.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "compat/automation.h"
#include "compat/def_window_proc.h"
#include "compat/input_focus.h"
#include "compat/window_classes.h"
#include "compat/window_styles.h"
#include "compat/window_tree.h"
#include "foundation/string_class.h"
#include "support/snapshot.h"
#include "support/name_dialog_answer.h"

namespace {

class ask_name_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears any modal steps still queued, so an earlier test's answers cannot reach this one.
        reset_automation();
        WNDCLASSA window_class;
        window_class.lpfnWndProc = DefWindowProcA;
        window_class.lpszClassName = "ask name owner";
        RegisterClassA(&window_class);
        // A visible popup window with the default procedure, used only as something that can hold
        // the mouse capture.
        owner = CreateWindowExA(0, "ask name owner", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                                nullptr, nullptr);
    }
    void TearDown() override { reset_automation(); }

    HWND owner = nullptr;
};

// What the dialog showed while it was open, then the answer.
struct seen_dialog {
    std::string edit_text;
    bool focus_on_edit = false;
    HWND capture = nullptr;
};

void push_looking_answer(seen_dialog& seen, bool ok, const char* typed)
{
    // seen is captured by reference, and the step runs inside ask_name, so seen has to outlive
    // that call. The step reads item 1023 as the edit, records its text, whether it has focus and
    // the capture, and then answers the dialog.
    push_modal_step([&seen, ok, typed](HWND dialog) {
        char text[256] = {};
        HWND edit = GetDlgItem(dialog, 1023);
        GetWindowTextA(edit, text, sizeof text);
        seen.edit_text = text;
        seen.focus_on_edit = GetFocus() == edit;
        seen.capture = GetCapture();
        answer_name_dialog(dialog, ok, typed);
        return -1;
    });
}

TEST_F(ask_name_test, ok_takes_the_edited_text_cancel_keeps_the_name_and_the_capture_comes_back)
{
    struct case_t {
        bool with_capture;
        bool ok;
        const char* expected;
    };
    for (case_t c : {case_t{true, true, "Brass"}, case_t{true, false, "Sphere 1"}, case_t{false, true, "Brass"},
                     case_t{false, false, "Sphere 1"}}) {
        SCOPED_TRACE(std::to_string(c.with_capture) + " " + std::to_string(c.ok));
        // Covers both cases: a caller that holds the capture and one that does not.
        if (c.with_capture)
            SetCapture(owner);
        else
            ReleaseCapture();
        string_class name("Sphere 1");
        seen_dialog seen;
        push_looking_answer(seen, c.ok, "Brass");
        EXPECT_EQ(ask_name(name), c.ok);
        EXPECT_STREQ(name.c_str(), c.expected);
        EXPECT_EQ(seen.edit_text, "Sphere 1");
        EXPECT_TRUE(seen.focus_on_edit);
        // No capture while the dialog is open, and the caller's own state afterwards, which is
        // owner or none.
        EXPECT_EQ(seen.capture, nullptr);
        EXPECT_EQ(GetCapture(), c.with_capture ? owner : nullptr);
    }
}

TEST_F(ask_name_test, no_name_shows_an_empty_edit)
{
    string_class name;
    seen_dialog seen;
    // Starts with "x", so an empty result shows that the dialog really wrote an empty edit text.
    seen.edit_text = "x";
    push_looking_answer(seen, true, "Key 3");
    EXPECT_TRUE(ask_name(name));
    EXPECT_EQ(seen.edit_text, "");
    EXPECT_STREQ(name.c_str(), "Key 3");
}

// A failing initialisation must not leave the caller's capture in place.
struct failing_name_dialog : name_dialog_class {
    // Throwing from the initialisation hook makes DoModal let the exception out. The capture set
    // just before must be gone all the same.
    BOOL init_hook() override { throw std::runtime_error("init"); }
};

TEST_F(ask_name_test, a_failing_initialisation_releases_the_capture)
{
    SetCapture(owner);
    failing_name_dialog dialog;
    EXPECT_THROW(dialog.DoModal(), std::runtime_error);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ask_name_test, looks)
{
    push_modal_step([](HWND dialog) {
        save_snapshot(dialog, "name_dialog");
        answer_name_dialog(dialog, false);
        return -1;
    });
    string_class name("Surface 2");
    EXPECT_FALSE(ask_name(name));
}

}  // namespace
