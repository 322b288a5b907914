#pragma once
// The base of every thread of the program, and the object of the user-interface thread.

#include <cstdint>

#include "foundation/handle_class.h"

class CWinThread;

class ktthread_class {
public:
    static constexpr int same_thread = 1;

    // A negative mode adopts the calling thread as the main (user-interface)
    // thread. same_thread makes none: the caller runs the body with
    // run_here. Any other mode makes a new thread, suspended, with the given
    // stack size in bytes (0 the default).
    // A joinable thread's object stays when its body ends and the owner waits
    // on join_semaphore; any other deletes itself.
    explicit ktthread_class(const char* name, int mode = 0, bool joinable = false, uint32_t stack_size = 0);
    virtual ~ktthread_class();
    ktthread_class(const ktthread_class&) = delete;
    ktthread_class& operator=(const ktthread_class&) = delete;

    // Milliseconds between the wake-ups of this thread's waits, which also do
    // the thread's periodic work here; negative waits without waking.
    virtual int poll_interval();
    // The body.
    virtual void run();
    // True on the renderer's threads, which read the render-time values.
    virtual bool is_rendering_thread();

    // Starts the suspended thread.
    void resume();
    // Waits until a joinable thread's body has ended; the owner then deletes it.
    void join();
    // Runs the body of a same_thread object on the calling thread, as this
    // thread's object meanwhile (its waits tick it); never deletes it.
    void run_here();

    uint8_t self_delete;
    const char* name;    // not copied; names its errors on standard error (the interface thread's in the box)
    CWinThread* thread;  // null for an adopted thread and once the body has ended
    uint32_t thread_id;
    handle_class join_semaphore;

private:
    static unsigned thread_main(void* parameter);
};

// The calling thread's object, null on a thread that has none.
ktthread_class* current_thread();
// Makes the object of the user-interface thread (empty name) once; later calls do nothing.
void adopt_main_thread();
bool is_main_thread();
// Whether the object is the user-interface thread's own (not a thread object
// run on it, as a rendering in place is).
bool is_main_thread_object(const ktthread_class* thread);
// True on a thread other than the user-interface thread once that one exists.
bool off_main_thread();
void sleep_ms(uint32_t milliseconds);
// A wait of the program's clock: sleeps, or with a test's manual clock
// moves it on by the time and only yields.
void wait_on_clock(uint32_t milliseconds);
