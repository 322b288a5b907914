#pragma once
// Work split into a few jobs run at once: job 0 on the calling thread, the
// others each on a thread of its own, all ended before the call returns.

#include <cstdint>
#include <functional>

// Runs job(0) .. job(count - 1). When a thread cannot be started, the
// calling thread runs that job and the ones after it itself. After all have
// ended, the failure of the lowest job that failed is rethrown.
void run_in_parallel(int32_t count, const std::function<void(int32_t)>& job);
