/*
 * Checks handle_class waits, semaphores and find handles on the compat layer. scripted_object
 * answers each wait from a list and records the time-out asked for, so waits in steps need no
 * clock; waiting_thread runs a wait on its own ktthread_class thread with poll intervals taken
 * from a list. The cases show the wait asking the thread for an interval before each wait, waiting
 * without limit on a negative one, and waiting again only while the answer is WAIT_TIMEOUT.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "compat/folder_search.h"
#include "compat/kernel_object.h"
#include "foundation/handle_class.h"
#include "foundation/ktthread_class.h"
#include "foundation/scratch_folder.h"

namespace {

// A handle whose waits answer from a script and note the time-out asked for, so
// that waiting in steps needs no clock.
struct scripted_object : kernel_object {
    std::vector<DWORD> answers;
    std::vector<DWORD> timeouts;

    DWORD wait_for(DWORD timeout_ms) override
    {
        timeouts.push_back(timeout_ms);
        // Past the script every wait fails, so a wait loop that asks too often ends instead of
        // hanging.
        if (timeouts.size() > answers.size())
            return WAIT_FAILED;
        return answers[timeouts.size() - 1];
    }
};

// Waits on a scripted handle from its own thread, whose poll intervals come from a list.
struct waiting_thread : ktthread_class {
    std::vector<int> intervals;
    int polls = 0;
    handle_class handle;
    scripted_object* object;
    uint32_t result = 0;

    waiting_thread(std::vector<int> intervals, std::vector<DWORD> answers)
        : ktthread_class("waiting", 0, true), intervals(std::move(intervals)), object(new scripted_object)
    {
        object->answers = std::move(answers);
        handle.handle = object;
    }
    int poll_interval() override
    {
        // Past the end of the list the last interval repeats.
        int interval = intervals[polls < static_cast<int>(intervals.size()) ? polls : intervals.size() - 1];
        ++polls;
        return interval;
    }
    void run() override { result = handle.wait("handle_test", 1); }
};

}  // namespace

TEST(handle_class, wait_steps_by_the_poll_interval_asking_it_once_per_wake_up)
{
    struct {
        const char* name;
        std::vector<int> intervals;
        std::vector<DWORD> answers;
        std::vector<DWORD> timeouts;
        uint32_t result;
    } cases[] = {
        {"negative: one wait without limit", {-1}, {WAIT_OBJECT_0}, {INFINITE}, WAIT_OBJECT_0},
        {"50 ms: wakes twice, then signalled",
         {50},
         {WAIT_TIMEOUT, WAIT_TIMEOUT, WAIT_OBJECT_0},
         {50, 50, 50},
         WAIT_OBJECT_0},
        {"interval asked again after each wake-up",
         {50, 20, -1},
         {WAIT_TIMEOUT, WAIT_TIMEOUT, WAIT_OBJECT_0},
         {50, 20, INFINITE},
         WAIT_OBJECT_0},
        {"first other result ends it", {10}, {WAIT_TIMEOUT, WAIT_ABANDONED}, {10, 10}, WAIT_ABANDONED},
        {"failure ends it", {0}, {WAIT_FAILED}, {0}, WAIT_FAILED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh thread and script, deleted after its checks.
        auto* thread = new waiting_thread(c.intervals, c.answers);
        thread->resume();
        // Joined before reading result and the recorded time-outs, so the thread's writes are
        // seen.
        thread->join();
        EXPECT_EQ(thread->result, c.result);
        EXPECT_EQ(thread->object->timeouts, c.timeouts);
        // polls equals the number of waits: the interval is asked once per wake-up, not once up
        // front.
        EXPECT_EQ(thread->polls, static_cast<int>(c.timeouts.size()));
        delete thread;
    }
}

TEST(handle_class, thread_without_thread_object_waits_without_limit)
{
    auto* object = new scripted_object;
    object->answers = {WAIT_OBJECT_0};
    handle_class handle;
    handle.handle = object;
    uint32_t result = 0;
    // A std::thread has no ktthread_class object, so there is no interval to ask and the single
    // wait has no limit.
    std::thread plain([&] { result = handle.wait(); });
    plain.join();
    EXPECT_EQ(result, WAIT_OBJECT_0);
    EXPECT_EQ(object->timeouts, std::vector<DWORD>{INFINITE});
}

TEST(handle_class, semaphore_starts_at_0_and_counts_up_to_100)
{
    handle_class semaphore;
    semaphore.create_semaphore();
    // A new semaphore starts at 0, so a wait with a zero time-out times out.
    EXPECT_EQ(WaitForSingleObject(semaphore.handle, 0), WAIT_TIMEOUT);
    for (int i = 0; i < 101; ++i)
        semaphore.release_semaphore();  // the 101st is refused
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(WaitForSingleObject(semaphore.handle, 0), WAIT_OBJECT_0) << i;
    // With the count capped at 100, exactly 100 waits succeed.
    EXPECT_EQ(WaitForSingleObject(semaphore.handle, 0), WAIT_TIMEOUT);
    semaphore.close();
    EXPECT_EQ(semaphore.handle, nullptr);
    semaphore.close();  // closing twice does nothing
}

TEST(handle_class, holds_and_closes_a_find_handle)
{
    scratch_folder folder;
    folder.write("a.txt", "a");
    WIN32_FIND_DATAA found;
    {
        handle_class walk;
        // A find walk is held in search, apart from handle.
        walk.search = FindFirstFileA(folder.file("*.txt").c_str(), &found);
        ASSERT_NE(walk.search, nullptr);
        walk.find_close();
        // find_close nulls search, leaving the repeat call below nothing to close.
        EXPECT_EQ(walk.search, nullptr);
        walk.find_close();
    }
    {
        // A walk left by an exception: the holder closes it (a leak otherwise).
        handle_class walk;
        walk.search = FindFirstFileA(folder.file("*.txt").c_str(), &found);
        ASSERT_NE(walk.search, nullptr);
    }
}
