// Hiding the floating tool windows while a scope lives.

#include "window_fixture.h"

#include "compat/input_focus.h"
#include "compat/window_placement.h"
#include "compat/window_tree.h"
#include "platform/hidden_tool_windows_scope.h"
#include "platform/tool_window_table.h"
#include "platform/window_class.h"

namespace {

// Clears the tool-box slot of the table around each test and drops any scope a test left current,
// so no test sees another's windows.
class hidden_tool_windows : public platform_window_test {
protected:
    void SetUp() override
    {
        platform_window_test::SetUp();
        tool_window_table[tool_box_entry] = nullptr;
    }
    void TearDown() override
    {
        drop_current_hidden_tool_windows();
        tool_window_table[tool_box_entry] = nullptr;
        platform_window_test::TearDown();
    }
    // Creates a window and registers it as the tool box the scope looks for.
    window_class* make_tool_box(uint32_t flags)
    {
        auto* tool_box = make_window<window_class>(flags, 10, 10, 50, 50);
        tool_window_table[tool_box_entry] = tool_box;
        return tool_box;
    }
};

TEST_F(hidden_tool_windows, only_shown_windows_with_the_flag_hide_and_come_back_in_their_order)
{
    uint32_t hidden_kind = window_tool | window_hidden_with_tools;
    window_class* the_tool_box = make_tool_box(hidden_kind);
    recording_window* a = make_window(hidden_kind, 100, 10, 50, 50);
    recording_window* b = make_window(hidden_kind, 200, 10, 50, 50);
    // plain lacks the hidden-with-tools flag and closed is already hidden, so neither is
    // remembered, leaving three windows.
    recording_window* plain = make_window(window_tool, 300, 10, 50, 50);
    recording_window* closed = make_window(hidden_kind, 400, 10, 50, 50);
    closed->hide();
    // a on top, then the tool box, then b.
    SetWindowPos(b->host_window(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetWindowPos(the_tool_box->host_window(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetWindowPos(a->host_window(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    {
        hidden_tool_windows_scope scope(true);
        ASSERT_EQ(scope.remembered.count, 3);
        // Bottom up.
        EXPECT_EQ(scope.remembered[0], b);
        EXPECT_EQ(scope.remembered[1], the_tool_box);
        EXPECT_EQ(scope.remembered[2], a);
        EXPECT_FALSE(a->is_visible());
        EXPECT_TRUE(plain->is_visible());
        EXPECT_FALSE(IsWindowVisible(b->host_window()));
    }
    // Ending the scope shows them again and activates a, the highest of those remembered; closed
    // stays hidden.
    EXPECT_TRUE(a->is_visible());
    EXPECT_TRUE(IsWindowVisible(b->host_window()));
    EXPECT_FALSE(closed->is_visible());
    EXPECT_EQ(GetActiveWindow(), a->host_window());
}

TEST_F(hidden_tool_windows, nothing_hides_without_active_or_without_the_tool_box)
{
    recording_window* a = make_window(window_tool | window_hidden_with_tools, 100, 10, 50, 50);
    {
        // With no tool box registered the scope hides nothing, though a carries the flag.
        hidden_tool_windows_scope scope(true);
        EXPECT_TRUE(scope.remembered.empty());
    }
    tool_window_table[tool_box_entry] = nullptr;
    make_tool_box(window_tool);
    // A registered tool box without the flag and a false argument likewise leave nothing
    // remembered.
    hidden_tool_windows_scope scope(false);
    EXPECT_TRUE(scope.remembered.empty());
    EXPECT_TRUE(a->is_visible());
}

TEST_F(hidden_tool_windows, dropping_the_current_one_leaves_its_windows_hidden_and_a_deleted_one_is_forgotten)
{
    uint32_t hidden_kind = window_tool | window_hidden_with_tools;
    window_class* the_tool_box = make_tool_box(hidden_kind);
    recording_window* a = make_window(hidden_kind, 100, 10, 50, 50);
    current_hidden_tool_windows = new hidden_tool_windows_scope(true);
    // The scope stored as current remembers two windows: the tool box and a.
    ASSERT_EQ(current_hidden_tool_windows->remembered.count, 2);
    delete a;
    // Deleting a remembered window takes it out of the scope's list.
    EXPECT_EQ(current_hidden_tool_windows->remembered.count, 1);
    // Dropping clears the current pointer without showing anything again, so the tool box stays
    // hidden.
    drop_current_hidden_tool_windows();
    EXPECT_EQ(current_hidden_tool_windows, nullptr);
    EXPECT_FALSE(the_tool_box->is_visible());

    current_hidden_tool_windows = new hidden_tool_windows_scope(true);
    // Ending the current scope clears the pointer too.
    end_current_hidden_tool_windows();
    EXPECT_EQ(current_hidden_tool_windows, nullptr);
}
}  // namespace
