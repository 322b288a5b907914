#pragma once
// Holds one system handle (a semaphore or a find handle) and closes it when it goes.

#include <cstdint>

#include "compat/win_types.h"

struct folder_search;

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
    // Closes the find handle of a directory walk held in search.
    void find_close();

    // Waits until the handle is signalled; while the calling thread's poll
    // interval is not negative, in steps of it, asking it again after each
    // step (that is where the thread does its periodic work). The file and line
    // note the caller. Answers the wait's result (WAIT_OBJECT_0 ...).
    uint32_t wait(const char* file = nullptr, int line = 0);

    HANDLE handle = nullptr;
    // A find handle is no waitable object on this platform: it is kept apart,
    // so that closing it never treats it as one.
    folder_search* search = nullptr;
};
