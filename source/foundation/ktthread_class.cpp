#include "foundation/ktthread_class.h"

#include <atomic>
#include <mutex>
#include <thread>

#include "compat/CWinThread.h"
#include "compat/manual_clock.h"
#include "compat/handed_calls.h"
#include "foundation/catch_ladder.h"
#include "foundation/lock_guard.h"

namespace {

thread_local ktthread_class* self = nullptr;
// Set on one thread, asked on every thread.
std::atomic<ktthread_class*> main_thread{nullptr};

// Serialises starting a thread, resuming it and forgetting its ended thread.
// Never destroyed: a thread that lets itself go may take it while the
// program's exit runs the static destructors.
lock_class& thread_lock()
{
    static lock_class* const object = new lock_class(true);
    return *object;
}

// The main thread object, deleted at exit; after that no new one is made.
struct main_thread_holder {
    ktthread_class* object = nullptr;
    bool released = false;
    ~main_thread_holder()
    {
        delete object;
        object = nullptr;
        released = true;
    }
};

}  // namespace

ktthread_class::ktthread_class(const char* name, int mode, bool joinable, uint32_t stack_size)
    : self_delete(!joinable), name(name), thread(nullptr), thread_id(0)
{
    join_semaphore.create_semaphore();
    if (mode < 0) {
        thread_id = GetCurrentThreadId();
        main_thread.store(this, std::memory_order_release);
        self = this;
        return;
    }
    if (mode == same_thread) {
        self_delete = 0;
        return;
    }
    lock_guard hold(&thread_lock(), "ktthread_class", __LINE__);
    thread = AfxBeginThread(thread_main, this, THREAD_PRIORITY_NORMAL, stack_size, CREATE_SUSPENDED);
    thread_id = thread->m_nThreadID;
}

ktthread_class::~ktthread_class()
{
    delete thread;  // a thread that never ran
    join_semaphore.close();
    ktthread_class* expected = this;
    main_thread.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
    if (self == this)
        self = nullptr;
}

int ktthread_class::poll_interval()
{
    return -1;
}

void ktthread_class::run() {}

bool ktthread_class::is_rendering_thread()
{
    return false;
}

void ktthread_class::resume()
{
    lock_guard hold(&thread_lock(), "ktthread_class", __LINE__);
    if (thread)
        thread->ResumeThread();
}

void ktthread_class::join()
{
    join_semaphore.wait("ktthread_class", __LINE__);
}

void ktthread_class::run_here()
{
    ktthread_class* const outer = self;
    self = this;
    struct restore {
        ktthread_class* outer;
        ~restore() { self = outer; }
    } back{outer};
    run();
}

unsigned ktthread_class::thread_main(void* parameter)
{
    auto* object = static_cast<ktthread_class*>(parameter);
    self = object;
    run_final([object] { object->run(); });
    {
        lock_guard hold(&thread_lock(), "ktthread_class", __LINE__);
        object->thread = nullptr;  // the framework deletes its own thread object
    }
    self = nullptr;
    if (object->self_delete)
        delete object;
    else
        object->join_semaphore.release_semaphore();
    return 0;
}

ktthread_class* current_thread()
{
    return self;
}

void adopt_main_thread()
{
    static std::mutex adopting;
    static main_thread_holder main_object;
    std::lock_guard<std::mutex> hold(adopting);
    if (main_object.object || main_object.released)
        return;
    // A worker that reports before start-up must not become the main thread.
    if (self)
        return;
    main_object.object = new ktthread_class("", -1);
}

bool is_main_thread()
{
    const ktthread_class* main = main_thread.load(std::memory_order_acquire);
    return main && GetCurrentThreadId() == main->thread_id;
}

bool is_main_thread_object(const ktthread_class* thread)
{
    return thread && thread == main_thread.load(std::memory_order_acquire);
}

bool off_main_thread()
{
    const ktthread_class* main = main_thread.load(std::memory_order_acquire);
    return main && GetCurrentThreadId() != main->thread_id;
}

// A user-interface thread that waits serves the work other threads handed it
// (a rendering's box): the thread it waits for may be waiting for its answer.
void sleep_ms(uint32_t milliseconds)
{
    serve_handed_calls();
    Sleep(milliseconds);
}

void wait_on_clock(uint32_t milliseconds)
{
    serve_handed_calls();
    if (!manual_clock_installed()) {
        Sleep(milliseconds);
        return;
    }
    advance_manual_clock(milliseconds);
    std::this_thread::yield();
}
