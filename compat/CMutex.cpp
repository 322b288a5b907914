/*
 * Builds Windows-style mutex handles on recursive, robust POSIX mutexes. An unnamed mutex lives on
 * the heap; a named one lives in a process-shared block attached by name. CreateMutexA attaches or
 * allocates, maps the block and takes the lock if asked. wait_for turns pthread results into wait
 * codes and reports an owner's death as abandoned. CMutex holds one such handle and forwards Lock
 * and Unlock to the wait and release calls.
 */
#include "compat/CMutex.h"

#include <pthread.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "compat/last_error.h"
#include "compat/shared_name.h"

namespace {

// Recursive lets the owning thread lock again, with each lock needing its own unlock; robust makes
// a lock whose owner died return EOWNERDEAD instead of blocking.
void initialise(pthread_mutex_t* mutex, bool shared)
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
    if (shared)
        pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
    pthread_mutex_init(mutex, &attributes);
    pthread_mutexattr_destroy(&attributes);
}

// Runs while no other process can attach: the block is new or its users are gone.
void initialise_shared(int descriptor, void* context)
{
    // Mapped only to initialise the mutex in place, then unmapped; CreateMutexA maps the block
    // again for its own use.
    void* memory = mmap(nullptr, sizeof(pthread_mutex_t), PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
    if (memory == MAP_FAILED)
        return;
    initialise(static_cast<pthread_mutex_t*>(memory), true);
    munmap(memory, sizeof(pthread_mutex_t));
}

struct mutex_object : kernel_object {
    std::string path;  // empty for a mutex of this process alone
    int descriptor = -1;
    pthread_mutex_t* mutex = nullptr;

    ~mutex_object() override
    {
        if (path.empty()) {
            if (mutex) {
                pthread_mutex_destroy(mutex);
                delete mutex;
            }
            return;
        }
        // A mutex this thread still holds keeps its page: unmapped, its
        // owner's death could not be noticed and the others would wait for ever.
        if (mutex && mutex->__data.__owner != gettid())
            munmap(mutex, sizeof(pthread_mutex_t));
        detach_shared_name(path, descriptor);
    }

    DWORD wait_for(DWORD timeout_ms) override
    {
        int result;
        if (timeout_ms == INFINITE) {
            result = pthread_mutex_lock(mutex);
        } else {
            timespec deadline;
            // The monotonic clock keeps a change of wall-clock time from stretching or shortening
            // the wait.
            clock_gettime(CLOCK_MONOTONIC, &deadline);
            // Worked: a timeout of 1500 with tv_nsec at 800000000 gives +1 s and 1300000000 ns,
            // which the carry turns into +2 s and 300000000 ns.
            deadline.tv_sec += timeout_ms / 1000;
            deadline.tv_nsec += static_cast<long>(timeout_ms % 1000) * 1000000;
            if (deadline.tv_nsec >= 1000000000) {
                deadline.tv_sec += 1;
                deadline.tv_nsec -= 1000000000;
            }
            result = pthread_mutex_clocklock(mutex, CLOCK_MONOTONIC, &deadline);
        }
        if (result == 0)
            return WAIT_OBJECT_0;
        if (result == EOWNERDEAD) {
            // The caller now owns the mutex; marking it consistent lets later unlocks and locks
            // work normally.
            pthread_mutex_consistent(mutex);
            return WAIT_ABANDONED;
        }
        return result == ETIMEDOUT ? WAIT_TIMEOUT : WAIT_FAILED;
    }
};

}  // namespace

HANDLE CreateMutexA(void* security, BOOL initially_owned, LPCSTR name)
{
    auto* object = new mutex_object;
    bool existed = false;
    if (name) {
        object->path = shared_object_path("mutex", name);
        shared_name_attachment attachment =
            attach_shared_name(object->path, sizeof(pthread_mutex_t), initialise_shared, nullptr);
        object->descriptor = attachment.descriptor;
        existed = attachment.existed;
        if (object->descriptor >= 0) {
            void* memory = mmap(nullptr, sizeof(pthread_mutex_t), PROT_READ | PROT_WRITE, MAP_SHARED,
                                object->descriptor, 0);
            if (memory != MAP_FAILED)
                object->mutex = static_cast<pthread_mutex_t*>(memory);
        }
    } else {
        object->mutex = new pthread_mutex_t;
        initialise(object->mutex, false);
    }
    if (!object->mutex) {
        delete object;
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // Blocks until the mutex is free; for a named mutex held elsewhere this waits with no limit.
    if (initially_owned)
        object->wait_for(INFINITE);
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return object;
}

BOOL ReleaseMutex(HANDLE mutex)
{
    auto* object = dynamic_cast<mutex_object*>(mutex);
    // Unlocking a mutex this thread does not hold fails, and that failure is reported like a bad
    // handle.
    if (!object || pthread_mutex_unlock(object->mutex) != 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

CMutex::CMutex(BOOL initially_owned, LPCSTR name, void* security)
    : m_hObject(CreateMutexA(security, initially_owned, name))
{}

CMutex::~CMutex()
{
    if (m_hObject)
        CloseHandle(m_hObject);
}

BOOL CMutex::Lock(DWORD timeout_ms)
{
    DWORD result = WaitForSingleObject(m_hObject, timeout_ms);
    // An abandoned mutex counts as taken, since the wait left this thread owning it.
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

BOOL CMutex::Unlock()
{
    return ReleaseMutex(m_hObject);
}
