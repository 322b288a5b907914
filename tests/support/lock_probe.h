#pragma once
// Whether a lock is held: another thread tries it (its owner would re-enter).

#include <thread>

#include "foundation/lock_class.h"

inline bool free_for_another_thread(lock_class& lock)
{
    bool free = false;
    std::thread([&] {
        if (TryEnterCriticalSection(&lock.section)) {
            free = true;
            LeaveCriticalSection(&lock.section);
        }
    }).join();
    return free;
}
