// View > Show/Hide and the state of its item.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "compat/automation.h"
#include "platform/command_state_buffer.h"
#include "platform/hidden_tool_windows_scope.h"
#include "platform/ktwindow_class.h"
#include "platform/tool_window_table.h"
#include "platform/window_class.h"
#include "shell/command_state.h"
#include "shell/dispatch_command.h"

namespace {

window_class* the_tool_box = nullptr;

struct show_hide_test : ::testing::Test {
    void SetUp() override
    {
        reset_automation();
    }
    void TearDown() override
    {
        drop_current_hidden_tool_windows();
        tool_window_table[tool_box_entry] = nullptr;
        delete the_tool_box;
        the_tool_box = nullptr;
        reset_automation();
    }
    static std::string show_hide_text(bool* enabled = nullptr)
    {
        command_state_buffer state;
        command_state(32925, &state);
        if (enabled)
            *enabled = state.enabled;
        return state.text;
    }
};

TEST_F(show_hide_test, twice_brings_back_the_windows_the_first_hid)
{
    the_tool_box = new window_class(window_tool | window_hidden_with_tools, nullptr);
    tool_window_table[tool_box_entry] = the_tool_box;
    the_tool_box->show();
    std::unique_ptr<ktwindow_class> other(new ktwindow_class(window_tool | window_hidden_with_tools, nullptr));
    std::unique_ptr<ktwindow_class> closed(new ktwindow_class(window_tool | window_hidden_with_tools, nullptr));
    other->show();
    closed->hide();

    EXPECT_EQ(show_hide_text(), "&Hide\tCtrl+Shift+TAB");
    EXPECT_TRUE(dispatch_command(32925, 0));
    ASSERT_NE(current_hidden_tool_windows, nullptr);
    EXPECT_FALSE(the_tool_box->is_visible());
    EXPECT_FALSE(other->is_visible());
    bool enabled = false;
    EXPECT_EQ(show_hide_text(&enabled), "S&how\tCtrl+Shift+TAB");
    EXPECT_TRUE(enabled);  // nothing shows, but the hiding can end

    EXPECT_TRUE(dispatch_command(32925, 0));
    EXPECT_EQ(current_hidden_tool_windows, nullptr);
    EXPECT_TRUE(the_tool_box->is_visible());
    EXPECT_TRUE(other->is_visible());
    EXPECT_FALSE(closed->is_visible());
}

}  // namespace
