// Message boxes with a display are windows on the screen, answered from the
// keyboard: Enter takes the first button, Escape Cancel (OK in a box of OK
// alone, nothing where there is no Cancel), Y and N the answers.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "compat/automation.h"
#include "compat/controls/button.h"
#include "compat/dialogs/message_box_window.h"
#include "compat/display.h"
#include "compat/input_focus.h"
#include "compat/keyboard.h"
#include "compat/message_box.h"
#include "compat/timers.h"
#include "compat/window_attributes.h"
#include "compat/window_tree.h"

namespace {

class x11_message_boxes : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(connect_display()) << "no X display";
        previous_ = install_message_box_sink(nullptr);
    }
    void TearDown() override
    {
        install_message_box_sink(previous_);
        reset_automation();
        disconnect_display();
    }

private:
    message_box_sink* previous_ = nullptr;
};

// What the box looked like, taken while it waited for its key.
std::string seen_text;
std::string png_path;
HWND seen_box = nullptr;

void look_at_the_box(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    seen_box = GetActiveWindow();
    char text[512] = {};
    GetWindowTextA(GetDlgItem(seen_box, message_box_text_id), text, sizeof text);
    seen_text = text;
    if (!png_path.empty())
        save_png(png_path.c_str(), window_pixels(seen_box, true));
    inject_key('N');
}

}  // namespace

TEST_F(x11_message_boxes, keys_answer_each_kind_of_box)
{
    struct row {
        UINT type;
        std::initializer_list<UINT> keys;
        int answer;
    } rows[] = {
        {MB_YESNOCANCEL | MB_ICONWARNING, {VK_RETURN}, IDYES},
        {MB_YESNOCANCEL | MB_ICONWARNING, {'N'}, IDNO},
        {MB_YESNOCANCEL | MB_ICONWARNING, {VK_ESCAPE}, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, {VK_ESCAPE, 'Y'}, IDYES},  // no Cancel: Escape does nothing
        {MB_OKCANCEL | MB_ICONWARNING, {VK_ESCAPE}, IDCANCEL},
        {MB_OK | MB_ICONERROR, {VK_ESCAPE}, IDOK},
        {MB_OK | MB_ICONINFORMATION, {VK_RETURN}, IDOK},
        {MB_OKCANCEL, {VK_TAB, VK_RETURN}, IDCANCEL},  // Tab goes to Cancel
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.answer);
        for (UINT key : r.keys)
            inject_key(key);
        EXPECT_EQ(AfxMessageBox("Question?", r.type), r.answer);
        EXPECT_TRUE(modal_log().empty());
    }
}

TEST_F(x11_message_boxes, the_save_question_shows_its_text_and_can_be_looked_at)
{
    const char* folder = std::getenv("ZOLVE_PNG_DIR");
    png_path = folder ? std::string(folder) + "/message_box_save_changes.png" : std::string();
    SetTimer(nullptr, 0, 300, look_at_the_box);
    const std::string text = "Save changes to /home/someone/models/a rather long folder name/scene.zlv?";
    EXPECT_EQ(AfxMessageBox(text.c_str(), MB_YESNOCANCEL | MB_ICONWARNING), IDNO);
    // Wrapped to the box, the text is all there.
    std::string joined = seen_text;
    for (char& c : joined)
        if (c == '\n')
            c = ' ';
    EXPECT_EQ(joined, text);
    EXPECT_FALSE(IsWindow(seen_box));
}
