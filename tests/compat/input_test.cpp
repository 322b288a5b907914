/*
 * Tests how injected mouse, key and wheel events become window messages. The checks cover the
 * target window, client coordinates, key bits in wParam and lParam, capture, activation and focus,
 * disabled windows, double clicks, cursor changes, caption drags, and the order of waiting paints
 * against input. Each test uses the input fixture to make windows, run the queue with
 * run_until_idle and read the message log through messages(). Most clear the log once the setup
 * windows have settled, so only injected events are counted. Tests that install a manual clock
 * make timing depend only on advance_manual_clock.
 */
#include "window_test_support.h"

#include <thread>

#include "compat/cursors.h"
#include "compat/input_focus.h"
#include "compat/keyboard.h"
#include "compat/manual_clock.h"
#include "compat/window_attributes.h"
#include "compat/window_classes.h"

using input = window_test;

TEST_F(input, a_press_move_and_release_reach_the_child_in_client_coordinates)
{
    HWND top = make_top(100, 100, 300, 300);
    HWND child = make_child(top, 50, 40, 100, 100);
    run_until_idle();
    log().clear();

    // The child's client origin is at 150,140 on screen: the top at 100,100 plus the child's
    // 50,40. So 160,150 becomes 10,10 and 170,155 becomes 20,15. The release carries a wParam of 0
    // because no button is still down.
    inject_mouse_down(POINT{160, 150});
    inject_mouse_move(POINT{170, 155});
    inject_mouse_up(POINT{170, 155});
    run_until_idle();

    ASSERT_EQ(messages(child, WM_LBUTTONDOWN).size(), 1u);
    logged_message down = messages(child, WM_LBUTTONDOWN)[0];
    EXPECT_EQ(down.lparam, point_lparam(10, 10));
    EXPECT_EQ(down.wparam, MK_LBUTTON);
    logged_message move = messages(child, WM_MOUSEMOVE).back();
    EXPECT_EQ(move.lparam, point_lparam(20, 15));
    EXPECT_EQ(move.wparam, MK_LBUTTON);
    ASSERT_EQ(messages(child, WM_LBUTTONUP).size(), 1u);
    EXPECT_EQ(messages(child, WM_LBUTTONUP)[0].wparam, 0u);
    EXPECT_TRUE(messages(top, WM_LBUTTONDOWN).empty());
}

TEST_F(input, a_captured_move_outside_still_goes_to_the_capturing_window)
{
    HWND top = make_top(0, 0, 300, 300);
    HWND child = make_child(top, 50, 50, 100, 100);
    HWND other = make_top(400, 0, 100, 100);
    run_until_idle();
    SetCapture(child);
    log().clear();
    inject_mouse_move(POINT{450, 20});
    run_until_idle();
    ASSERT_EQ(messages(child, WM_MOUSEMOVE).size(), 1u);
    // Captured coordinates may fall outside the window and go negative: the child's origin is at
    // 50,50, so 450,20 becomes 400,-30.
    EXPECT_EQ(messages(child, WM_MOUSEMOVE)[0].lparam, point_lparam(400, -30));
    EXPECT_TRUE(messages(other, WM_MOUSEMOVE).empty());

    ReleaseCapture();
    // WM_CAPTURECHANGED is checked before the queue runs, so it arrives during ReleaseCapture
    // itself. After that, moves go to the window under the pointer.
    ASSERT_EQ(messages(child, WM_CAPTURECHANGED).size(), 1u);
    inject_mouse_move(POINT{451, 20});
    run_until_idle();
    EXPECT_EQ(messages(other, WM_MOUSEMOVE).size(), 1u);
}

TEST_F(input, the_key_table_follows_injected_keys_for_every_thread)
{
    auto z_down_elsewhere = [] {
        bool down = false;
        // Reading the key on another thread shows that the key table is shared rather than held
        // per thread.
        std::thread reader([&] { down = GetKeyState('Z') < 0; });
        reader.join();
        return down;
    };
    HWND window = make_top(0, 0, 10, 10);
    SetFocus(window);
    inject_key_down('Z');
    run_until_idle();
    EXPECT_LT(GetKeyState('Z'), 0);
    EXPECT_TRUE(z_down_elsewhere());
    // The low bit reports a press since the previous query, so a second query right after returns
    // 0.
    EXPECT_EQ(GetAsyncKeyState('Z') & 1, 1);  // pressed since the last query
    EXPECT_EQ(GetAsyncKeyState('Z') & 1, 0);
    inject_key_up('Z');
    run_until_idle();
    EXPECT_GE(GetKeyState('Z'), 0);
    EXPECT_FALSE(z_down_elsewhere());

    // Without any window the table still follows.
    DestroyWindow(window);
    inject_key_down(VK_CONTROL);
    run_until_idle();
    EXPECT_LT(GetAsyncKeyState(VK_CONTROL), 0);
    inject_key_up(VK_CONTROL);
}

TEST_F(input, handlers_see_the_keys_as_they_were_at_their_message)
{
    HWND window = make_top(0, 0, 100, 100);
    run_until_idle();
    log().clear();
    // All events are queued before anything is dispatched, so Shift is already up when the first
    // press is handled, yet that press still carries MK_SHIFT from the time it was queued.
    inject_key_down(VK_SHIFT);
    inject_mouse_down(POINT{10, 10});
    inject_mouse_up(POINT{10, 10});
    inject_key_up(VK_SHIFT);
    inject_mouse_down(POINT{10, 10});
    inject_mouse_up(POINT{10, 10});
    run_until_idle();
    std::vector<logged_message> downs = messages(window, WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0].wparam, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(downs[1].wparam, MK_LBUTTON);
}

TEST_F(input, key_messages_carry_repeat_and_transition_bits)
{
    HWND window = make_top(0, 0, 10, 10);
    run_until_idle();
    log().clear();
    inject_key_down('S');
    inject_key_down('S');
    inject_key_up('S');
    inject_key_down(VK_MENU);
    inject_key('F');
    inject_key_up(VK_MENU);
    run_until_idle();
    std::vector<logged_message> downs = messages(window, WM_KEYDOWN);
    ASSERT_GE(downs.size(), 2u);
    // Bit 30, the previous key state, is clear on the first press and set on the second press with
    // no release between them, which marks a repeat.
    EXPECT_EQ(downs[0].lparam & (1 << 30), 0);
    EXPECT_NE(downs[1].lparam & (1 << 30), 0);
    ASSERT_FALSE(messages(window, WM_KEYUP).empty());
    // Bit 31, the transition state, is set on a release.
    EXPECT_NE(messages(window, WM_KEYUP)[0].lparam & (LPARAM{1} << 31), 0);
    std::vector<logged_message> system = messages(window, WM_SYSKEYDOWN);
    // With VK_MENU down, both Alt itself and F arrive as WM_SYSKEYDOWN, not WM_KEYDOWN.
    ASSERT_EQ(system.size(), 2u);
    EXPECT_EQ(system[0].wparam, static_cast<WPARAM>(VK_MENU));
    EXPECT_EQ(system[1].wparam, static_cast<WPARAM>('F'));
}

TEST_F(input, double_clicks_need_the_class_style_the_time_and_the_place)
{
    install_manual_clock();
    HWND window = make_top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE, double_click_class_name);
    HWND plain = make_top(200, 0, 100, 100);
    run_until_idle();

    struct row {
        const char* name;
        HWND window;
        POINT second;
        DWORD delay;
        bool expected;
    } rows[] = {
        {"same place, in time", window, {12, 12}, 100, true},
        {"moved 3 pixels", window, {15, 12}, 100, false},
        {"too late", window, {12, 12}, GetDoubleClickTime() + 1, false},
        {"class without double clicks", plain, {212, 12}, 100, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // Moving the clock 5000 ms ahead makes the previous row's clicks too old to pair with this
        // row's first click.
        advance_manual_clock(5000);
        log().clear();
        // The plain window starts at x 200, so its first click is at 212,12 in its own client
        // area.
        POINT first = r.window == plain ? POINT{212, 12} : POINT{12, 12};
        inject_mouse_down(first);
        inject_mouse_up(first);
        advance_manual_clock(r.delay);
        inject_mouse_down(r.second);
        inject_mouse_up(r.second);
        run_until_idle();
        EXPECT_EQ(messages(r.window, WM_LBUTTONDBLCLK).size(), r.expected ? 1u : 0u);
    }
}

TEST_F(input, a_click_activates_and_focuses)
{
    HWND first = make_top(0, 0, 100, 100);
    HWND second = make_top(200, 0, 100, 100);
    run_until_idle();
    // The window made last is the active one at the start.
    ASSERT_EQ(GetActiveWindow(), second);
    log().clear();
    inject_click(first, 5, 5);
    run_until_idle();
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_EQ(GetFocus(), first);
    ASSERT_FALSE(messages(first, WM_ACTIVATE).empty());
    // The click both activates the window, with WA_CLICKACTIVE, and still reaches it as a button
    // press.
    EXPECT_EQ(LOWORD(messages(first, WM_ACTIVATE)[0].wparam), WA_CLICKACTIVE);
    EXPECT_EQ(LOWORD(messages(second, WM_ACTIVATE)[0].wparam), WA_INACTIVE);
    EXPECT_EQ(messages(second, WM_KILLFOCUS).size(), 1u);
    EXPECT_EQ(messages(first, WM_SETFOCUS).size(), 1u);
    EXPECT_EQ(messages(first, WM_LBUTTONDOWN).size(), 1u);
}

TEST_F(input, disabled_windows_get_no_clicks)
{
    HWND top = make_top(0, 0, 100, 100);
    HWND disabled_child = make_child(top, 10, 10, 20, 20, WS_VISIBLE | WS_DISABLED);
    HWND blocked = make_top(200, 0, 100, 100);
    EnableWindow(blocked, FALSE);
    run_until_idle();
    log().clear();
    // The point 15,15 lies on the disabled child, which covers 10 to 30; the click goes to the
    // enabled parent instead.
    inject_click(top, 15, 15);
    inject_click(blocked, 5, 5);
    run_until_idle();
    EXPECT_TRUE(messages(disabled_child, WM_LBUTTONDOWN).empty());
    EXPECT_EQ(messages(top, WM_LBUTTONDOWN).size(), 1u);
    EXPECT_TRUE(messages(blocked, WM_LBUTTONDOWN).empty());
}

TEST_F(input, the_wheel_goes_to_the_focus_and_climbs_to_the_parent)
{
    HWND top = make_top(0, 0, 100, 100);
    HWND child = make_child(top, 0, 0, 50, 50);
    run_until_idle();
    SetFocus(child);
    log().clear();
    // The pointer at 70,70 is outside the child's 50 by 50 area, yet the wheel goes to the focused
    // child, and top receives it as well.
    inject_mouse_wheel(POINT{70, 70}, -120);
    run_until_idle();
    ASSERT_EQ(messages(child, WM_MOUSEWHEEL).size(), 1u);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(messages(child, WM_MOUSEWHEEL)[0].wparam), -120);
    EXPECT_EQ(messages(top, WM_MOUSEWHEEL).size(), 1u);
}

TEST_F(input, cursors_by_id_and_the_change_log)
{
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    HCURSOR scroll = LoadCursorA(reinterpret_cast<HINSTANCE>(1), MAKEINTRESOURCEA(104));
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(scroll, nullptr);
    // Loading the same system cursor again returns the same handle. Id 120 from instance 1 yields
    // null, while 104 loads.
    EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), arrow);
    EXPECT_EQ(LoadCursorA(reinterpret_cast<HINSTANCE>(1), MAKEINTRESOURCEA(120)), nullptr);
    EXPECT_EQ(cursor_id(scroll), 104);

    WNDCLASSA with_cursor;
    with_cursor.lpfnWndProc = DefWindowProcA;
    with_cursor.hCursor = scroll;
    with_cursor.lpszClassName = "window with a cursor";
    RegisterClassA(&with_cursor);
    HWND window = make_top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE | WS_CAPTION, "window with a cursor");
    run_until_idle();
    clear_cursor_change_log();
    inject_mouse_move(screen_point_of(window, 10, 10));
    inject_mouse_move(screen_point_of(window, 11, 10));
    inject_mouse_move(POINT{10, 5});  // over the caption
    run_until_idle();
    SetCursor(arrow);
    // The log records only changes. The second move inside the client adds nothing after 104, and
    // the caption move together with SetCursor(arrow) adds a single 32512, the arrow's id.
    EXPECT_EQ(cursor_change_log(), (std::vector<int>{104, 32512}));
    DestroyWindow(window);
    UnregisterClassA("window with a cursor", nullptr);
}

namespace {
LRESULT drag_by_background(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_NCHITTEST) {
        LRESULT hit = DefWindowProcA(window, message, wparam, lparam);
        // Every hit that the default handler would call client becomes caption, so a drag on the
        // background moves the window; other hit codes pass through unchanged.
        return hit == HTCLIENT ? HTCAPTION : hit;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}
}  // namespace

TEST_F(input, a_window_answering_caption_moves_with_the_drag)
{
    WNDCLASSA draggable;
    draggable.lpfnWndProc = drag_by_background;
    draggable.lpszClassName = "draggable window";
    RegisterClassA(&draggable);
    HWND window = make_top(100, 100, 50, 50, WS_POPUP | WS_VISIBLE, "draggable window");
    run_until_idle();
    inject_mouse_down(POINT{110, 110});
    run_until_idle();
    inject_mouse_move(POINT{130, 125});
    inject_mouse_up(POINT{140, 130});
    run_until_idle();
    RECT rect;
    GetWindowRect(window, &rect);
    // The window follows the pointer's offset from the press. The release at 140,130 is 30,20 away
    // from 110,110, so the corner moves from 100,100 to 130,120, and the 50 by 50 size gives
    // 180,170.
    EXPECT_EQ(rect, (RECT{130, 120, 180, 170}));
    DestroyWindow(window);
    UnregisterClassA("draggable window", nullptr);
}

TEST_F(input, while_a_paint_waits_pointer_moves_waiting_together_reach_the_window_as_the_last_one)
{
    // The clock stands still: 50 ms after the last paint a frame is due and
    // the waiting paint would go before the moves, which a stalled run saw.
    install_manual_clock();
    HWND top = make_top(0, 0, 300, 300);
    run_until_idle();
    log().clear();
    InvalidateRect(top, nullptr, FALSE);
    inject_mouse_move(POINT{10, 10});
    inject_mouse_move(POINT{20, 15});
    inject_mouse_move(POINT{30, 20});
    inject_mouse_down(POINT{30, 20});
    inject_mouse_move(POINT{40, 25});
    run_until_idle();
    const std::vector<logged_message> moves = messages(top, WM_MOUSEMOVE);
    // The press keeps the moves before and after it apart.
    ASSERT_EQ(moves.size(), 2u);
    // The three moves before the press arrive as one move at the last point, 30,20.
    EXPECT_EQ(moves[0].lparam, point_lparam(30, 20));
    EXPECT_EQ(moves[1].lparam, point_lparam(40, 25));
    // Releases the button pressed above.
    inject_mouse_up(POINT{40, 25});
    run_until_idle();
    uninstall_manual_clock();
}

TEST_F(input, while_input_keeps_coming_a_waiting_paint_goes_first_once_a_frame_is_due)
{
    install_manual_clock();
    HWND top = make_top(0, 0, 100, 100);
    run_until_idle();
    MSG taken;
    // A paint just went: input comes before the next one.
    advance_manual_clock(100);
    InvalidateRect(top, nullptr, FALSE);
    ASSERT_TRUE(PeekMessageA(&taken, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(taken.message, static_cast<UINT>(WM_PAINT));
    DispatchMessageA(&taken);
    InvalidateRect(top, nullptr, FALSE);
    inject_mouse_move(POINT{10, 10});
    // The paint that has just gone means a new move comes before the paint now waiting.
    ASSERT_TRUE(PeekMessageA(&taken, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(taken.message, static_cast<UINT>(WM_MOUSEMOVE));
    DispatchMessageA(&taken);
    // 50 ms after that paint the next goes before the waiting input.
    advance_manual_clock(49);
    inject_mouse_move(POINT{20, 10});
    ASSERT_TRUE(PeekMessageA(&taken, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(taken.message, static_cast<UINT>(WM_MOUSEMOVE));
    DispatchMessageA(&taken);
    advance_manual_clock(1);
    inject_mouse_move(POINT{30, 10});
    ASSERT_TRUE(PeekMessageA(&taken, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(taken.message, static_cast<UINT>(WM_PAINT));
    DispatchMessageA(&taken);
    run_until_idle();
    uninstall_manual_clock();
}
