#pragma once
// The message queue of one user-interface thread: posted messages, input
// messages, the quit request and the thread's timers. Posting is safe from any
// thread; everything else runs on the owning thread.

#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "compat/window_messages.h"

using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

class message_queue {
public:
    message_queue();
    ~message_queue();
    message_queue(const message_queue&) = delete;
    message_queue& operator=(const message_queue&) = delete;

    // The calling thread's queue, made on first use.
    static message_queue& current();
    // Posts to the queue of a thread that has one; false when it has none.
    static bool post_to_thread(DWORD thread_id, const MSG& message);

    DWORD thread_id() const { return thread_id_; }

    // Input messages come after posted ones, as the platform orders them.
    void post(const MSG& message, bool input = false);
    // Puts a message before every other posted one (the characters of TranslateMessage).
    void post_first(const MSG& message);
    void post_quit(int exit_code);

    // Takes (or, without remove, copies) the first posted or input message that
    // matches the filter (window null: any; range 0, 0: any). Sets was_input.
    bool take(MSG& out, HWND window, UINT first, UINT last, bool remove, bool& was_input);
    // The quit request, once posted messages are gone.
    bool take_quit(MSG& out, bool remove);
    // Input messages only (pointer, keys), as routed.
    bool has_input() const;
    bool has_posted_or_input() const;

    // Timers.
    UINT_PTR set_timer(HWND window, UINT_PTR id, UINT elapse_ms, TIMERPROC procedure);
    bool kill_timer(HWND window, UINT_PTR id);
    // A timer that is due at now; with remove its next time becomes now + its interval.
    bool take_due_timer(MSG& out, HWND window, bool remove, DWORD now);
    // Milliseconds until the next timer is due (0 when one is), or -1 without timers.
    int ms_until_timer(DWORD now) const;

    // Forgets every message and timer of a window being destroyed.
    void forget_window(HWND window);
    // Drops the posted and input messages for which dropped answers true.
    void drop_messages(const std::function<bool(const MSG&)>& dropped);

    // Waits up to timeout_ms (-1: without limit) until something is posted or
    // the extra descriptor (-1: none) can be read. True when woken early.
    bool wait(int timeout_ms, int extra_fd);

private:
    struct queued {
        MSG message;
        bool input;
    };
    struct timer {
        HWND window;
        UINT_PTR id;
        UINT elapse;
        DWORD next_due;
        TIMERPROC procedure;
    };
    void wake();

    mutable std::mutex mutex_;
    std::deque<queued> posted_;
    std::deque<queued> input_;
    bool quit_ = false;
    int quit_code_ = 0;
    std::vector<timer> timers_;
    UINT_PTR next_thread_timer_id_ = 1;
    DWORD thread_id_ = 0;
    int event_fd_ = -1;
};
