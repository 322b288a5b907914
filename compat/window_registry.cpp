/*
 * Keeps the process-wide set of live window handles behind one mutex, so any thread can ask
 * whether a handle still names a window and can post to it. Registering, unregistering, the
 * liveness test, the class-in-use scan, posting and queue detachment all take the same lock.
 * Posting checks membership and uses the window's queue pointer while holding that lock. The
 * desktop record is a separate static that nothing here adds to the set, so IsWindow answers FALSE
 * for it.
 */
#include "compat/window_registry.h"

#include <mutex>
#include <unordered_set>

#include "compat/message_queue.h"
#include "compat/window_handle.h"

namespace {

// Function-local statics are built on first use, so callers that run during static initialisation
// still find the mutex and set.
std::mutex& live_mutex()
{
    static std::mutex mutex;
    return mutex;
}

std::unordered_set<HWND>& live_windows()
{
    static std::unordered_set<HWND> windows;
    return windows;
}

}  // namespace

HWND desktop_window()
{
    // Built once on first call; every top-level window's parent points at this record.
    static window_handle desktop = [] {
        window_handle record;
        record.style = 0x10000000;  // visible
        return record;
    }();
    return &desktop;
}

bool is_top_level(HWND window)
{
    // The null check comes first because a null handle has no parent to read.
    return window && window->parent == desktop_window();
}

void register_window(HWND window)
{
    std::lock_guard<std::mutex> lock(live_mutex());
    live_windows().insert(window);
}

void unregister_window(HWND window)
{
    std::lock_guard<std::mutex> lock(live_mutex());
    live_windows().erase(window);
}

bool is_live_window(HWND window)
{
    if (!window)
        return false;
    std::lock_guard<std::mutex> lock(live_mutex());
    return live_windows().count(window) != 0;
}

BOOL IsWindow(HWND window)
{
    return is_live_window(window) ? TRUE : FALSE;
}

// A linear scan of every live window under the lock; the cost grows with the number of windows.
bool window_class_in_use(const window_class_record* window_class)
{
    std::lock_guard<std::mutex> lock(live_mutex());
    for (HWND window : live_windows())
        if (window->window_class == window_class)
            return true;
    return false;
}

bool post_to_window(HWND window, const MSG& message, bool input)
{
    std::lock_guard<std::mutex> lock(live_mutex());
    // Membership and the queue pointer are read under the lock, so a window removed by
    // unregister_window or a queue cleared by detach_queue makes the post fail instead of reaching
    // freed memory.
    if (!window || !live_windows().count(window) || !window->queue)
        return false;
    window->queue->post(message, input);
    return true;
}

void detach_queue(message_queue* queue)
{
    std::lock_guard<std::mutex> lock(live_mutex());
    // Clearing the pointer makes later posts to these windows return false rather than reach the
    // ended queue.
    for (HWND window : live_windows())
        if (window->queue == queue)
            window->queue = nullptr;
}
