/*
 * Makes or opens a named shared memory block, maps all of it and pairs it with the one named mutex
 * every block shares. create either finishes all three steps or leaves the object closed. close
 * releases them in reverse order, and lock and unlock answer false while no mutex is held.
 */
#include "foundation/CSharedMemory.h"

#include <cstdio>

#include "compat/CException.h"
#include "compat/CMutex.h"
#include "compat/file_mapping.h"
#include "compat/guid.h"
#include "compat/last_error.h"

const char* shared_memory_mutex_name()
{
    // The name is built once, on the first call, and the same static buffer is then returned to
    // every caller.
    static char name[64];
    static bool made = [] {
        std::snprintf(name, sizeof name, "92H34T06-0275-95r7-C606-937885644UZ2-%o", 32428u);
        return true;
    }();
    (void)made;
    return name;
}

CSharedMemory::CSharedMemory(uint32_t size, const char* name)
{
    if (!create(size, name))
        AfxThrowMemoryException();
}

CSharedMemory::~CSharedMemory()
{
    close();
}

bool CSharedMemory::create(uint32_t size, const char* name)
{
    // A second create first releases the block this object already held.
    close();
    char unique_name[40];
    if (!name) {
        GUID guid;
        char16_t wide[40];
        int length = CoCreateGuid(&guid) == S_OK ? StringFromGUID2(guid, wide, 40) : 0;
        if (length == 0)
            return false;
        // Only what was written, its NUL included: the rest of the buffer is unset.
        for (int i = 0; i < length; ++i)
            unique_name[i] = static_cast<char>(wide[i]);
        name = unique_name;
    }

    HANDLE new_mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name);
    if (!new_mapping)
        return false;
    // This is read straight after the mapping call, which sets ERROR_ALREADY_EXISTS when the name
    // opened an existing block.
    int32_t made_new = GetLastError() != ERROR_ALREADY_EXISTS;

    void* new_view = MapViewOfFile(new_mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0);
    if (!new_view) {
        CloseHandle(new_mapping);
        return false;
    }

    // The mutex is asked for with initial ownership, and it is unlocked only after every member
    // has been set.
    auto* new_mutex = new CMutex(TRUE, shared_memory_mutex_name());
    if (!new_mutex->m_hObject) {
        delete new_mutex;
        UnmapViewOfFile(new_view);
        CloseHandle(new_mapping);
        return false;
    }

    this->size = size;
    this->name = name;
    mutex = new_mutex;
    mapping = new_mapping;
    view = new_view;
    created_new = made_new;
    mutex->Unlock();
    return true;
}

// A closed or failed block has no mutex: answer false instead of crashing.
bool CSharedMemory::lock()
{
    if (!mutex)
        return false;
    mutex->Lock(INFINITE);
    return true;
}

bool CSharedMemory::unlock()
{
    if (!mutex)
        return false;
    mutex->Unlock();
    return true;
}

void CSharedMemory::close()
{
    delete mutex;
    mutex = nullptr;
    if (view)
        UnmapViewOfFile(view);
    view = nullptr;
    if (mapping)
        CloseHandle(mapping);
    mapping = nullptr;
    name = "";
    size = 0;
    created_new = 0;
}
