/*
 * Fetches messages for the calling thread from its message_queue, makes up WM_PAINT and WM_TIMER
 * when nothing is queued, and dispatches by calling window procedures directly. Each fetch first
 * serves handed calls and reads presenter events, and routes pending input only when nothing
 * matching is queued. Windows painted since the last present are remembered; a present happens
 * when a frame is due, before a window is painted twice, and before any wait.
 */
#include "compat/message_loop.h"

#include <algorithm>
#include <vector>

#include "compat/CWinThread.h"
#include "compat/def_window_proc.h"
#include "compat/handed_calls.h"
#include "compat/input_router.h"
#include "compat/kernel_object.h"
#include "compat/keyboard.h"
#include "compat/last_error.h"
#include "compat/manual_clock.h"
#include "compat/message_queue.h"
#include "compat/paint_scheduler.h"
#include "compat/presenter.h"
#include "compat/tick_count.h"
#include "compat/window_classes.h"
#include "compat/window_handle.h"
#include "compat/window_registry.h"
#include "compat/window_surface.h"

namespace {

// The last message removed on this thread; GetMessageTime and GetMessagePos read it, so peeks
// without PM_REMOVE leave it as it was.
thread_local MSG last_fetched;

// While input keeps coming (a drag), painting and presenting wait for no
// empty queue: at most this long after the last frame a waiting paint goes
// before the input, and what was painted reaches the screen.
constexpr DWORD frame_interval_ms = 50;
thread_local DWORD last_paint_tick = 0;
thread_local DWORD last_present_tick = 0;
// The windows painted since the last present.
thread_local std::vector<HWND> painted_unshown;

// Shows everything drawn so far and starts a new frame, so no window counts as painted but
// unshown.
void present_now()
{
    present_windows();
    last_present_tick = GetTickCount();
    painted_unshown.clear();
}

// A frame is due: the paint that waits goes first, then its present.
bool frame_due(DWORD last)
{
    // Unsigned subtraction stays right across a tick wrap; with last = 1000 a frame is due from
    // tick 1050, not at 1049.
    return GetTickCount() - last >= frame_interval_ms;
}

// False when no window in the filter needs painting. Only a removing fetch records the paint as
// last fetched and as unshown, so a peek can report the same paint again.
bool take_paint(MSG& out, HWND window, message_queue& queue, bool remove)
{
    HWND painted = next_window_to_paint(window, queue.thread_id());
    if (!painted)
        return false;
    out = MSG{};
    out.hwnd = painted;
    out.message = WM_PAINT;
    out.time = GetTickCount();
    out.pt = pointer_position();
    if (remove) {
        // A window painted again before its last paint was shown would throw
        // that paint away: a drag whose paint is quicker than a frame would
        // show every other one.
        if (std::find(painted_unshown.begin(), painted_unshown.end(), painted) != painted_unshown.end())
            present_now();
        painted_unshown.push_back(painted);
        last_fetched = out;
        last_paint_tick = out.time;
    }
    return true;
}

bool in_range(UINT message, UINT first, UINT last)
{
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

// The key table follows input as the program takes it from the queue.
void note_input(const MSG& message)
{
    // Only input taken out of the queue changes the key table, so a peeked key-down leaves the key
    // up; double clicks count as presses and non-client buttons share the client ones' entries.
    switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: set_key_down(static_cast<UINT>(message.wParam), true); break;
    case WM_KEYUP:
    case WM_SYSKEYUP: set_key_down(static_cast<UINT>(message.wParam), false); break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: set_key_down(0x01, true); break;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP: set_key_down(0x01, false); break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK: set_key_down(0x02, true); break;
    case WM_RBUTTONUP:
    case WM_NCRBUTTONUP: set_key_down(0x02, false); break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONDBLCLK: set_key_down(0x04, true); break;
    case WM_MBUTTONUP:
    case WM_NCMBUTTONUP: set_key_down(0x04, false); break;
    default: break;
    }
}

bool fetch(MSG& out, HWND window, UINT first, UINT last, bool remove)
{
    message_queue& queue = message_queue::current();
    // Handed calls run before any message is chosen, and presenter events are read so fresh input
    // can be routed below.
    serve_handed_calls();
    current_presenter().read_events();
    // A filter of -1 limits the fetch to queued messages and WM_QUIT: it returns before any paint
    // or timer is made.
    bool thread_only = window == reinterpret_cast<HWND>(-1);
    // During a stream of input a due paint jumps ahead: if the last paint was 50 ms or more ago
    // and input waits, the paint goes before posted messages and input. An overdue present comes
    // first, so the previous frame reaches the screen.
    if (remove && !thread_only && in_range(WM_PAINT, first, last)) {
        if (frame_due(last_present_tick))
            present_now();
        if (frame_due(last_paint_tick) && (queue.has_input() || raw_input_waiting()) &&
            take_paint(out, window, queue, remove))
            return true;
    }
    // With nothing matching queued, input is routed in and the take retried until it succeeds or
    // route_next_input has nothing more.
    bool was_input = false;
    bool taken = queue.take(out, window, first, last, remove, was_input);
    while (!taken && route_next_input())
        taken = queue.take(out, window, first, last, remove, was_input);
    if (taken) {
        if (remove && was_input)
            note_input(out);
        if (remove)
            last_fetched = out;
        return true;
    }
    // WM_QUIT is taken only when no posted message or input matches, whenever they were posted.
    if (in_range(WM_QUIT, first, last) && queue.take_quit(out, remove))
        return true;
    if (thread_only)
        return false;
    if (in_range(WM_PAINT, first, last) && take_paint(out, window, queue, remove))
        return true;
    if (in_range(WM_TIMER, first, last) && queue.take_due_timer(out, window, remove, GetTickCount())) {
        // A made message carries the pointer as it is now: GetMessagePos after a timer is where the
        // pointer is, not the screen's corner.
        out.pt = pointer_position();
        if (remove)
            last_fetched = out;
        return true;
    }
    return false;
}

bool anything_ready(message_queue& queue)
{
    // Events Xlib read while the windows waited on the server sit in its own
    // queue: the connection stays silent about them and a wait would not wake.
    return queue.has_posted_or_input() || raw_input_waiting() || paint_waiting(queue.thread_id()) ||
           queue.ms_until_timer(GetTickCount()) == 0 || current_presenter().events_queued();
}

// Waits for the next message; with the manual clock, moves the clock to the next timer instead.
void block(message_queue& queue)
{
    // Everything painted is shown before the thread can sleep, so the screen never waits for the
    // next message.
    present_now();
    int timer = queue.ms_until_timer(GetTickCount());
    // Under the manual clock a pending timer is reached by moving the clock, e.g. 30 ms for a
    // timer due in 30, and the next fetch takes it; with no timer the real wait below is used.
    if (manual_clock_installed() && timer >= 0) {
        advance_manual_clock(static_cast<DWORD>(timer));
        return;
    }
    current_presenter().read_events();
    if (anything_ready(queue))
        return;
    queue.wait(timer, current_presenter().event_fd());
}

}  // namespace

BOOL PostMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    MSG posted;
    posted.hwnd = window;
    posted.message = message;
    posted.wParam = wparam;
    posted.lParam = lparam;
    posted.time = GetTickCount();
    posted.pt = pointer_position();
    // A null window posts to the calling thread's own queue; a window that refuses the post gives
    // ERROR_INVALID_WINDOW_HANDLE.
    if (!window) {
        message_queue::current().post(posted);
        return TRUE;
    }
    if (!post_to_window(window, posted, false)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return TRUE;
}

BOOL PostThreadMessageA(DWORD thread_id, UINT message, WPARAM wparam, LPARAM lparam)
{
    MSG posted;
    posted.message = message;
    posted.wParam = wparam;
    posted.lParam = lparam;
    posted.time = GetTickCount();
    if (!message_queue::post_to_thread(thread_id, posted)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (!IsWindow(window))
        return 0;
    // No queue is involved: the procedure runs at once on the calling thread, and a window without
    // one gets the default handling.
    WNDPROC procedure = window->procedure;
    if (!procedure)
        return DefWindowProcA(window, message, wparam, lparam);
    return procedure(window, message, wparam, lparam);
}

void PostQuitMessage(int exit_code)
{
    message_queue::current().post_quit(exit_code);
}

BOOL GetMessageA(MSG* message, HWND window, UINT first, UINT last)
{
    if (!message)
        return -1;
    message_queue& queue = message_queue::current();
    while (!fetch(*message, window, first, last, true))
        block(queue);
    return message->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessageA(MSG* message, HWND window, UINT first, UINT last, UINT remove)
{
    MSG found;
    if (fetch(found, window, first, last, (remove & PM_REMOVE) != 0)) {
        if (message)
            *message = found;
        return TRUE;
    }
    // A peek that finds nothing still presents, so a loop that only peeks keeps the screen up to
    // date.
    present_windows();
    return FALSE;
}

BOOL TranslateMessage(const MSG* message)
{
    if (!message || (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN))
        return FALSE;
    int character = character_for_key(static_cast<UINT>(message->wParam));
    if (character) {
        MSG typed = *message;
        typed.message = message->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
        typed.wParam = static_cast<WPARAM>(character);
        // Posted at the front so the WM_CHAR is the very next message after its key-down; the copy
        // keeps its window, time and position.
        message_queue::current().post_first(typed);
    }
    return TRUE;
}

LRESULT DispatchMessageA(const MSG* message)
{
    if (!message)
        return 0;
    // A timer carrying a callback in lParam calls it directly with the current tick, bypassing the
    // window procedure and the window check below.
    if (message->message == WM_TIMER && message->lParam) {
        auto procedure = reinterpret_cast<TIMERPROC>(message->lParam);
        procedure(message->hwnd, WM_TIMER, message->wParam, GetTickCount());
        return 0;
    }
    if (!message->hwnd || !IsWindow(message->hwnd))
        return 0;
    return SendMessageA(message->hwnd, message->message, message->wParam, message->lParam);
}

BOOL WaitMessage()
{
    message_queue& queue = message_queue::current();
    MSG ignored;
    if (!fetch(ignored, nullptr, 0, 0, false))
        block(queue);
    return TRUE;
}

DWORD GetMessageTime()
{
    return last_fetched.time;
}

DWORD GetMessagePos()
{
    // Each coordinate is cut to 16 bits: x = -5 is stored as 0xFFFB in the low word.
    return static_cast<DWORD>(
        MAKELPARAM(static_cast<WORD>(last_fetched.pt.x), static_cast<WORD>(last_fetched.pt.y)));
}

LRESULT CallWindowProcA(LRESULT (*procedure)(HWND, UINT, WPARAM, LPARAM), HWND window, UINT message,
                        WPARAM wparam, LPARAM lparam)
{
    return procedure ? procedure(window, message, wparam, lparam) : 0;
}

DWORD wait_for_input(DWORD timeout_ms)
{
    message_queue& queue = message_queue::current();
    serve_handed_calls();
    present_windows();
    current_presenter().read_events();
    if (anything_ready(queue))
        return WAIT_OBJECT_0;
    int timer = queue.ms_until_timer(GetTickCount());
    if (manual_clock_installed()) {
        // With timeout 100 and a timer due in 30 the clock moves 30 and WAIT_OBJECT_0 is answered;
        // with no timer or one due in 200 it moves 100 and answers WAIT_TIMEOUT; INFINITE with no
        // timer answers WAIT_TIMEOUT without moving.
        if (timer >= 0 && (timeout_ms == INFINITE || static_cast<DWORD>(timer) <= timeout_ms)) {
            advance_manual_clock(static_cast<DWORD>(timer));
            return WAIT_OBJECT_0;
        }
        if (timeout_ms != INFINITE)
            advance_manual_clock(timeout_ms);
        return WAIT_TIMEOUT;
    }
    // INFINITE becomes -1 for no limit; the wait ends at the nearer of the next timer and the
    // timeout, e.g. 30 for a timer in 30 with timeout 100.
    int limit = timeout_ms == INFINITE ? -1 : static_cast<int>(timeout_ms);
    bool timer_first = timer >= 0 && (limit < 0 || timer < limit);
    queue.wait(timer_first ? timer : limit, current_presenter().event_fd());
    current_presenter().read_events();
    return anything_ready(queue) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL wait_all, DWORD timeout_ms,
                                DWORD wake_mask)
{
    DWORD result = wait_for_input(timeout_ms);
    // The index just past the count handles means a message is ready; for count 0 that is
    // WAIT_OBJECT_0 itself.
    return result == WAIT_OBJECT_0 ? WAIT_OBJECT_0 + count : result;
}
