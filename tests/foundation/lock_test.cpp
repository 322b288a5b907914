/*
 * Checks that lock_guard takes a lock_class when constructed and leaves it when destroyed. A null
 * or disabled lock is not taken, the same thread may enter again, and other threads wait until the
 * guard is left. A lock disabled while held is still left. free_for_another_thread probes the
 * mutex inside the lock's section from a fresh thread, because the owning thread could re-enter
 * it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "foundation/gdi_lock.h"
#include "foundation/lock_guard.h"

namespace {

// Whether another thread can take the lock's mutex right now.
bool free_for_another_thread(lock_class& lock)
{
    bool free = false;
    std::thread other([&] {
        // trylock returns 0 only when the mutex was free; the probe unlocks at once, so the state
        // the test set up is left as it was.
        free = pthread_mutex_trylock(&lock.section.mutex) == 0;
        if (free)
            pthread_mutex_unlock(&lock.section.mutex);
    });
    other.join();
    return free;
}

}  // namespace

TEST(lock_guard, null_lock_does_nothing)
{
    // With nullptr the guard keeps no lock and has nothing to leave.
    lock_guard guard(nullptr, "lock_test", __LINE__);
    EXPECT_EQ(guard.lock, nullptr);
}

TEST(lock_guard, records_where_it_was_taken)
{
    lock_class lock;
    lock_guard guard(&lock, "lock_test", 42);
    EXPECT_STREQ(guard.file, "lock_test");
    EXPECT_EQ(guard.line, 42);
    EXPECT_EQ(guard.lock, &lock);
}

TEST(lock_guard, disabled_lock_is_not_taken)
{
    // A lock built with false is disabled, so the guard leaves the mutex free.
    lock_class lock(false);
    lock_guard guard(&lock, "lock_test", __LINE__);
    EXPECT_TRUE(free_for_another_thread(lock));
}

TEST(lock_guard, owner_may_enter_again)
{
    lock_class lock;
    {
        lock_guard outer(&lock, "lock_test", __LINE__);
        {
            lock_guard inner(&lock, "lock_test", __LINE__);  // would deadlock without re-entry
        }
        // Leaving the inner guard does not free the lock the outer one holds.
        EXPECT_FALSE(free_for_another_thread(lock));
    }
    EXPECT_TRUE(free_for_another_thread(lock));
}

TEST(lock_guard, excludes_other_threads_until_left)
{
    lock_class lock;
    std::atomic<bool> trying{false};
    std::atomic<bool> other_took{false};
    std::thread other;
    {
        lock_guard guard(&lock, "lock_test", __LINE__);
        other = std::thread([&] {
            trying = true;
            lock_guard theirs(&lock, "lock_test", __LINE__);
            other_took = true;
        });
        // Waits until the other thread is about to take the lock, so the sleep that follows covers
        // its attempt.
        while (!trying)
            std::this_thread::yield();
        // Without the lock the other thread would be through by now.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(other_took);
    }
    // Leaving the guard frees the lock; the other thread then takes it, sets the flag and leaves
    // it before join returns.
    other.join();
    EXPECT_TRUE(other_took);
}

TEST(lock_guard, lock_disabled_while_held_is_still_left)
{
    lock_class lock;
    {
        lock_guard guard(&lock, "lock_test", __LINE__);
        // Clearing enabled while the lock is held must not stop the guard from unlocking, or the
        // mutex would stay taken.
        lock.enabled = false;
    }
    lock.enabled = true;
    EXPECT_TRUE(free_for_another_thread(lock));
}

// Usable before any constructor has run.
constinit lock_class static_lock(true);

TEST(lock_class, static_lock_is_ready_and_gdi_lock_exists)
{
    lock_guard guard(&static_lock, "lock_test", __LINE__);
    lock_guard drawing(&gdi_lock, "lock_test", __LINE__);
    // gdi_lock is a global lock that starts enabled.
    EXPECT_EQ(gdi_lock.enabled, 1);
}
