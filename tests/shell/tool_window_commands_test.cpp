// The View menu's window commands: toggles of the tool windows and the
// control bar with their records, Show/Hide, and the state of their items.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command_hooks.h"
#include "compat/automation.h"
#include "platform/command_state_buffer.h"
#include "platform/hidden_tool_windows_scope.h"
#include "platform/message_class.h"
#include "platform/splash_window_class.h"
#include "platform/splash_window_class.h"
#include "platform/tool_window_table.h"
#include "platform/window_class.h"
#include "shell/command_state.h"
#include "scene/figure_class.h"
#include "shell/dispatch_command.h"
#include "shell/install_model_seams.h"
#include "support/script_capture.h"
#include "toolwindows/tool_window_commands.h"
#include "views/figure_window_class.h"

namespace {

using lines = std::vector<std::string>;

// Every test starts and ends with a reset automation state. TearDown drops any Show/Hide scope
// still active before deleting the registered tool windows, so no hidden or registered window
// reaches the next test.
struct tool_window_commands_test : ::testing::Test {
    void SetUp() override { reset_automation(); }
    void TearDown() override
    {
        drop_current_hidden_tool_windows();
        delete_tool_windows();
        reset_automation();
    }
    // A non-negative entry stores the window in tool_window_table at that index, a negative one
    // makes it the control bar. It is shown at once so its View item starts checked, and it is
    // left to delete_tool_windows to free.
    static window_class* make_tool_window(int32_t entry)
    {
        auto* window = new window_class(window_tool | window_hidden_with_tools, nullptr);
        window->show();
        if (entry >= 0)
            tool_window_table[entry] = window;
        else
            program_controlbar = window;
        return window;
    }
    // Returns a fresh buffer by value, so each check sees the state at the moment it is read.
    static command_state_buffer state_of(uint16_t id)
    {
        command_state_buffer state;
        command_state(id, &state);
        return state;
    }
};

TEST_F(tool_window_commands_test, a_view_item_hides_and_shows_its_window_and_records_it)
{
    struct view_case {
        uint16_t id;
        int32_t entry;  // -1: the control bar
        const char* record;
    };
    const view_case cases[] = {
        {32788, 0, "show_tool_box"},  {32790, 6, "show_camera"},  {32791, 7, "show_distant_light"},
        {32792, 1, "show_color"},     {32822, 2, "show_color_list"}, {32915, 11, "show_backdrop"},
        {33386, 17, "show_motion"},   {33475, -1, "show_control_bar"},
    };
    // Each case gets its own capture and window, and delete_tool_windows at the end of the loop
    // clears the entry before the next case registers another.
    for (const view_case& c : cases) {
        SCOPED_TRACE(c.id);
        script_capture script;
        window_class* window = make_tool_window(c.entry);
        EXPECT_TRUE(state_of(c.id).checked);
        EXPECT_TRUE(dispatch_command(c.id, 0));
        EXPECT_FALSE(window->is_visible());
        EXPECT_FALSE(state_of(c.id).checked);
        // Unchecked yet still enabled, so the same item can show the window again.
        EXPECT_TRUE(state_of(c.id).enabled);
        EXPECT_TRUE(dispatch_command(c.id, 0));
        EXPECT_TRUE(window->is_visible());
        // Both toggles write the same record name; only the value (0 on hide, 1 on show) tells
        // them apart.
        EXPECT_EQ(script.operations(), (lines{c.record, c.record}));
        ASSERT_EQ(script.records().size(), 2u);
        EXPECT_EQ(script.records()[0].value, 0.0);
        EXPECT_EQ(script.records()[1].value, 1.0);
        EXPECT_EQ(script.records()[1].mode, 2);
        delete_tool_windows();
    }
}

// A tool window that is neither in the table nor the control bar has no record name, so
// record_window_visibility answers false and toggling it writes no record.
TEST_F(tool_window_commands_test, a_window_of_no_kind_records_nothing)
{
    script_capture script;
    std::unique_ptr<window_class> stray(new window_class(window_tool, nullptr));
    EXPECT_FALSE(record_window_visibility(stray.get(), true));
    toggle_tool_window(stray.get());
    EXPECT_TRUE(script.records().empty());
}

TEST_F(tool_window_commands_test, show_hide_twice_brings_back_the_windows_the_first_hid)
{
    window_class* tool_box = make_tool_window(0);
    window_class* camera = make_tool_window(6);
    window_class* closed = make_tool_window(7);
    // Already hidden before Hide, so Hide does not put it away and the later Show leaves it
    // hidden.
    closed->hide();

    EXPECT_STREQ(state_of(32925).text, "&Hide\tCtrl+Shift+TAB");
    EXPECT_TRUE(state_of(32925).enabled);
    EXPECT_TRUE(dispatch_command(32925, 0));
    // The scope is set while the hiding lasts; the second dispatch of the same command clears it
    // and shows only what it hid.
    ASSERT_NE(current_hidden_tool_windows, nullptr);
    EXPECT_FALSE(tool_box->is_visible());
    EXPECT_FALSE(camera->is_visible());
    EXPECT_STREQ(state_of(32925).text, "S&how\tCtrl+Shift+TAB");
    EXPECT_TRUE(state_of(32925).enabled);  // nothing shows, but the hiding can end

    EXPECT_TRUE(dispatch_command(32925, 0));
    EXPECT_EQ(current_hidden_tool_windows, nullptr);
    EXPECT_TRUE(tool_box->is_visible());
    EXPECT_TRUE(camera->is_visible());
    EXPECT_FALSE(closed->is_visible());
}

TEST_F(tool_window_commands_test, showing_one_window_ends_the_hiding_without_the_others)
{
    window_class* tool_box = make_tool_window(0);
    window_class* camera = make_tool_window(6);
    dispatch_command(32925, 0);
    ASSERT_FALSE(camera->is_visible());
    EXPECT_TRUE(dispatch_command(32790, 0));  // View > Camera
    // Showing one window through its View item ends the scope, yet the tool box, hidden by that
    // scope, is not brought back.
    EXPECT_EQ(current_hidden_tool_windows, nullptr);
    EXPECT_TRUE(camera->is_visible());
    EXPECT_FALSE(tool_box->is_visible());
}

TEST_F(tool_window_commands_test, a_master_surface_entry_flags_the_surface_window)
{
    hook_calls hooks;
    // The hook notes the argument it gets, so the test sees the call in place of the real command.
    hooks.install(master_surface_command, +[](int32_t n) { hook_calls::note("master " + std::to_string(n)); });
    window_class* surface = make_tool_window(4);
    // Cleared first, so the 1 checked below can only come from the dispatch.
    surface->refresh_pending = 0;
    EXPECT_FALSE(dispatch_command(15000, 0));
    EXPECT_EQ(hook_calls::lines(), lines{"master 0"});
    EXPECT_EQ(surface->refresh_pending, 1);
}

TEST_F(tool_window_commands_test, about_replaces_a_timed_splash_with_one_that_stays)
{
    // The timed splash (display time 5000) is not kept here; a window list count of 1 afterwards
    // shows About removed it rather than adding a second window.
    new splash_window_class(5000);
    EXPECT_TRUE(dispatch_command(33365, 0));
    ASSERT_NE(current_splash_window, nullptr);
    EXPECT_EQ(current_splash_window->display_time, -1);
    EXPECT_EQ(window_list().count, 1);
    delete_splash_window();
}

TEST_F(tool_window_commands_test, about_shows_a_splash_that_stays_in_place_of_one_that_shows)
{
    EXPECT_TRUE(dispatch_command(33365, 0));
    ASSERT_NE(current_splash_window, nullptr);
    EXPECT_LE(current_splash_window->display_time, 0);
    EXPECT_TRUE(current_splash_window->is_visible());
    // A second About while that splash shows must not add another; the loop counts splash windows
    // by dynamic_cast over the window list.
    EXPECT_TRUE(dispatch_command(33365, 0));
    ASSERT_NE(current_splash_window, nullptr);
    int splashes = 0;
    for (ktwindow_class* window : window_list())
        splashes += dynamic_cast<splash_window_class*>(window) != nullptr;
    EXPECT_EQ(splashes, 1);
    delete_splash_window();
}

TEST_F(tool_window_commands_test, opengl_info_writes_the_modelling_window_s_format_to_the_message_window)
{
    install_model_seams();
    // The command writes into the message window at message_entry, so that window is created
    // first.
    create_message_window();
    auto* message = static_cast<message_class*>(tool_window_table[message_entry]);
    std::unique_ptr<window_class> view(new window_class(0, nullptr));
    std::unique_ptr<figure_class> figure(new figure_class);
    auto* modelling = new figure_window_class(figure.get(), view.get());
    // The figure takes the modelling window; view outlives both, as the window was made on it.
    figure->figure_window.owned_pointer_reset(modelling);
    // These settings give the expected lines: not_accelerated 1 reads "Accelerated : No",
    // copy_swap 1 "Backing Store : Yes", depth_bits 24 "Depth Size : 24".
    modelling->window->not_accelerated = 1;
    modelling->window->copy_swap = 1;
    modelling->window->depth_bits = 24;

    EXPECT_TRUE(dispatch_command(196, 0));
    string_class shown[message_class::line_count];
    message->copy_lines(shown);
    // Entry 0 is the open line; the three written lines come before it.
    EXPECT_STREQ(shown[3].c_str(), "Accelerated : No");
    EXPECT_STREQ(shown[2].c_str(), "Backing Store : Yes");
    EXPECT_STREQ(shown[1].c_str(), "Depth Size : 24");
    // Destroys the figure, and with it the modelling window, while view is still alive.
    figure.reset();
}

}  // namespace
