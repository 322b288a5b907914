#include "foundation/abort_request.h"

#include <atomic>

namespace {
// Written by the watcher and by the user-interface thread, read by renderings.
std::atomic<bool> abort_requested{false};
}  // namespace

bool is_abort_requested()
{
    return abort_requested.load(std::memory_order_acquire);
}

void request_abort()
{
    abort_requested.store(true, std::memory_order_release);
}

void clear_abort_request()
{
    abort_requested.store(false, std::memory_order_release);
}
