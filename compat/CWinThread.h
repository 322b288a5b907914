#pragma once
// Threads of the framework: made suspended or running, resumed, and (by
// default) deleting their own object when their procedure returns.

#include <memory>

#include "compat/kernel_object.h"

using AFX_THREADPROC = UINT (*)(void* parameter);

constexpr DWORD CREATE_SUSPENDED = 0x4;
constexpr int THREAD_PRIORITY_NORMAL = 0;

struct thread_state;

class CWinThread {
public:
    ~CWinThread();
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;

    // Starts the thread when its suspend count reaches 0; answers the count before.
    DWORD ResumeThread();

    HANDLE m_hThread = nullptr;  // signalled when the procedure has returned
    DWORD m_nThreadID = 0;
    BOOL m_bAutoDelete = TRUE;  // delete this object when the procedure returns

private:
    CWinThread() = default;
    friend CWinThread* AfxBeginThread(AFX_THREADPROC, void*, int, UINT, DWORD, void*);
    std::shared_ptr<thread_state> state_;
};

// Makes a thread that runs procedure(parameter); stack_size 0 is the default.
// Throws the framework's memory exception when no thread can be made.
CWinThread* AfxBeginThread(AFX_THREADPROC procedure, void* parameter, int priority = THREAD_PRIORITY_NORMAL,
                           UINT stack_size = 0, DWORD flags = 0, void* security = nullptr);

DWORD ResumeThread(HANDLE thread);
// The calling thread's id; ids are never 0 and never reused.
DWORD GetCurrentThreadId();
// The process's id as the system gives it.
DWORD GetCurrentProcessId();
void Sleep(DWORD milliseconds);
