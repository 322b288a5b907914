/*
 * Checks that run_in_parallel runs each of its count jobs once, job 0 on the calling thread and
 * the rest on other threads. When jobs throw, it waits for every job to end and then rethrows the
 * failure of the lowest-numbered job.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "foundation/run_in_parallel.h"

TEST(run_in_parallel, every_job_runs_once_and_the_lowest_failure_comes_back_after_all_ended)
{
    // A count of 0 runs nothing and must return normally.
    for (int32_t count : {0, 1, 2, 5}) {
        SCOPED_TRACE(count);
        std::vector<std::atomic<int32_t>> runs(static_cast<size_t>(count));
        std::vector<std::thread::id> on(static_cast<size_t>(count));
        run_in_parallel(count, [&](int32_t k) {
            ++runs[size_t(k)];
            on[size_t(k)] = std::this_thread::get_id();
        });
        for (int32_t k = 0; k < count; ++k)
            EXPECT_EQ(runs[size_t(k)].load(), 1);
        if (count > 0) {
            EXPECT_EQ(on[0], std::this_thread::get_id());  // job 0 on the calling thread
        }
        for (int32_t k = 1; k < count; ++k)
            EXPECT_NE(on[size_t(k)], std::this_thread::get_id());
    }

    std::atomic<int32_t> ended{0};
    try {
        run_in_parallel(4, [&](int32_t k) {
            ++ended;
            // Jobs 2 and 3 both fail, and "two" must come back whichever of them failed first.
            if (k == 2 || k == 3)
                throw std::runtime_error(k == 2 ? "two" : "three");
        });
        ADD_FAILURE() << "no failure came back";
    } catch (const std::runtime_error& failure) {
        EXPECT_STREQ(failure.what(), "two");
    }
    // All four jobs ran even though two of them threw.
    EXPECT_EQ(ended.load(), 4);
}
