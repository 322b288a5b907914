/*
 * Implements the root object of the plug-in boundary: a per-object reference count, a program-wide
 * atomic count of live objects kept by the constructor and destructor, and self-destruction when
 * the last reference is released.
 */
#include "interfaces/unknown_interface.h"

#include <atomic>
#include <new>

namespace {
std::atomic<int32_t> live_objects{0};
}  // namespace

unknown_interface::unknown_interface()
{
    // Relaxed order is enough because the count is only read as a total and no other data is
    // published through it.
    live_objects.fetch_add(1, std::memory_order_relaxed);
}

unknown_interface::~unknown_interface()
{
    live_objects.fetch_sub(1, std::memory_order_relaxed);
}

int32_t live_interface_count()
{
    return live_objects.load(std::memory_order_relaxed);
}

int32_t unknown_interface::QueryInterface(const GUID&, void**)
{
    return interface_not_supported;
}

uint32_t unknown_interface::AddRef()
{
    return static_cast<uint32_t>(++references_);
}

uint32_t unknown_interface::Release()
{
    if (--references_ == 0) {
        destroy(1);
        return 0;
    }
    return static_cast<uint32_t>(references_);
}

unknown_interface* unknown_interface::destroy(int32_t flags)
{
    // The call is not virtual, so only this base part is ended; classes with their own state
    // replace destroy. With bit 0 clear, the storage is left for the caller.
    this->~unknown_interface();
    if (flags & 1)
        ::operator delete(this);
    return this;
}

bool unknown_interface::is_valid()
{
    return true;
}
