#pragma once
// Objects of the system that a HANDLE stands for: waitable, closed by CloseHandle.

#include "compat/win_types.h"

constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_ABANDONED = 0x80;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

struct kernel_object {
    virtual ~kernel_object() = default;
    // Waits up to timeout_ms (INFINITE: without limit) for the object to be signalled.
    virtual DWORD wait_for(DWORD timeout_ms) { return WAIT_FAILED; }
};

BOOL CloseHandle(HANDLE handle);
DWORD WaitForSingleObject(HANDLE handle, DWORD timeout_ms);
