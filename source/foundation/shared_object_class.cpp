#include "foundation/shared_object_class.h"

#include <atomic>

namespace {
// Objects are made on every thread, so this count (not the reference counts) is atomic.
std::atomic<int32_t> live_count{0};
}  // namespace

shared_object_class::shared_object_class()
{
    live_count.fetch_add(1, std::memory_order_relaxed);
}

shared_object_class::shared_object_class(const shared_object_class&)
{
    live_count.fetch_add(1, std::memory_order_relaxed);
}

shared_object_class::~shared_object_class()
{
    live_count.fetch_sub(1, std::memory_order_relaxed);
}

int32_t live_shared_objects()
{
    return live_count.load(std::memory_order_relaxed);
}
