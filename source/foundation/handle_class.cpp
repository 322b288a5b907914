/*
 * Owns a kernel handle and a find handle and closes both on destruction. close and find_close null
 * their field, so a second call does nothing. create_semaphore replaces the held handle, and wait
 * polls at the calling thread's interval.
 */
#include "foundation/handle_class.h"

#include "compat/folder_search.h"
#include "compat/kernel_object.h"
#include "compat/semaphore.h"
#include "foundation/errors.h"
#include "foundation/ktthread_class.h"

handle_class::~handle_class()
{
    close();
    find_close();
}

void handle_class::create_semaphore()
{
    // Closing first keeps the replaced handle from leaking.
    close();
    handle = CreateSemaphoreA(nullptr, 0, 100, nullptr);
    if (!handle)
        throw zolve_error(414, "handle_class", __LINE__);
}

void handle_class::release_semaphore()
{
    ReleaseSemaphore(handle, 1, nullptr);
}

void handle_class::close()
{
    if (handle)
        CloseHandle(handle);
    handle = nullptr;
}

void handle_class::find_close()
{
    if (search)
        FindClose(search);
    search = nullptr;
}

uint32_t handle_class::wait(const char* file, int line)
{
    ktthread_class* thread = current_thread();
    // With no current thread, or a negative interval, the call makes one infinite wait.
    int interval = thread ? thread->poll_interval() : -1;
    for (;;) {
        if (interval < 0)
            return WaitForSingleObject(handle, INFINITE);
        DWORD result = WaitForSingleObject(handle, static_cast<DWORD>(interval));
        if (result != WAIT_TIMEOUT)
            return result;
        // Read again after each timeout, so the thread can change its step, or turn it negative
        // for an unbounded wait.
        interval = thread->poll_interval();
    }
}
