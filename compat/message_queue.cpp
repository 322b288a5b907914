/*
 * Keeps each thread's queue of posted and input messages, its quit request and its timers, plus a
 * process-wide map from thread id to queue through which other threads post. A queue registers
 * itself under its creating thread's id when built and unregisters when destroyed, both under the
 * registry mutex, so post_to_thread reaches only queues that still exist. Posting pushes under the
 * queue's own mutex and then writes to an eventfd, which wait polls so that a blocked reader
 * wakes. Readers pull messages with take, the quit request with take_quit, and WM_TIMER messages
 * that take_due_timer builds from timer state when the queue is read.
 */
#include "compat/message_queue.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "compat/CWinThread.h"
#include "compat/handed_calls.h"
#include "compat/tick_count.h"
#include "compat/window_registry.h"

namespace {

// A function-local static exists before any queue is constructed, whatever order static
// initialisation takes.
std::mutex& registry_mutex()
{
    static std::mutex mutex;
    return mutex;
}

// In the shown code this map is read and changed only while registry_mutex is held.
std::unordered_map<DWORD, message_queue*>& queues_by_thread()
{
    static std::unordered_map<DWORD, message_queue*> queues;
    return queues;
}

// A null window matches any message, (HWND)-1 matches only messages with a null hwnd, and any
// other window matches only its own messages. The range 0, 0 then accepts every message number;
// otherwise the range is inclusive, so first 0x100 and last 0x109 accept both 0x100 and 0x109.
bool matches(const MSG& message, HWND window, UINT first, UINT last)
{
    // (HWND)-1 asks for messages posted to the thread itself.
    if (window == reinterpret_cast<HWND>(-1)) {
        if (message.hwnd)
            return false;
    } else if (window && message.hwnd != window) {
        return false;
    }
    if (first == 0 && last == 0)
        return true;
    return message.message >= first && message.message <= last;
}

// Tick counts wrap: compare by signed distance.
bool reached(DWORD now, DWORD due)
{
    // With now 5 and due 0xFFFFFFF0, now - due is 21, so the timer counts as reached across the
    // wrap. With now 0xFFFFFFF0 and due 5, the distance is -21, so it is not yet reached.
    return static_cast<int32_t>(now - due) >= 0;
}

}  // namespace

message_queue::message_queue() : thread_id_(GetCurrentThreadId())
{
    // Non-blocking, so the drain loop in wait stops instead of blocking. If eventfd fails,
    // event_fd_ stays -1 and wake writes nothing.
    event_fd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    std::lock_guard<std::mutex> lock(registry_mutex());
    // A second queue made on the same thread replaces the first one in the map.
    queues_by_thread()[thread_id_] = this;
}

message_queue::~message_queue()
{
    // Windows left by a thread that ends cannot be posted to any more.
    detach_queue(this);
    {
        std::lock_guard<std::mutex> lock(registry_mutex());
        // Once this entry is erased, a post_to_thread for this thread returns false instead of
        // reaching a queue being destroyed.
        queues_by_thread().erase(thread_id_);
    }
    // Nothing handed to this thread will run now.
    abandon_handed_calls(thread_id_);
    if (event_fd_ >= 0)
        close(event_fd_);
}

// Being thread_local, the queue is made on a thread's first call and destroyed at that thread's
// exit, and destruction unregisters it.
message_queue& message_queue::current()
{
    thread_local std::unique_ptr<message_queue> queue;
    if (!queue)
        queue = std::make_unique<message_queue>();
    return *queue;
}

// The registry mutex stays held across post, so the destructor cannot erase this queue's entry
// while the post is under way.
bool message_queue::post_to_thread(DWORD thread_id, const MSG& message)
{
    std::lock_guard<std::mutex> lock(registry_mutex());
    auto found = queues_by_thread().find(thread_id);
    if (found == queues_by_thread().end())
        return false;
    found->second->post(message);
    return true;
}

void message_queue::post(const MSG& message, bool input)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        (input ? input_ : posted_).push_back(queued{message, input});
    }
    wake();
}

void message_queue::post_first(const MSG& message)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        posted_.push_front(queued{message, false});
    }
    wake();
}

// Quit is a flag, not a queued message. A second post_quit overwrites the code, so post_quit(1)
// followed by post_quit(2) gives wParam 2.
void message_queue::post_quit(int exit_code)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
        quit_code_ = exit_code;
    }
    wake();
}

// All of posted_ is searched before input_, so a matching posted message wins over an older input
// one. Within each list the oldest message comes first, except those put in front by post_first.
bool message_queue::take(MSG& out, HWND window, UINT first, UINT last, bool remove, bool& was_input)
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto* list : {&posted_, &input_}) {
        for (auto it = list->begin(); it != list->end(); ++it) {
            if (!matches(it->message, window, first, last))
                continue;
            out = it->message;
            was_input = it->input;
            // The function returns right after erase, so the invalidated iterator is never used
            // again.
            if (remove)
                list->erase(it);
            return true;
        }
    }
    return false;
}

bool message_queue::take_quit(MSG& out, bool remove)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!quit_)
        return false;
    out = MSG{};
    out.message = WM_QUIT;
    out.wParam = static_cast<WPARAM>(quit_code_);
    // Without remove the flag stays set, so a peek and a later take both see WM_QUIT.
    if (remove)
        quit_ = false;
    return true;
}

bool message_queue::has_input() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return !input_.empty();
}

bool message_queue::has_posted_or_input() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // A pending quit counts, so wait returns at once for it; timers do not count here.
    return !posted_.empty() || !input_.empty() || quit_;
}

UINT_PTR message_queue::set_timer(HWND window, UINT_PTR id, UINT elapse_ms, TIMERPROC procedure)
{
    // The platform raises intervals below 10 ms to 10 ms.
    elapse_ms = std::max<UINT>(elapse_ms, 10);
    DWORD now = GetTickCount();
    std::lock_guard<std::mutex> lock(mutex_);
    // Window-less ids start at 1 and only grow. Id 0, or an id that matches no existing timer,
    // gets a fresh id, so callers must keep the returned value.
    if (!window) {
        // Timers without a window get their own ids; a given id names an existing one.
        auto existing = std::find_if(timers_.begin(), timers_.end(),
                                     [&](const timer& t) { return !t.window && t.id == id && id != 0; });
        if (existing == timers_.end()) {
            id = next_thread_timer_id_++;
            timers_.push_back(timer{nullptr, id, elapse_ms, now + elapse_ms, procedure});
        } else {
            *existing = timer{nullptr, id, elapse_ms, now + elapse_ms, procedure};
        }
        return id;
    }
    for (timer& t : timers_) {
        if (t.window == window && t.id == id) {
            t = timer{window, id, elapse_ms, now + elapse_ms, procedure};
            // A window timer keeps the caller's id; one set with id 0 is stored as 0 while the
            // caller gets 1.
            return id == 0 ? 1 : id;
        }
    }
    timers_.push_back(timer{window, id, elapse_ms, now + elapse_ms, procedure});
    return id == 0 ? 1 : id;
}

bool message_queue::kill_timer(HWND window, UINT_PTR id)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Window and id must both match, so a window-less timer is killed with a null window and the
    // id that set_timer returned.
    auto it = std::find_if(timers_.begin(), timers_.end(),
                           [&](const timer& t) { return t.window == window && t.id == id; });
    if (it == timers_.end())
        return false;
    // WM_TIMER is made when the queue is read, so none comes after this.
    timers_.erase(it);
    return true;
}

bool message_queue::take_due_timer(MSG& out, HWND window, bool remove, DWORD now)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Timers are searched in the order they were set. The first due one that passes the window
    // filter is answered, and a null window accepts any timer.
    for (timer& t : timers_) {
        if (window && t.window != window)
            continue;
        if (!reached(now, t.next_due))
            continue;
        out = MSG{};
        out.hwnd = t.window;
        out.message = WM_TIMER;
        out.wParam = t.id;
        // The timer procedure travels in lParam; it is null when none was given.
        out.lParam = reinterpret_cast<LPARAM>(t.procedure);
        out.time = now;
        // One WM_TIMER however late the queue is: missed periods are not made up.
        if (remove)
            t.next_due = now + t.elapse;
        return true;
    }
    return false;
}

int message_queue::ms_until_timer(DWORD now) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    int best = -1;
    for (const timer& t : timers_) {
        // With timers due at 1000 and 1500 and now at 1200, the first has left -200, which clamps
        // to 0, so the answer is 0.
        int32_t left = static_cast<int32_t>(t.next_due - now);
        int wait = left < 0 ? 0 : left;
        if (best < 0 || wait < best)
            best = wait;
    }
    return best;
}

void message_queue::forget_window(HWND window)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Messages posted to the thread itself (null hwnd) are kept; only those addressed to this
    // window go.
    for (auto* list : {&posted_, &input_})
        list->erase(std::remove_if(list->begin(), list->end(),
                                   [&](const queued& q) { return q.message.hwnd == window; }),
                    list->end());
    timers_.erase(
        std::remove_if(timers_.begin(), timers_.end(), [&](const timer& t) { return t.window == window; }),
        timers_.end());
}

void message_queue::drop_messages(const std::function<bool(const MSG&)>& dropped)
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto* list : {&posted_, &input_})
        list->erase(std::remove_if(list->begin(), list->end(), [&](const queued& q) { return dropped(q.message); }),
                    list->end());
}

void message_queue::wake()
{
    // Each wake adds 1 to the eventfd counter. Several wakes before one wait add up to a single
    // readable count, which wait drains.
    uint64_t one = 1;
    if (event_fd_ >= 0) [[maybe_unused]]
        ssize_t written = write(event_fd_, &one, sizeof one);
}

bool message_queue::wait(int timeout_ms, int extra_fd)
{
    // Something already queued returns at once without polling, because the wake written for it
    // may already have been drained.
    if (has_posted_or_input())
        return true;
    pollfd fds[2] = {{event_fd_, POLLIN, 0}, {extra_fd, POLLIN, 0}};
    // With no extra descriptor, only the eventfd entry is passed to poll.
    int count = extra_fd >= 0 ? 2 : 1;
    int ready = poll(fds, count, timeout_ms);
    uint64_t drained;
    // The counter is read until empty; because the descriptor is non-blocking, the read fails once
    // there is nothing left, which ends the loop.
    while (read(event_fd_, &drained, sizeof drained) > 0) {
    }
    // A timeout gives false; true is returned even when only extra_fd became readable.
    return ready > 0;
}
