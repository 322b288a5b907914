#pragma once
// Mutexes that may be shared by name between processes. The owning thread may
// take one again; a mutex whose owner died is handed on as abandoned.

#include "compat/kernel_object.h"

// A name that exists already is opened and the last error set to ERROR_ALREADY_EXISTS.
HANDLE CreateMutexA(void* security, BOOL initially_owned, LPCSTR name);
BOOL ReleaseMutex(HANDLE mutex);

class CMutex {
public:
    explicit CMutex(BOOL initially_owned = FALSE, LPCSTR name = nullptr, void* security = nullptr);
    ~CMutex();
    CMutex(const CMutex&) = delete;
    CMutex& operator=(const CMutex&) = delete;

    // True when the mutex was taken within the time (also when it was abandoned).
    BOOL Lock(DWORD timeout_ms = INFINITE);
    BOOL Unlock();

    HANDLE m_hObject;  // null when the mutex could not be made
};
