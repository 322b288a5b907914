#pragma once
// A block of memory shared by name between running instances, with the one
// mutex that orders every instance's access to every such block.

#include <cstdint>

#include "compat/win_types.h"
#include "foundation/string_class.h"

class CMutex;

class CSharedMemory {
public:
    // Throws the framework's memory exception when the block cannot be made.
    CSharedMemory(uint32_t size, const char* name);
    virtual ~CSharedMemory();
    CSharedMemory(const CSharedMemory&) = delete;
    CSharedMemory& operator=(const CSharedMemory&) = delete;

    // Makes or opens the block (a null name makes a unique one); true on success.
    bool create(uint32_t size, const char* name);
    // Waits for the shared mutex without time limit; around every access to the block.
    bool lock();
    bool unlock();
    // True when this instance made the block, false when it existed already.
    bool is_new() const { return created_new != 0; }
    void close();

    void* view = nullptr;
    uint32_t size = 0;
    HANDLE mapping = nullptr;
    string_class name;
    CMutex* mutex = nullptr;
    int32_t created_new = 0;
};

// The name of the mutex of every shared block.
const char* shared_memory_mutex_name();
