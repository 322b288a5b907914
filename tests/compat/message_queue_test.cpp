/*
 * Tests the compat layer's emulated message queue. It covers the order PeekMessage returns kinds
 * of message in, window and range filters, posts from other threads waking a waiting thread,
 * messages of destroyed windows, merged invalid regions, timers and timer procedures, the pointer
 * position on messages, key translation, and the CWinApp loop with its idle handler. Tests that
 * use the manual clock replace GetTickCount with a value that moves only when advanced or waited
 * on, so timers fire at exact steps. Windows come from make_top, and what they received is read
 * from the window_test log.
 */
#include "window_test_support.h"

#include <thread>

#include "compat/CWinApp.h"
#include "compat/CWinThread.h"
#include "compat/input_focus.h"
#include "compat/kernel_object.h"
#include "compat/keyboard.h"
#include "compat/last_error.h"
#include "compat/tick_count.h"
#include "compat/timers.h"

using message_queue_test = window_test;

TEST_F(message_queue_test, posted_then_input_then_quit_then_paint_then_timer)
{
    // All five kinds are pending together, yet removal order must be posted, input, quit, paint,
    // timer. The paint is dispatched when it is seen, so the window is validated and the loop can
    // reach an empty queue.
    install_manual_clock();
    HWND window = make_top(0, 0, 50, 50);
    run_until_idle();
    SetFocus(window);
    // A 10 ms timer with the clock advanced by 10 is due at once.
    SetTimer(window, 7, 10, nullptr);
    advance_manual_clock(10);
    InvalidateRect(window, nullptr, FALSE);
    inject_key_down('Q');
    PostMessageA(window, WM_USER, 1, 0);
    PostQuitMessage(3);

    std::vector<UINT> order;
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        order.push_back(message.message);
        if (message.message == WM_PAINT)
            DispatchMessageA(&message);
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_KEYDOWN, WM_QUIT, WM_PAINT, WM_TIMER}));
}

TEST_F(message_queue_test, peeking_without_removing_and_filters)
{
    HWND a = make_top(0, 0, 10, 10);
    HWND b = make_top(0, 0, 10, 10);
    run_until_idle();
    PostMessageA(a, WM_USER + 1, 0, 0);
    PostMessageA(b, WM_USER + 2, 0, 0);
    MSG message;
    // PM_NOREMOVE shows the oldest message and leaves it in place. The window filter then picks
    // b's later message, the range WM_USER+2 to WM_USER+5 finds nothing left, and WM_USER to
    // WM_USER+1 gives a's.
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(message.message, WM_USER + 1u);
    ASSERT_TRUE(PeekMessageA(&message, b, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_USER + 2u);
    EXPECT_FALSE(PeekMessageA(&message, nullptr, WM_USER + 2, WM_USER + 5, PM_REMOVE));
    ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_USER, WM_USER + 1, PM_REMOVE));
    EXPECT_EQ(message.hwnd, a);
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(message_queue_test, a_post_from_another_thread_wakes_the_waiting_thread)
{
    HWND window = make_top(0, 0, 10, 10);
    run_until_idle();
    // The main thread blocks in GetMessageA until the post arrives about 20 ms later.
    std::thread poster([window] {
        Sleep(20);
        PostMessageA(window, WM_USER, 5, 6);
    });
    MSG message;
    ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
    poster.join();
    EXPECT_EQ(message.hwnd, window);
    EXPECT_EQ(message.message, WM_USER);
    EXPECT_EQ(message.wParam, 5u);
}

TEST_F(message_queue_test, messages_of_a_destroyed_window_are_dropped)
{
    HWND window = make_top(0, 0, 10, 10);
    // The message posted before destruction is dropped. A post afterwards fails with
    // ERROR_INVALID_WINDOW_HANDLE, and a send returns 0.
    PostMessageA(window, WM_USER, 0, 0);
    DestroyWindow(window);
    MSG message;
    EXPECT_FALSE(PeekMessageA(&message, nullptr, WM_USER, WM_USER, PM_REMOVE));
    EXPECT_FALSE(PostMessageA(window, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_EQ(SendMessageA(window, WM_USER, 0, 0), 0);
}

TEST_F(message_queue_test, two_invalidated_rectangles_give_one_paint_of_their_union)
{
    HWND window = make_top(0, 0, 100, 100);
    run_until_idle();
    log().clear();
    RECT first{10, 10, 20, 20};
    // The union of {10,10,20,20} and {50,60,70,65} is their bounding box {10,10,70,65}, delivered
    // in one WM_PAINT.
    RECT second{50, 60, 70, 65};
    InvalidateRect(window, &first, FALSE);
    InvalidateRect(window, &second, FALSE);
    run_until_idle();
    std::vector<logged_message> paints = messages(window, WM_PAINT);
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_EQ(paints[0].paint_rect, (RECT{10, 10, 70, 65}));

    // A WS_POPUP without WS_VISIBLE gets no paint even though it was invalidated.
    HWND hidden = make_top(0, 0, 100, 100, WS_POPUP);
    InvalidateRect(hidden, nullptr, TRUE);
    run_until_idle();
    EXPECT_TRUE(messages(hidden, WM_PAINT).empty());
}

TEST_F(message_queue_test, validating_and_painting_at_once)
{
    HWND window = make_top(0, 0, 100, 100);
    run_until_idle();
    log().clear();
    RECT part{0, 0, 100, 40};
    // Invalidating everything and then validating the top 40 rows leaves {0,40,100,100}.
    // UpdateWindow paints at once with one erase, since TRUE asked for it, and afterwards nothing
    // is invalid and nothing is left for run_until_idle.
    InvalidateRect(window, nullptr, TRUE);
    ValidateRect(window, &part);
    RECT update;
    EXPECT_TRUE(GetUpdateRect(window, &update, FALSE));
    EXPECT_EQ(update, (RECT{0, 40, 100, 100}));
    UpdateWindow(window);
    ASSERT_EQ(messages(window, WM_PAINT).size(), 1u);
    EXPECT_EQ(messages(window, WM_ERASEBKGND).size(), 1u);
    EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));
    EXPECT_EQ(run_until_idle(), 0);
}

TEST_F(message_queue_test, a_timer_fires_once_per_interval_of_the_manual_clock_and_stops_when_killed)
{
    install_manual_clock();
    HWND window = make_top(0, 0, 10, 10);
    run_until_idle();
    // With a window, SetTimer returns the id it was given. Three advances of 100 give three ticks,
    // and an advance of 1000 gives only one more. After KillTimer no tick comes, and a second
    // KillTimer fails.
    ASSERT_EQ(SetTimer(window, 1, 100, nullptr), 1u);
    for (int step = 0; step < 3; ++step) {
        advance_manual_clock(100);
        run_until_idle();
    }
    EXPECT_EQ(messages(window, WM_TIMER).size(), 3u);
    // A long stall gives one WM_TIMER, not the missed ones.
    advance_manual_clock(1000);
    run_until_idle();
    EXPECT_EQ(messages(window, WM_TIMER).size(), 4u);
    EXPECT_TRUE(KillTimer(window, 1));
    advance_manual_clock(500);
    run_until_idle();
    EXPECT_EQ(messages(window, WM_TIMER).size(), 4u);
    EXPECT_FALSE(KillTimer(window, 1));
}

TEST_F(message_queue_test, made_and_posted_messages_carry_the_pointer_where_it_is_now)
{
    install_manual_clock();
    HWND window = make_top(0, 0, 100, 100);
    run_until_idle();
    // The pointer is at (40,30) before the messages are made. Each of the posted, paint and timer
    // messages must carry that point in msg.pt and in GetMessagePos, whose halves are read as
    // signed 16-bit values.
    inject_mouse_move(POINT{40, 30});
    run_until_idle();
    SetTimer(window, 1, 10, nullptr);
    advance_manual_clock(10);
    PostMessageA(window, WM_USER, 0, 0);
    InvalidateRect(window, nullptr, FALSE);
    MSG message;
    // A window that asks where the pointer is after any message must not read the screen's corner.
    for (UINT wanted : {UINT(WM_USER), UINT(WM_PAINT), UINT(WM_TIMER)}) {
        SCOPED_TRACE(wanted);
        ASSERT_TRUE(PeekMessageA(&message, nullptr, wanted, wanted, PM_REMOVE));
        if (wanted == WM_PAINT)
            DispatchMessageA(&message);
        EXPECT_EQ(message.pt.x, 40);
        EXPECT_EQ(message.pt.y, 30);
        const DWORD at = GetMessagePos();
        EXPECT_EQ(static_cast<int16_t>(LOWORD(at)), 40);
        EXPECT_EQ(static_cast<int16_t>(HIWORD(at)), 30);
    }
}

namespace {
// Counter shared with count_timer; the test resets it first because it outlives any single test.
int timer_calls = 0;
void count_timer(HWND, UINT, UINT_PTR, DWORD)
{
    ++timer_calls;
}
}  // namespace

TEST_F(message_queue_test, a_timer_procedure_runs_in_place_of_the_message)
{
    install_manual_clock();
    timer_calls = 0;
    // With no window and id 0, SetTimer hands out a new nonzero id. The procedure is called in
    // place of a WM_TIMER.
    UINT_PTR id = SetTimer(nullptr, 0, 50, count_timer);
    EXPECT_NE(id, 0u);
    // The wait for input moves the manual clock on to the timer.
    EXPECT_EQ(wait_for_input(1000), WAIT_OBJECT_0);
    run_until_idle();
    EXPECT_EQ(timer_calls, 1);
    KillTimer(nullptr, id);
    // With the timer killed nothing wakes the wait, so it times out, and the manual clock moves by
    // exactly the 30 ms waited.
    DWORD before = GetTickCount();
    EXPECT_EQ(wait_for_input(30), WAIT_TIMEOUT);
    EXPECT_EQ(GetTickCount() - before, 30u);
}

TEST_F(message_queue_test, translate_types_characters_with_the_keys_held)
{
    HWND window = make_top(0, 0, 10, 10);
    SetFocus(window);
    run_until_idle();
    log().clear();
    // The expected WM_CHAR values: 'A' alone types 'a' and with Shift 'A'. Ctrl+C gives the
    // control character 'C' - 64 = 3, the period key gives '.', and F1 gives none.
    inject_key('A');
    inject_key('A', {VK_SHIFT});
    inject_key('C', {VK_CONTROL});
    inject_key(VK_OEM_PERIOD);
    inject_key(VK_F1);
    run_until_idle();
    std::vector<WPARAM> typed;
    for (const logged_message& entry : messages(window, WM_CHAR))
        typed.push_back(entry.wparam);
    EXPECT_EQ(typed, (std::vector<WPARAM>{'a', 'A', 3, '.'}));
}

namespace {
class counting_application : public CWinApp {
public:
    // Each call returns TRUE to ask for more idle work. On the third call the count is 2, a quit
    // with code 9 is posted, and Run returns 9 after three calls.
    BOOL OnIdle(LONG count) override
    {
        ++idle_calls;
        if (count == 2)
            PostQuitMessage(9);
        return TRUE;
    }
    // Returning TRUE for WM_USER claims it, so the window never receives it, while WM_USER+1 is
    // dispatched.
    BOOL PreTranslateMessage(MSG* message) override { return message->message == WM_USER; }
    int idle_calls = 0;
};
}  // namespace

TEST_F(message_queue_test, the_application_loop_runs_idle_work_until_quit)
{
    counting_application application;
    HWND window = make_top(0, 0, 10, 10);
    PostMessageA(window, WM_USER, 0, 0);
    PostMessageA(window, WM_USER + 1, 0, 0);
    EXPECT_EQ(application.Run(), 9);
    EXPECT_EQ(application.idle_calls, 3);
    // The pre-filter kept WM_USER from the window.
    EXPECT_TRUE(messages(window, WM_USER).empty());
    EXPECT_EQ(messages(window, WM_USER + 1).size(), 1u);
}

TEST_F(message_queue_test, the_manual_clock_can_move_on_by_itself_at_each_read)
{
    // The clock starts at 500. With auto-advance 10, each read returns the current time and then
    // moves it on, so two reads give 500 and then 510.
    install_manual_clock(500);
    EXPECT_EQ(GetTickCount(), 500u);
    set_manual_clock_auto_advance(10);
    EXPECT_EQ(GetTickCount(), 500u);
    EXPECT_EQ(GetTickCount(), 510u);
    set_manual_clock_auto_advance(0);
    uninstall_manual_clock();
    EXPECT_FALSE(manual_clock_installed());
}

TEST_F(message_queue_test, idle_ticks_run_the_applications_idle_handler_between_messages)
{
    counting_application application;
    HWND window = make_top(0, 0, 10, 10);
    PostMessageA(window, WM_USER + 1, 0, 0);
    // Three ticks call OnIdle three times, the third posting WM_QUIT. The pending WM_USER+1 is
    // delivered, but the quit stays queued.
    run_idle_ticks(3);
    EXPECT_EQ(application.idle_calls, 3);
    EXPECT_EQ(messages(window, WM_USER + 1).size(), 1u);
    MSG quit;
    EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));  // left for the program's loop
}

TEST_F(message_queue_test, a_window_whose_thread_ended_refuses_posts)
{
    HWND orphan = nullptr;
    // The thread that made the window has ended. The window still exists, but posts to it and
    // timers on it fail.
    std::thread maker([&] { orphan = make_top(0, 0, 10, 10, WS_POPUP); });
    maker.join();
    ASSERT_TRUE(IsWindow(orphan));
    EXPECT_FALSE(PostMessageA(orphan, WM_USER, 0, 0));
    EXPECT_EQ(SetTimer(orphan, 1, 100, nullptr), 0u);
    DestroyWindow(orphan);
}
