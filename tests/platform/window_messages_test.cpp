// The idle step's cursor zones, and the host's commands and notices.

#include "window_fixture.h"

#include <thread>

#include "compat/cursors.h"
#include "compat/keyboard.h"
#include "compat/message_loop.h"
#include "compat/message_map.h"
#include "platform/keys.h"
#include "platform/platform_hooks.h"

namespace {

// Counting hovers lets the tests see when the idle step repeats the pointer's move.
class hover_counting_window : public recording_window {
public:
    using recording_window::recording_window;
    void pointer_moved(int32_t x, int32_t y) override
    {
        ++hovers;
        recording_window::pointer_moved(x, y);
    }
    int hovers = 0;
};

class window_messages : public platform_window_test {
protected:
    // The hooks that the tests install and the keys they hold are cleared before the base teardown
    // runs.
    void TearDown() override
    {
        command_dispatcher.install(nullptr);
        is_active_modelling_window.install(nullptr);
        reset_key_table();
        platform_window_test::TearDown();
    }
    // The keys given replace every key held before; they are not added to them.
    void hold(std::initializer_list<UINT> keys)
    {
        reset_key_table();
        for (UINT key : keys)
            set_key_down(key, true);
    }
};

// The pointer is placed inside first, so the idle step has a point to judge the zone from. The
// rows run in order, so each idle step moves from the zone of the row before. In these rows the
// hover is repeated when the new zone is the Shift zone or the normal one.
TEST_F(window_messages, the_idle_step_sets_the_zone_s_cursor_and_repeats_the_hover_for_shift)
{
    auto* window = make_window<hover_counting_window>(window_scrolls_y | window_zoom_zones, 100, 100, 200, 100);
    window->pointer_moved(30, 40);
    window->hovers = 0;
    struct row {
        std::initializer_list<UINT> keys;
        int32_t zone;
        int cursor;
        int hovers;
    };
    for (const row& r : {row{{VK_SHIFT}, zone_shift, 32512, 1}, row{{VK_SPACE}, zone_scroll, 104, 0},
                         row{{VK_SPACE, 'Z'}, zone_zoom_in, 116, 0}, row{{VK_SPACE, 'X'}, zone_zoom_out, 117, 0},
                         row{{}, zone_normal, 32512, 1}}) {
        SCOPED_TRACE(r.zone);
        hold(r.keys);
        window->hovers = 0;
        window->idle();
        EXPECT_EQ(window->cursor_zone, r.zone);
        EXPECT_EQ(cursor_id(GetCursor()), r.cursor);
        EXPECT_EQ(window->hovers, r.hovers);
        // The same zone again changes nothing.
        window->idle();
        EXPECT_EQ(window->hovers, r.hovers);
    }
}

TEST_F(window_messages, a_child_takes_its_zone_from_the_scrolling_window_above_it)
{
    // The parent scrolls but has no zoom-zone flag, so its child gets the scroll zone for Space
    // but not a zoom zone.
    recording_window* top = make_window(window_scrolls_y, 100, 100, 300, 200);
    auto* child = new recording_window(0, top);
    child->pointer_moved(5, 5);
    hold({VK_SPACE});
    child->idle();
    EXPECT_EQ(child->cursor_zone, zone_scroll);
    // Zoom zones need flag 0x40000 on the scrolling window.
    hold({VK_SPACE, 'Z'});
    child->idle();
    EXPECT_EQ(child->cursor_zone, zone_normal);
    // Not inside, or nothing scrolls: no change.
    recording_window* plain = make_window(0, 500, 100, 100, 100);
    plain->pointer_moved(5, 5);
    hold({VK_SPACE});
    plain->idle();
    EXPECT_EQ(plain->cursor_zone, zone_normal);
    child->pointer_left();
    hold({VK_SHIFT});
    child->idle();
    EXPECT_EQ(child->cursor_zone, zone_normal);
}

// The list is static so that the lambda, which captures nothing, can reach it. The executor gets
// each command id with the modifier bits, and ID_HELP never reaches it.
TEST_F(window_messages, menu_commands_go_to_the_executor_with_the_modifier_bits)
{
    static std::vector<std::pair<uint32_t, uint32_t>> commands;
    commands.clear();
    command_dispatcher.install([](uint32_t id, uint32_t bits) {
        commands.emplace_back(id, bits);
        return id != 99;
    });
    recording_window* window = make_window(0, 100, 100, 100, 100);
    hold({VK_CONTROL});
    SendMessageA(window->host_window(), WM_COMMAND, 40001, 0);
    SendMessageA(window->host_window(), WM_COMMAND, ID_HELP, 0);
    SendMessageA(window->host_window(), WM_COMMAND, 99, 0);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0], (std::pair<uint32_t, uint32_t>{40001, modifier_ctrl}));
    EXPECT_EQ(commands[1].first, 99u);
}

// A display change sent to any window returns 1. The tool window at (2500, 1500) is brought back
// to (10, 40) only when the active modelling window gets the notice.
TEST_F(window_messages, a_display_change_keeps_tool_windows_on_screen_only_through_the_active_modelling_window)
{
    static ktwindow_class* modelling = nullptr;
    is_active_modelling_window.install([](ktwindow_class* window) { return window == modelling; });
    recording_window* main = make_window(0, 100, 100, 300, 300);
    recording_window* other = make_window(0, 500, 100, 100, 100);
    recording_window* lost = make_window(window_tool, 2500, 1500, 100, 100);
    modelling = main;
    EXPECT_EQ(SendMessageA(other->host_window(), WM_DISPLAYCHANGE, 32, 0), 1);
    EXPECT_EQ(lost->content_to_screen(point{0, 0}), (point{2500, 1500}));
    EXPECT_EQ(SendMessageA(main->host_window(), WM_DISPLAYCHANGE, 32, 0), 1);
    EXPECT_EQ(lost->content_to_screen(point{0, 0}), (point{10, 40}));
    modelling = nullptr;
}

// Keys held on the test thread are seen by a reader on another thread, so the key table is not per
// thread.
TEST_F(window_messages, any_thread_reads_the_modifier_bits)
{
    hold({VK_SHIFT, 'Z'});
    uint32_t seen = 0;
    std::thread reader([&] { seen = modifier_bits(); });
    reader.join();
    EXPECT_EQ(seen, modifier_shift | modifier_z);
}

}  // namespace

namespace {

// The window records each clip box it is asked to draw, and draws nothing.
class clip_window : public recording_window {
public:
    using recording_window::recording_window;
    void draw(ktgraphic_context_class*, const rectangle& clip) override { clips.push_back(clip); }
    std::vector<rectangle> clips;
};

TEST_F(window_messages, an_invalidated_content_rectangle_paints_with_its_client_clip_box)
{
    auto* window = make_window<clip_window>(window_scrolls_y, 100, 100, 200, 100);
    window->set_content_size(200, 1000);
    window->scroll_to(0, 100, true, false);
    // Paints left over from the setup are run out before the list is cleared.
    run_until_idle();
    window->clips.clear();
    // With the origin at y 100, content rows 110 to 130 are client rows 10 to 30, so the clip box
    // is (10, 10, 50, 30).
    window->invalidate_rect(rectangle{10, 110, 50, 130});
    run_until_idle();
    ASSERT_EQ(window->clips.size(), 1u);
    EXPECT_EQ(window->clips[0], (rectangle{10, 10, 50, 30}));
}

}  // namespace
