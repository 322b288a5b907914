/*
 * Runs job indices 0 to count - 1 at once. Index 0, and any index not handed to a thread, runs on
 * the calling thread; the rest run on job_thread objects. Each thread keeps its exception in
 * failure, and all threads are joined before the lowest failure is rethrown.
 */
#include "foundation/run_in_parallel.h"

#include <exception>
#include <memory>
#include <vector>

#include "foundation/ktthread_class.h"

namespace {

class job_thread : public ktthread_class {
public:
    job_thread(const std::function<void(int32_t)>& job, int32_t index)
        : ktthread_class("parallel_job", 0, true), job_(job), index_(index)
    {}
    void run() override
    {
        try {
            job_(index_);
        } catch (...) {
            failure = std::current_exception();
        }
    }

    std::exception_ptr failure;

private:
    const std::function<void(int32_t)>& job_;
    int32_t index_;
};

}  // namespace

void run_in_parallel(int32_t count, const std::function<void(int32_t)>& job)
{
    std::vector<std::unique_ptr<job_thread>> threads;
    // Reserved up front so that the push_back after a thread has started never has to grow the
    // vector.
    threads.reserve(size_t(count > 1 ? count - 1 : 0));
    try {
        for (int32_t k = 1; k < count; ++k) {
            auto thread = std::make_unique<job_thread>(job, k);
            thread->resume();
            threads.push_back(std::move(thread));
        }
    } catch (...) {
        // Fewer threads: the jobs not handed out are run here.
    }
    std::vector<std::exception_ptr> failures(size_t(count > 0 ? count : 0));
    const int32_t started = int32_t(threads.size());
    for (int32_t k = 0; k < count; ++k) {
        // Threads hold indices 1 to started, in order. With count 4 and the third thread failing
        // to start, started is 1 and this thread runs 0, 2 and 3.
        if (k >= 1 && k <= started)
            continue;
        try {
            job(k);
        } catch (...) {
            failures[size_t(k)] = std::current_exception();
        }
    }
    for (int32_t k = 0; k < started; ++k) {
        threads[size_t(k)]->join();
        failures[size_t(k) + 1] = threads[size_t(k)]->failure;
    }
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}
