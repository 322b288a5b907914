#include <gtest/gtest.h>

#include <string>

#include "compat/automation.h"
#include "compat/controls/button.h"
#include "compat/controls/combo_box.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/modal_loop.h"
#include "compat/window_tree.h"
#include "foundation/string_table.h"
#include "render/shape_export_options.h"

namespace {

class shape_export : public testing::Test {
protected:
    void SetUp() override
    {
        load_string_table();
        reset_automation();
        current_shape_export_options() = {};
    }
    void TearDown() override
    {
        reset_automation();
        current_shape_export_options() = {};
    }
};

std::string list_text(HWND list, int index)
{
    char text[64] = {};
    SendMessageA(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
    return text;
}

}  // namespace

TEST_F(shape_export, the_dialog_opens_with_the_kept_options_and_ok_keeps_the_new_ones)
{
    current_shape_export_options().output = 1;
    LRESULT shown_index = -1, shown_check = -1;
    std::string first, second;
    push_modal_step([&](HWND window) {
        HWND list = GetDlgItem(window, 1126), check = GetDlgItem(window, 1244);
        first = list_text(list, 0);
        second = list_text(list, 1);
        shown_index = SendMessageA(list, CB_GETCURSEL, 0, 0);
        shown_check = SendMessageA(check, BM_GETCHECK, 0, 0);
        SendMessageA(list, CB_SETCURSEL, 0, 0);
        SendMessageA(check, BM_SETCHECK, BST_UNCHECKED, 0);
        SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(window, IDOK)));
        return -1;
    });
    EXPECT_TRUE(shape_export_options_dialog());
    EXPECT_EQ(first, "Selected Objects");
    EXPECT_EQ(second, "All Objects");
    EXPECT_EQ(shown_index, 1);
    EXPECT_EQ(shown_check, BST_CHECKED);
    EXPECT_EQ(current_shape_export_options().output, 0);
    EXPECT_FALSE(current_shape_export_options().surface_attributes);

    // Unanswered, the scripted dialog cancels: nothing changes.
    EXPECT_FALSE(shape_export_options_dialog());
    EXPECT_EQ(current_shape_export_options().output, 0);
    EXPECT_FALSE(current_shape_export_options().surface_attributes);
}
