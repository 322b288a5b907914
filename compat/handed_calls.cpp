/*
 * Runs a function on another thread and waits for it there. call_on_thread queues a handed_call,
 * which lives on the caller's stack, under the target thread's id, posts WM_NULL to wake that
 * thread, and blocks. The call is released when serve_handed_calls on the target thread runs it,
 * or when abandon_handed_calls gives it up. The queues and every flag are read and written only
 * under calls_mutex, and an exception thrown by the work is carried back and rethrown to the
 * caller.
 */
#include "compat/handed_calls.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <unordered_map>

#include "compat/CWinThread.h"
#include "compat/message_queue.h"

namespace {

// Valid only while its caller waits. done releases the waiter, and ran tells whether the work
// actually ran.
struct handed_call {
    const std::function<void()>* work = nullptr;
    bool done = false;
    bool ran = false;
    std::exception_ptr failure;
    std::condition_variable finished;
};

std::mutex calls_mutex;
std::unordered_map<DWORD, std::deque<handed_call*>> calls_by_thread;

}  // namespace

bool call_on_thread(DWORD thread_id, const std::function<void()>& work)
{
    handed_call call;
    call.work = &work;
    // Posting and queueing both happen under the lock, so the serving thread cannot look for the
    // call between the two.
    std::unique_lock<std::mutex> lock(calls_mutex);
    // The message wakes the thread when it waits for one; it fails when the
    // thread has no queue.
    MSG wake{};
    wake.message = WM_NULL;
    if (!message_queue::post_to_thread(thread_id, wake))
        return false;
    calls_by_thread[thread_id].push_back(&call);
    // The wait releases the lock, which lets the serving thread take the call.
    call.finished.wait(lock, [&] { return call.done; });
    if (call.failure)
        std::rethrow_exception(call.failure);
    return call.ran;
}

void serve_handed_calls()
{
    const DWORD self = GetCurrentThreadId();
    for (;;) {
        handed_call* call;
        {
            std::lock_guard<std::mutex> lock(calls_mutex);
            auto found = calls_by_thread.find(self);
            if (found == calls_by_thread.end())
                return;
            // An empty queue is erased so the map keeps only threads with calls waiting.
            if (found->second.empty()) {
                calls_by_thread.erase(found);
                return;
            }
            call = found->second.front();
            found->second.pop_front();
        }
        std::exception_ptr failure;
        // The work runs outside the lock, so other threads can hand in calls while it runs.
        try {
            (*call->work)();
        } catch (...) {
            failure = std::current_exception();
        }
        // Results are written under the lock so the caller's wait predicate sees them all
        // together.
        std::lock_guard<std::mutex> lock(calls_mutex);
        call->failure = failure;
        call->ran = true;
        call->done = true;
        call->finished.notify_all();
    }
}

void abandon_handed_calls(DWORD thread_id)
{
    std::lock_guard<std::mutex> lock(calls_mutex);
    auto found = calls_by_thread.find(thread_id);
    if (found == calls_by_thread.end())
        return;
    // Abandoned calls are marked done but not ran, so call_on_thread answers false for them.
    for (handed_call* call : found->second) {
        call->done = true;
        call->finished.notify_all();
    }
    calls_by_thread.erase(found);
}
