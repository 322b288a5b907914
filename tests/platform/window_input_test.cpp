// Presses, moves and keys from the platform reach the window's operations in
// content coordinates with the modifier bits; the double-click rule.

#include "window_fixture.h"

#include "compat/cursors.h"
#include "compat/input_focus.h"
#include "compat/keyboard.h"
#include "compat/manual_clock.h"
#include "foundation/preference_values.h"
#include "platform/keys.h"
#include "platform/mouse_tracker_class.h"
#include "platform/platform_hooks.h"

namespace {

using window_input = platform_window_test;

// The window's client area is 100 pixels tall over 1000 of content, scrolled to y 40, so the press
// at client (30, 20) must arrive at content (30, 60). It must also carry the Shift and Control
// bits held for it.
TEST_F(window_input, a_press_arrives_in_content_coordinates_with_the_modifier_bits)
{
    recording_window* window = make_window(window_scroll_bar_y | window_scrolls_y, 100, 100, 200, 100);
    window->set_content_size(200, 1000);
    window->scroll_to(0, 40, true, false);
    inject_click(window->host_window(), 30, 20, 0, {VK_SHIFT, VK_CONTROL});
    // The second press, with button 1, holds no keys, so its modifier bits must come out 0.
    inject_click(window->host_window(), 31, 21, 1);
    run_until_idle();
    ASSERT_EQ(window->presses.size(), 2u);
    EXPECT_EQ(window->presses[0].button, 0);
    EXPECT_EQ(window->presses[0].x, 30);
    EXPECT_EQ(window->presses[0].y, 60);
    EXPECT_EQ(window->presses[0].modifiers, modifier_shift | modifier_ctrl);
    EXPECT_EQ(window->presses[1].button, 1);
    EXPECT_EQ(window->presses[1].modifiers, 0u);
}

// Each key has its own bit: Z 1, X 2, Control 4, Shift 8 and Space 16. All five together make 31,
// and a key outside the table, such as 'A', adds nothing.
TEST_F(window_input, modifier_bits_follow_the_key_table)
{
    struct row {
        std::vector<UINT> keys;
        uint32_t bits;
    };
    for (const row& r : {row{{}, 0}, row{{'Z'}, 1}, row{{'X'}, 2}, row{{VK_CONTROL}, 4}, row{{VK_SHIFT}, 8},
                         row{{VK_SPACE}, 16}, row{{'Z', 'X', VK_CONTROL, VK_SHIFT, VK_SPACE}, 31}, row{{'A'}, 0}}) {
        SCOPED_TRACE(r.bits);
        // The key table is cleared before each row so that keys set down for the row before do not
        // carry over.
        reset_key_table();
        for (UINT key : r.keys)
            set_key_down(key, true);
        EXPECT_EQ(modifier_bits(), r.bits);
    }
    // Clearing the table again leaves every key up for the tests that follow.
    reset_key_table();
}

// A second press 100 ms after the first counts as a double click at 8 pixels off on both axes, in
// either direction. It does not count at 9 pixels off on either axis, with Shift held where the
// first press held nothing, or with another button.
TEST_F(window_input, a_second_press_is_a_double_click_within_eight_pixels_with_the_same_keys)
{
    install_manual_clock();
    struct row {
        int dx, dy;
        int button;
        std::vector<UINT> keys;
        bool want;
    };
    for (const row& r : {row{8, 8, 0, {}, true}, row{-8, -8, 0, {}, true}, row{9, 0, 0, {}, false},
                         row{0, -9, 0, {}, false}, row{0, 0, 0, {VK_SHIFT}, false}, row{0, 0, 1, {}, false}}) {
        SCOPED_TRACE(testing::Message() << r.dx << "," << r.dy << " button " << r.button);
        recording_window* window = make_window(0, 100, 100, 200, 200);
        inject_click(window->host_window(), 50, 50);
        advance_manual_clock(100);
        // A braced list can't be built from the vector at run time, so the call is chosen by
        // branch. Each row holds at most one key, and only the first key is passed.
        std::initializer_list<UINT> none{};
        if (r.keys.empty())
            inject_click(window->host_window(), 50 + r.dx, 50 + r.dy, r.button, none);
        else
            inject_click(window->host_window(), 50 + r.dx, 50 + r.dy, r.button, {r.keys[0]});
        run_until_idle();
        ASSERT_EQ(window->presses.size(), 2u);
        EXPECT_FALSE(window->presses[0].double_click);
        EXPECT_EQ(window->presses[1].double_click, r.want);
        // The clock moves far on before the window is deleted, so the next row's first press is
        // not taken as the second of a pair with this row's last press.
        advance_manual_clock(10000);
        delete window;
    }
    uninstall_manual_clock();
}

TEST_F(window_input, a_press_after_the_double_click_time_or_in_another_window_is_single)
{
    install_manual_clock();
    recording_window* first = make_window(0, 100, 100, 100, 100);
    recording_window* second = make_window(0, 300, 100, 100, 100);
    inject_click(first->host_window(), 10, 10);
    // The gap here is exactly the double-click time, and the press must still be single, so a gap
    // equal to the limit does not count.
    advance_manual_clock(GetDoubleClickTime());
    inject_click(first->host_window(), 10, 10);
    advance_manual_clock(10);
    // This press comes only 10 ms after the last one, but it is in another window, so it is
    // single.
    inject_click(second->host_window(), 10, 10);
    run_until_idle();
    ASSERT_EQ(first->presses.size(), 2u);
    EXPECT_FALSE(first->presses[1].double_click);
    ASSERT_EQ(second->presses.size(), 1u);
    EXPECT_FALSE(second->presses[0].double_click);
    uninstall_manual_clock();
}

// The counts are static because the tracker is deleted by the holder when it ends, and static
// counts outlive it. They also outlive each test, so every test resets the ones it checks.
class counting_tracker : public mouse_tracker_class {
public:
    using mouse_tracker_class::mouse_tracker_class;
    ~counting_tracker() override { ++deleted; }
    void moved(int32_t x, int32_t y) override { moves.push_back(point{x, y}); }
    void finished() override { ++finishes; }

    static inline int deleted = 0;
    static inline int finishes = 0;
    static inline std::vector<point> moves;
};

// With sticky_mouse set and a sticky tracker active, a press only ends the tracker. The tracker is
// finished once, the holder is emptied, and the window records no press.
TEST_F(window_input, a_press_while_a_tracker_is_active_only_finishes_it)
{
    recording_window* window = make_window(0, 100, 100, 200, 200);
    counting_tracker::finishes = 0;
    preference_values.sticky_mouse = 1;
    active_tracker_holder::set(new counting_tracker(window, point{5, 5}, 0, tracker_sticky));
    inject_mouse_down(screen_point_of(window->host_window(), 20, 20));
    run_until_idle();
    EXPECT_EQ(counting_tracker::finishes, 1);
    EXPECT_EQ(active_tracker_holder::get(), nullptr);
    EXPECT_TRUE(window->presses.empty());
    // The matching release is sent so that the button is not left down after the test.
    inject_mouse_up(screen_point_of(window->host_window(), 20, 20));
    run_until_idle();
}

// The window is scrolled to y 100, and the tracker starts at content (10, 110), under the press at
// client (10, 10). That press also gives the window the mouse capture.
TEST_F(window_input, moves_while_a_tracker_is_active_go_to_it_in_content_coordinates)
{
    recording_window* window = make_window(window_scroll_bar_y | window_scrolls_y, 100, 100, 200, 100);
    window->set_content_size(200, 1000);
    window->scroll_to(0, 100, true, false);
    counting_tracker::moves.clear();
    counting_tracker::finishes = 0;
    inject_mouse_down(screen_point_of(window->host_window(), 10, 10));
    run_until_idle();
    active_tracker_holder::set(new counting_tracker(window, point{10, 110}, 0, tracker_plain));
    EXPECT_EQ(GetCapture(), window->host_window());
    // Outside the window: the capture brings it all the same.
    inject_mouse_move(screen_point_of(window->host_window(), 10, 10));
    // Only this move changes the pointer's place, so it is the one move recorded. Client (250,
    // -30) plus the origin of 100 is content (250, 70).
    inject_mouse_move(screen_point_of(window->host_window(), 250, -30));
    // The release finishes the tracker and frees the capture.
    inject_mouse_up(screen_point_of(window->host_window(), 250, -30));
    run_until_idle();
    ASSERT_EQ(counting_tracker::moves.size(), 1u);
    EXPECT_EQ(counting_tracker::moves[0], (point{250, 70}));
    EXPECT_EQ(counting_tracker::finishes, 1);
    EXPECT_EQ(GetCapture(), nullptr);
}

// The window is 100 pixels tall and its content 1000. Dragging the content up 40 pixels, from y 80
// to y 40, moves the origin down 40. A later drag down 85 pixels from origin 40 would give -45,
// which is held at 0.
TEST_F(window_input, space_over_a_scrolling_window_sets_the_scroll_zone_and_a_press_drags_the_content)
{
    recording_window* window =
        make_window(window_tool | window_scroll_bar_y | window_scrolls_y, 100, 100, 200, 100);
    window->set_content_size(200, 1000);
    inject_mouse_move(screen_point_of(window->host_window(), 50, 80));
    run_until_idle();
    inject_key_down(VK_SPACE);
    run_until_idle();
    // The log is cleared so that only the cursor set by the idle step is checked, which is cursor
    // 104.
    clear_cursor_change_log();
    window->idle();
    EXPECT_EQ(window->cursor_zone, zone_scroll);
    ASSERT_FALSE(cursor_change_log().empty());
    EXPECT_EQ(cursor_change_log().back(), 104);
    // Moving on keeps the zone's cursor.
    inject_mouse_move(screen_point_of(window->host_window(), 52, 80));
    run_until_idle();
    EXPECT_EQ(cursor_id(GetCursor()), 104);

    inject_mouse_down(screen_point_of(window->host_window(), 50, 80));
    inject_mouse_move(screen_point_of(window->host_window(), 50, 60));
    inject_mouse_move(screen_point_of(window->host_window(), 50, 40));
    inject_mouse_up(screen_point_of(window->host_window(), 50, 40));
    run_until_idle();
    EXPECT_EQ(window->scroll_y, 40);
    // The drag ran on a tracker, and the release ended it.
    EXPECT_EQ(active_tracker_holder::get(), nullptr);
    // Dragging down past the top keeps the origin at 0.
    inject_mouse_down(screen_point_of(window->host_window(), 50, 10));
    inject_mouse_move(screen_point_of(window->host_window(), 50, 95));
    inject_mouse_up(screen_point_of(window->host_window(), 50, 95));
    run_until_idle();
    EXPECT_EQ(window->scroll_y, 0);
    inject_key_up(VK_SPACE);
    run_until_idle();
    window->idle();
    EXPECT_EQ(window->cursor_zone, zone_normal);
}

// The rows give zone numbers for a window that scrolls and has zoom zones, and for a plain window.
// Space alone gives 2. Shift gives 1 on both windows, and it still gives 1 when Space is held too.
// Space with X gives 7, and Space with Z or Control gives 6. Space with Z and X gives 0. The plain
// window gives 0 for every row without Shift.
TEST_F(window_input, zones_follow_the_keys_held)
{
    recording_window* scrolling = make_window(window_scrolls_y | window_zoom_zones, 100, 100, 200, 100);
    recording_window* plain = make_window(0, 400, 100, 200, 100);
    struct row {
        uint32_t bits;
        int32_t scrolling_zone, plain_zone;
    };
    for (row r : {row{0, 0, 0}, row{16, 2, 0}, row{8, 1, 1}, row{16 | 2, 7, 0}, row{16 | 1, 6, 0},
                  row{16 | 4, 6, 0}, row{16 | 8, 1, 1}, row{16 | 1 | 2, 0, 0}}) {
        SCOPED_TRACE(r.bits);
        EXPECT_EQ(scrolling->compute_cursor_zone(r.bits), r.scrolling_zone);
        EXPECT_EQ(plain->compute_cursor_zone(r.bits), r.plain_zone);
    }
}

}  // namespace
