#pragma once
// Holds a lock for a scope and notes where it was taken. A null or disabled lock is not taken.

#include "foundation/lock_class.h"

class lock_guard {
public:
    lock_guard(lock_class* lock, const char* file, int line);
    ~lock_guard();
    lock_guard(const lock_guard&) = delete;
    lock_guard& operator=(const lock_guard&) = delete;

    const char* file;
    int line;
    lock_class* lock;

private:
    // Leave only what was entered: a lock enabled or disabled while held would
    // otherwise be left without being held, or stay held for ever.
    bool entered;
};
