// The tool-window layout that running instances share: only the instance the
// user works in shows its tool windows, and all show them alike.

#include "platform/process_info_class.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

#include "compat/window_placement.h"
#include "platform/platform_hooks.h"
#include "platform/tool_window_table.h"
#include "platform/window_class.h"
#include "window_fixture.h"

namespace {

// Gives each test a layout block of its own and clears the tool-window table afterwards.
class process_info_test : public platform_window_test {
protected:
    void SetUp() override
    {
        platform_window_test::SetUp();
        static int made = 0;
        // Test runs in parallel must not share a block.
        name = "zolve-layout-test-" + std::to_string(::getpid()) + "-" + std::to_string(++made);
    }
    void TearDown() override
    {
        // Empties every slot before the base teardown, so no entry outlives the window it points
        // at.
        for (window_class*& entry : tool_window_table)
            entry = nullptr;
        platform_window_test::TearDown();
    }

    window_class* tool_window(int32_t entry, int32_t x)
    {
        // Each tool window is 80 by 60 at y 50; only x varies, so the windows can be told apart by
        // position.
        window_class* window = make_window<window_class>(0x1, x, 50, 80, 60);
        tool_window_table[entry] = window;
        return window;
    }
    static RECT screen_rect(window_class* window)
    {
        RECT r{};
        GetWindowRect(window->host_window(), &r);
        return r;
    }

    std::string name;
};

TEST_F(process_info_test, the_instance_taken_over_from_hides_its_windows_and_gets_the_layout_back)
{
    window_class* colour = tool_window(colour_entry, 300);
    window_class* message = tool_window(message_entry, 500);
    // Both instances open the block by the same name: the first creates it and the second
    // attaches, as is_new shows.
    process_info_class first(name.c_str());
    first.process_id = 1001;
    process_info_class second(name.c_str());
    second.process_id = 1002;
    ASSERT_TRUE(first.is_new());
    ASSERT_FALSE(second.is_new());
    // Before any instance takes the layout over, the block names no owner.
    EXPECT_EQ(first.owner_process(), 0u);

    // The first activation of the first instance records its layout.
    first.take_over_layout();
    EXPECT_EQ(first.owner_process(), 1001u);
    for (int32_t i = 0; i < process_info_class::record_count; ++i) {
        SCOPED_TRACE(i);
        const bool recorded = i == colour_entry || i == message_entry;
        // Entries without a tool window read -1; the two registered ones record their own index
        // and show as visible.
        EXPECT_EQ(first.record_index(i), recorded ? i : -1);
        if (recorded) {
            EXPECT_EQ(first.record_visible(i), 1);
        }
    }

    // The user switches to the second instance: it applies the layout, never
    // activating a tool window, and the first hides its own at its next idle step.
    first.release_layout();
    second.take_over_layout();
    EXPECT_EQ(first.owner_process(), 1002u);
    WINDOWPLACEMENT stored;
    second.read_placement(colour_entry, stored);
    // 4 is SW_SHOWNOACTIVATE in the Windows headers, so applying the layout shows the window
    // without activating it.
    EXPECT_EQ(stored.showCmd, 4u);
    // The first instance finds it no longer owns the block and hides its tool windows, clearing
    // shown and layout_shown.
    first.check_layout_owner();
    EXPECT_FALSE(IsWindowVisible(colour->host_window()));
    EXPECT_FALSE(IsWindowVisible(message->host_window()));
    EXPECT_EQ(colour->shown, 0);
    EXPECT_EQ(first.layout_shown, 0);

    // The second instance moves a window; back in the first, it shows there.
    ShowWindow(colour->host_window(), SW_SHOWNOACTIVATE);
    colour->shown = 1;
    colour->move_client_to(120, 90);
    // Records the moved frame in the shared block as the second instance's layout.
    second.window_moved(colour->host_window());
    const RECT moved = screen_rect(colour);
    // Putting the window back and hiding it restores the first instance's own state, so only the
    // stored layout can bring the move back.
    colour->move_client_to(300, 50);
    ShowWindow(colour->host_window(), SW_HIDE);
    colour->shown = 0;
    second.release_layout();
    first.take_over_layout();
    EXPECT_EQ(first.owner_process(), 1001u);
    EXPECT_TRUE(IsWindowVisible(colour->host_window()));
    EXPECT_EQ(colour->shown, 1);
    const RECT now = screen_rect(colour);
    EXPECT_EQ(now.left, moved.left);
    EXPECT_EQ(now.top, moved.top);

    // The instance that owns the block keeps its windows.
    first.check_layout_owner();
    EXPECT_TRUE(IsWindowVisible(colour->host_window()));
}

TEST_F(process_info_test, records_outside_the_table_or_of_another_size_are_not_applied)
{
    window_class* surface = tool_window(surface_entry, 300);
    process_info_class owner(name.c_str());
    process_info_class other(name.c_str());
    owner.process_id = 1;
    other.process_id = 2;
    owner.take_over_layout();
    const RECT before = screen_rect(surface);

    WINDOWPLACEMENT placement;
    owner.read_placement(surface_entry, placement);
    placement.rcNormalPosition = RECT{0, 0, 10, 10};
    // 40 differs from sizeof(WINDOWPLACEMENT), which is 44, so this record is rejected for its
    // size although its index is valid.
    placement.length = 40;
    owner.write_record(surface_entry, surface_entry, 1, placement);
    placement.length = 44;
    // The next three records have the right size but indexes 18, 40 and 0x7FFFFFFF, which the test
    // expects apply_layout to skip.
    owner.write_record(3, 18, 1, placement);
    owner.write_record(6, 40, 1, placement);
    owner.write_record(7, 0x7FFFFFFF, 1, placement);

    other.apply_layout();
    const RECT after = screen_rect(surface);
    // The surface window keeps its frame: none of the 10-by-10 rectangles was applied.
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.right, before.right);
}

TEST_F(process_info_test, single_records_wait_for_the_block_and_follow_shows_and_hides)
{
    window_class* skin = tool_window(skin_entry, 300);
    process_info_class info(name.c_str());
    // Before sync_layout the block holds no valid records, so this hide writes nothing.
    info.window_hidden(skin->host_window());
    EXPECT_EQ(info.record_index(skin_entry), 0);  // not valid yet: untouched

    info.sync_layout();
    EXPECT_EQ(info.record_visible(skin_entry), 1);
    info.window_hidden(skin->host_window());
    EXPECT_EQ(info.record_visible(skin_entry), 0);
    info.window_shown(skin->host_window());
    EXPECT_EQ(info.record_visible(skin_entry), 1);
    // While a layout is being applied, shows and hides are not written back, so the record keeps
    // visible at 1.
    info.applying = 1;
    info.window_hidden(skin->host_window());
    EXPECT_EQ(info.record_visible(skin_entry), 1);
}

TEST_F(process_info_test, hosts_record_their_shows_hides_and_moves_through_the_seam)
{
    window_class* skin = tool_window(skin_entry, 300);
    process_info_class info(name.c_str());
    info.sync_layout();
    process_info_class::current = &info;
    // The hooks route the window's own hide, show and move calls into the current instance.
    install_window_hooks();

    skin->hide();
    EXPECT_EQ(info.record_visible(skin_entry), 0);
    skin->show();
    EXPECT_EQ(info.record_visible(skin_entry), 1);
    skin->move_client_to(140, 70);
    WINDOWPLACEMENT stored;
    info.read_placement(skin_entry, stored);
    RECT frame;
    GetWindowRect(skin->host_window(), &frame);
    EXPECT_EQ(stored.rcNormalPosition.left, frame.left);
    EXPECT_EQ(stored.rcNormalPosition.top, frame.top);

    // Clears the instance pointer and every installed hook, so later tests record nothing into
    // this stack-allocated info.
    process_info_class::current = nullptr;
    record_window_layout.install(nullptr);
    refresh_pass.install(nullptr);
    control_at_point.install(nullptr);
}

}  // namespace
