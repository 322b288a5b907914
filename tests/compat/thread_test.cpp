/*
 * Checks the thread primitives: counting semaphores, CWinThread objects started suspended by
 * AfxBeginThread, re-entrant critical sections and a replaceable tick count. The CWinThread tests
 * pass a semaphore or an array through the thread parameter and wait on it or on the thread
 * handle, so each check follows the end of the thread procedure. The critical-section tests probe
 * the lock from a second std::thread, because only a thread other than the owner is shut out.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

#include "compat/CWinThread.h"
#include "compat/critical_section.h"
#include "compat/last_error.h"
#include "compat/semaphore.h"
#include "compat/tick_count.h"

TEST(semaphore, counts_up_to_its_maximum)
{
    HANDLE semaphore = CreateSemaphoreA(nullptr, 0, 2, nullptr);
    ASSERT_NE(semaphore, nullptr);
    // Created with a count of 0 and a maximum of 2, it is not signalled yet.
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_TIMEOUT);
    int previous = -1;
    // ReleaseSemaphore writes the count before the release, 0 here; the second release reaches the
    // maximum of 2, and a third fails with ERROR_TOO_MANY_POSTS, leaving the count at 2.
    EXPECT_TRUE(ReleaseSemaphore(semaphore, 1, &previous));
    EXPECT_EQ(previous, 0);
    EXPECT_TRUE(ReleaseSemaphore(semaphore, 1, nullptr));
    EXPECT_FALSE(ReleaseSemaphore(semaphore, 1, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_TOO_MANY_POSTS);
    // Two waits then consume the two counts, and a third times out.
    EXPECT_EQ(WaitForSingleObject(semaphore, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(semaphore, 1), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(semaphore, 1), WAIT_TIMEOUT);
    EXPECT_TRUE(CloseHandle(semaphore));
}

TEST(semaphore, bad_arguments)
{
    // An initial count above the maximum is refused, as is a name; a null handle fails release,
    // wait and close.
    EXPECT_EQ(CreateSemaphoreA(nullptr, 3, 2, nullptr), nullptr);
    EXPECT_EQ(CreateSemaphoreA(nullptr, 0, 1, "named"), nullptr);
    EXPECT_FALSE(ReleaseSemaphore(nullptr, 1, nullptr));
    EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
    EXPECT_FALSE(CloseHandle(nullptr));
}

static std::atomic<int> procedure_runs{0};
static UINT count_run(void* parameter)
{
    // Counts the run and signals the semaphore passed as parameter, so the test can wait for the
    // procedure to end.
    ++procedure_runs;
    ReleaseSemaphore(static_cast<HANDLE>(parameter), 1, nullptr);
    return 0;
}

TEST(CWinThread, suspended_thread_starts_on_resume_and_deletes_itself)
{
    procedure_runs = 0;
    HANDLE done = CreateSemaphoreA(nullptr, 0, 1, nullptr);
    // Started suspended, the thread already has its id, different from the caller's, but has not
    // run.
    CWinThread* thread = AfxBeginThread(count_run, done, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(thread->m_nThreadID, 0u);
    EXPECT_NE(thread->m_nThreadID, GetCurrentThreadId());
    EXPECT_EQ(WaitForSingleObject(done, 0), WAIT_TIMEOUT);
    EXPECT_EQ(procedure_runs, 0);
    // ResumeThread returns the suspend count before the call, 1.
    EXPECT_EQ(thread->ResumeThread(), 1u);
    EXPECT_EQ(WaitForSingleObject(done, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(procedure_runs, 1);
    CloseHandle(done);
}

TEST(CWinThread, kept_thread_signals_its_handle_when_ended)
{
    HANDLE done = CreateSemaphoreA(nullptr, 0, 1, nullptr);
    CWinThread* thread = AfxBeginThread(count_run, done, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    // Turning off m_bAutoDelete before resuming keeps the object alive after the procedure
    // returns, so m_hThread can be waited on and the test deletes the object itself.
    thread->m_bAutoDelete = FALSE;
    thread->ResumeThread();
    EXPECT_EQ(WaitForSingleObject(thread->m_hThread, INFINITE), WAIT_OBJECT_0);
    delete thread;
    CloseHandle(done);
}

TEST(CWinThread, never_resumed_thread_can_be_deleted)
{
    procedure_runs = 0;
    CWinThread* thread = AfxBeginThread(count_run, nullptr, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    // Deleting a thread that was never resumed ends it without running the procedure, so its null
    // parameter is never used.
    delete thread;
    EXPECT_EQ(procedure_runs, 0);
}

static UINT record_ids(void* parameter)
{
    auto* seen = static_cast<DWORD*>(parameter);
    // Reads the id twice to show it is the same on each call.
    seen[0] = GetCurrentThreadId();
    seen[1] = GetCurrentThreadId();
    return 0;
}

// The id a thread sees is the one its thread object gives, the same on every
// call, and not the id of the thread that started it.
TEST(CWinThread, thread_ids_differ_and_stay)
{
    DWORD seen[2] = {0, 0};
    CWinThread* thread = AfxBeginThread(record_ids, seen, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    thread->m_bAutoDelete = FALSE;
    // The id is read before the thread runs and compared afterwards with what the thread saw.
    const DWORD given = thread->m_nThreadID;
    thread->ResumeThread();
    ASSERT_EQ(WaitForSingleObject(thread->m_hThread, INFINITE), WAIT_OBJECT_0);
    delete thread;
    EXPECT_NE(given, 0u);
    EXPECT_EQ(seen[0], given);
    EXPECT_EQ(seen[1], given);
    EXPECT_NE(GetCurrentThreadId(), given);
}

// Whether a thread other than the owner can take the section right now.
static bool free_for_another_thread(CRITICAL_SECTION& section)
{
    bool free = false;
    std::thread other([&] {
        // Probes the section's pthread mutex from a new thread, and undoes a success at once so
        // the section's state is left as it was.
        free = pthread_mutex_trylock(&section.mutex) == 0;
        if (free)
            pthread_mutex_unlock(&section.mutex);
    });
    other.join();
    return free;
}

TEST(critical_section, reentrant_for_its_owner)
{
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    EnterCriticalSection(&section);
    EnterCriticalSection(&section);  // would deadlock without re-entry
    LeaveCriticalSection(&section);
    EXPECT_FALSE(free_for_another_thread(section));  // still held once
    LeaveCriticalSection(&section);
    // The second leave releases the section.
    EXPECT_TRUE(free_for_another_thread(section));
    DeleteCriticalSection(&section);
}

TEST(critical_section, try_enter_never_waits_for_another_thread)
{
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    EXPECT_TRUE(TryEnterCriticalSection(&section));
    EXPECT_TRUE(TryEnterCriticalSection(&section));  // its owner re-enters
    bool entered_elsewhere = true;
    // A TryEnterCriticalSection from another thread fails at once instead of waiting.
    std::thread([&] { entered_elsewhere = TryEnterCriticalSection(&section); }).join();
    EXPECT_FALSE(entered_elsewhere);
    LeaveCriticalSection(&section);
    LeaveCriticalSection(&section);
    EXPECT_TRUE(free_for_another_thread(section));
    DeleteCriticalSection(&section);
}

static DWORD fixed_ticks()
{
    return 12345;
}

TEST(GetTickCount, is_monotonic_and_replaceable)
{
    DWORD first = GetTickCount();
    DWORD second = GetTickCount();
    // Unsigned subtraction keeps the difference small even if the count wraps between the two
    // reads.
    EXPECT_LE(static_cast<DWORD>(second - first), 1000u);
    // install_tick_source returns the source it replaces, which is put back so later reads use the
    // running clock again.
    tick_source previous = install_tick_source(fixed_ticks);
    EXPECT_EQ(GetTickCount(), 12345u);
    install_tick_source(previous);
    EXPECT_NE(GetTickCount(), 12345u);
}
