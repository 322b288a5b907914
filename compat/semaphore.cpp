/*
 * Counting semaphores as kernel objects. CreateSemaphoreA checks the counts and makes a
 * semaphore_object. A wait takes one unit under the object's mutex. ReleaseSemaphore finds the
 * object by its dynamic type and adds units, then wakes waiters. The count stays within 0 ..
 * maximum, because a wait only takes a unit when one is there and a release that would pass the
 * maximum adds nothing.
 */
#include "compat/semaphore.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "compat/last_error.h"

namespace {

struct semaphore_object : kernel_object {
    std::mutex mutex;
    std::condition_variable signalled;
    int count;
    int maximum;

    semaphore_object(int initial, int maximum_count) : count(initial), maximum(maximum_count) {}

    DWORD wait_for(DWORD timeout_ms) override
    {
        std::unique_lock<std::mutex> hold(mutex);
        // The predicate is checked again after every wakeup. A spurious wakeup, or a unit already
        // taken by another waiter, therefore never drives count below zero.
        auto available = [this] { return count > 0; };
        // With a finite timeout, wait_for answers false when the time ran out with count still 0,
        // and nothing is taken.
        if (timeout_ms == INFINITE) {
            signalled.wait(hold, available);
        } else if (!signalled.wait_for(hold, std::chrono::milliseconds(timeout_ms), available)) {
            return WAIT_TIMEOUT;
        }
        --count;
        return WAIT_OBJECT_0;
    }

    BOOL release(int by, int* previous)
    {
        std::lock_guard<std::mutex> hold(mutex);
        // The check is written as maximum - count so it cannot overflow. For example, with maximum
        // 5 and count 3, a release of 3 exceeds 2 and fails with count left unchanged.
        if (by <= 0 || by > maximum - count) {
            SetLastError(by <= 0 ? ERROR_INVALID_PARAMETER : ERROR_TOO_MANY_POSTS);
            return FALSE;
        }
        if (previous)
            *previous = count;
        count += by;
        // One added unit can satisfy only one waiter. With more units, all waiters wake and each
        // rechecks the predicate, so at most `by` of them proceed.
        if (by == 1)
            signalled.notify_one();
        else
            signalled.notify_all();
        return TRUE;
    }
};

}  // namespace

HANDLE CreateSemaphoreA(void* security, int initial_count, int maximum_count, LPCSTR name)
{
    // Any name is refused, as are counts outside 0 <= initial <= maximum with maximum >= 1.
    if (name || maximum_count <= 0 || initial_count < 0 || initial_count > maximum_count) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return new semaphore_object(initial_count, maximum_count);
}

BOOL ReleaseSemaphore(HANDLE semaphore, int count, int* previous_count)
{
    // dynamic_cast yields null for a null handle and for a kernel object of another kind, so both
    // report ERROR_INVALID_HANDLE.
    auto* object = dynamic_cast<semaphore_object*>(semaphore);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return object->release(count, previous_count);
}
