/*
 * Implements framework threads on POSIX threads. AfxBeginThread creates a shared thread_state, a
 * CWinThread, a waitable handle and a detached pthread. The new thread waits on the state's
 * condition variable until its suspend count is 0 or it is cancelled, runs the procedure, marks
 * the state ended and wakes any handle waiters. The mutex guards the fields both sides touch, and
 * the shared_ptr keeps the state alive for whichever of thread, handle and object lasts longest.
 */
#include "compat/CWinThread.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "compat/CException.h"
#include "compat/last_error.h"

struct thread_state {
    std::mutex mutex;
    std::condition_variable changed;
    DWORD suspend_count = 0;
    bool cancelled = false;  // the object went away before the thread was started
    bool ended = false;
    AFX_THREADPROC procedure = nullptr;
    void* parameter = nullptr;
    // Cleared by the destructor, so the thread never deletes an object that is already gone.
    CWinThread* owner = nullptr;
    DWORD id = 0;
};

namespace {

std::atomic<DWORD> next_thread_id{1};
thread_local DWORD current_thread_id = 0;

struct thread_object : kernel_object {
    std::shared_ptr<thread_state> state;

    explicit thread_object(std::shared_ptr<thread_state> state) : state(std::move(state)) {}

    // Waits for ended. A finite timeout that passes first answers WAIT_TIMEOUT, while INFINITE
    // waits without limit.
    DWORD wait_for(DWORD timeout_ms) override
    {
        std::unique_lock<std::mutex> hold(state->mutex);
        auto ended = [this] { return state->ended; };
        if (timeout_ms == INFINITE)
            state->changed.wait(hold, ended);
        else if (!state->changed.wait_for(hold, std::chrono::milliseconds(timeout_ms), ended))
            return WAIT_TIMEOUT;
        return WAIT_OBJECT_0;
    }
};

void* thread_start(void* argument)
{
    // The heap-held shared_ptr is moved out and freed, so from here this thread keeps its own
    // reference.
    auto* held = static_cast<std::shared_ptr<thread_state>*>(argument);
    std::shared_ptr<thread_state> state = std::move(*held);
    delete held;
    current_thread_id = state->id;

    CWinThread* owner;
    {
        std::unique_lock<std::mutex> hold(state->mutex);
        state->changed.wait(hold, [&] { return state->suspend_count == 0 || state->cancelled; });
        if (state->cancelled)
            return nullptr;
    }
    state->procedure(state->parameter);
    {
        std::lock_guard<std::mutex> hold(state->mutex);
        state->ended = true;
        // The thread takes the object only when it auto-deletes, and clears owner under the lock
        // so the destructor does not also clear it. The delete comes after unlocking because the
        // destructor locks the same mutex.
        owner = state->owner;
        if (owner && owner->m_bAutoDelete)
            state->owner = nullptr;
        else
            owner = nullptr;
    }
    state->changed.notify_all();
    delete owner;
    return nullptr;
}

}  // namespace

CWinThread::~CWinThread()
{
    if (state_) {
        std::lock_guard<std::mutex> hold(state_->mutex);
        state_->owner = nullptr;
        // A thread still suspended is told to give up, so it never runs after its object is gone.
        if (state_->suspend_count > 0)
            state_->cancelled = true;
    }
    if (state_)
        state_->changed.notify_all();
    CloseHandle(m_hThread);
}

DWORD CWinThread::ResumeThread()
{
    return ::ResumeThread(m_hThread);
}

CWinThread* AfxBeginThread(AFX_THREADPROC procedure, void* parameter, int priority, UINT stack_size,
                           DWORD flags, void* security)
{
    auto state = std::make_shared<thread_state>();
    state->procedure = procedure;
    state->parameter = parameter;
    state->suspend_count = (flags & CREATE_SUSPENDED) ? 1 : 0;
    state->id = next_thread_id++;

    auto* thread = new CWinThread;
    thread->state_ = state;
    thread->m_nThreadID = state->id;
    thread->m_hThread = new thread_object(state);
    state->owner = thread;

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    // A requested size below PTHREAD_STACK_MIN is raised to it; 0 keeps the default.
    if (stack_size > 0)
        pthread_attr_setstacksize(&attributes,
                                  stack_size < PTHREAD_STACK_MIN ? PTHREAD_STACK_MIN : stack_size);
    // The thread gets its own heap shared_ptr, which thread_start frees, or the failure branch
    // below frees.
    auto* handed = new std::shared_ptr<thread_state>(state);
    pthread_t id;
    int failed = pthread_create(&id, &attributes, thread_start, handed);
    pthread_attr_destroy(&attributes);
    if (failed) {
        delete handed;
        // Zeroing the count keeps the destructor from marking a thread cancelled when that thread
        // never started.
        state->suspend_count = 0;
        delete thread;
        AfxThrowMemoryException();
    }
    return thread;
}

DWORD ResumeThread(HANDLE thread)
{
    auto* object = dynamic_cast<thread_object*>(thread);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return static_cast<DWORD>(-1);
    }
    thread_state& state = *object->state;
    DWORD previous;
    {
        std::lock_guard<std::mutex> hold(state.mutex);
        // Answers the count before the call, e.g. 1 for a suspended thread, which then starts; a
        // count of 0 stays 0.
        previous = state.suspend_count;
        if (state.suspend_count > 0)
            --state.suspend_count;
    }
    state.changed.notify_all();
    return previous;
}

DWORD GetCurrentThreadId()
{
    // A thread not started here gets an id from the same counter the first time it asks.
    if (current_thread_id == 0)
        current_thread_id = next_thread_id++;
    return current_thread_id;
}

DWORD GetCurrentProcessId()
{
    return static_cast<DWORD>(::getpid());
}

void Sleep(DWORD milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
