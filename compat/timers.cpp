/*
 * Routes timer calls to the message queue that owns the window, or to the current queue when no
 * window is given.
 */
#include "compat/timers.h"

#include "compat/window_handle.h"
#include "compat/window_registry.h"

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse_ms, TIMERPROC procedure)
{
    // A handle that is not a live window, or a window without a queue, fails with 0 and touches no
    // queue.
    if (window && (!IsWindow(window) || !window->queue))
        return 0;
    message_queue& queue = window ? *window->queue : message_queue::current();
    return queue.set_timer(window, id, elapse_ms, procedure);
}

BOOL KillTimer(HWND window, UINT_PTR id)
{
    if (window && (!IsWindow(window) || !window->queue))
        return FALSE;
    message_queue& queue = window ? *window->queue : message_queue::current();
    return queue.kill_timer(window, id) ? TRUE : FALSE;
}
