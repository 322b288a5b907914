/*
 * Tests ask_missing_file's prompt, which shows a file path and an object name and answers with the
 * button pressed. Each test queues a modal step that runs once the dialog is shown:
 * click_when_shown can copy the texts of controls 1202 and 1203 before clicking a button, and
 * press_when_shown injects a key. Buttons 1200, 1201, 3 and 4 answer 0 to 3, Enter answers 0, and
 * Escape throws abort_error.
 */
#include <gtest/gtest.h>

#include <string>

#include "compat/automation.h"
#include "compat/modal_loop.h"
#include "compat/controls/button.h"
#include "compat/keyboard.h"
#include "compat/message_loop.h"
#include "compat/window_attributes.h"
#include "compat/window_tree.h"
#include "files/filereference_dialog_class.h"
#include "foundation/errors.h"

namespace {

class missing_file_prompt : public testing::Test {
protected:
    void SetUp() override { reset_automation(); }
    void TearDown() override { reset_automation(); }
};

// Clicks the dialog's button once the dialog runs, noting the two texts.
void click_when_shown(int id, std::string* file_text = nullptr, std::string* object_text = nullptr)
{
    push_modal_step([=](HWND window) {
        char text[256];
        if (file_text) {
            GetWindowTextA(GetDlgItem(window, 1202), text, sizeof text);
            *file_text = text;
        }
        if (object_text) {
            GetWindowTextA(GetDlgItem(window, 1203), text, sizeof text);
            *object_text = text;
        }
        SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
        return -1;
    });
}

// Injects the key into the shown dialog and runs the message loop until idle, so the dialog has
// handled the key before the step returns.
void press_when_shown(UINT key)
{
    push_modal_step([=](HWND) {
        inject_key(key);
        run_until_idle();
        return -1;
    });
}

}  // namespace

TEST_F(missing_file_prompt, the_four_buttons_answer_0_to_3)
{
    std::string file_text, object_text;
    click_when_shown(1200, &file_text, &object_text);
    EXPECT_EQ(ask_missing_file("/movies/sea.avi", "Plane 2"), 0);
    EXPECT_EQ(file_text, "/movies/sea.avi");
    EXPECT_EQ(object_text, "Plane 2");
    // After 1200 gives 0, the ids 1201, 3 and 4 give 1, 2 and 3 in that order.
    const int ids[] = {1201, 3, 4};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(ids[i]);
        click_when_shown(ids[i]);
        EXPECT_EQ(ask_missing_file("", ""), i + 1);
    }
}

TEST_F(missing_file_prompt, enter_browses_and_escape_ends_quietly)
{
    press_when_shown(VK_RETURN);
    EXPECT_EQ(ask_missing_file("a.avi", "b"), 0);
    press_when_shown(VK_ESCAPE);
    EXPECT_THROW(ask_missing_file("a.avi", "b"), abort_error);
}
