/*
 * Drives the Targa exporter's options dialog with a scripted modal step. Once the dialog is shown,
 * the step reads the combo box of three entries and the check box, picks entry 2, clears the check
 * and clicks OK, after which current_targa_options() holds the choice. A second options call with
 * no step queued is cancelled: it throws abort_error and leaves the stored resolution at 2. The
 * fixture resets automation and the shared options before and after each test, so no queued step
 * or earlier choice carries into the next test.
 */
#include <gtest/gtest.h>

#include "compat/automation.h"
#include "compat/controls/button.h"
#include "compat/controls/combo_box.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/modal_loop.h"
#include "compat/window_tree.h"
#include "files/images/targa_exporter_class.h"
#include "files/images/targa_options.h"
#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "platform/offscreen_class.h"

namespace {

class targa_options_dialog : public testing::Test {
protected:
    void SetUp() override
    {
        reset_automation();
        current_targa_options() = {};
    }
    void TearDown() override
    {
        reset_automation();
        current_targa_options() = {};
    }
};

}  // namespace

TEST_F(targa_options_dialog, ok_keeps_the_choice_and_cancel_throws_abort)
{
    offscreen_class image(1, 1, 32);
    memory_stream_class stream;
    targa_exporter_class writer(image, stream);
    LRESULT shown_index = -1, shown_count = -1, shown_check = -1;
    push_modal_step([&](HWND window) {
        HWND list = GetDlgItem(window, 1135), check = GetDlgItem(window, 1136);
        shown_count = SendMessageA(list, CB_GETCOUNT, 0, 0);
        shown_index = SendMessageA(list, CB_GETCURSEL, 0, 0);
        shown_check = SendMessageA(check, BM_GETCHECK, 0, 0);
        // Index 2 is the last of the three entries counted above, and it is what later reads back
        // as resolution 2.
        SendMessageA(list, CB_SETCURSEL, 2, 0);
        SendMessageA(check, BM_SETCHECK, BST_UNCHECKED, 0);
        SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, IDOK)));
        return -1;
    });
    writer.options(nullptr);
    EXPECT_EQ(shown_count, 3);
    EXPECT_EQ(shown_index, 0);
    EXPECT_EQ(shown_check, BST_CHECKED);
    EXPECT_EQ(current_targa_options().resolution, 2);
    EXPECT_FALSE(current_targa_options().compression);

    // Unanswered, the scripted dialog cancels: nothing changes.
    EXPECT_THROW(writer.options(nullptr), abort_error);
    EXPECT_EQ(current_targa_options().resolution, 2);
}
