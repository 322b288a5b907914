#pragma once
// Holds one system handle (a semaphore or a find handle) and closes it when it goes.

#include <cstdint>

#include "compat/win_types.h"

class handle_class {
public:
    handle_class() = default;
    ~handle_class();
    handle_class(const handle_class&) = delete;
    handle_class& operator=(const handle_class&) = delete;

    // An unnamed semaphore, count 0, maximum 100, in place of what is held.
    void create_semaphore();
    void release_semaphore();
    void close();
    // Closes a find handle of a directory walk.
    void find_close();

    // Waits until the handle is signalled; while the calling thread's poll
    // interval is not negative, in steps of it, asking it again after each
    // step (that is where the thread does its periodic work). The file and line
    // note the caller. Answers the wait's result (WAIT_OBJECT_0 ...).
    uint32_t wait(const char* file = nullptr, int line = 0);

    HANDLE handle = nullptr;
};
