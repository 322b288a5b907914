/*
 * Enters the lock's critical section on construction and leaves it on destruction, but only when
 * it was entered.
 */
#include "foundation/lock_guard.h"

lock_guard::lock_guard(lock_class* lock, const char* file, int line)
    : file(file), line(line), lock(lock), entered(lock && lock->enabled)
{
    if (entered)
        EnterCriticalSection(&lock->section);
}

lock_guard::~lock_guard()
{
    if (entered)
        LeaveCriticalSection(&lock->section);
}
