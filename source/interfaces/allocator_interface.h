#pragma once
// The allocator that plug-ins receive from the host. Its two slots are a
// binary interface: allocate (slot 0), release (slot 1).

#include <cstdint>

class __attribute__((visibility("default"))) allocator_interface {
public:
    // Gives new memory of the byte count; throws std::bad_alloc when none is left.
    // The count is 32 bits wide in the plug-in interface.
    virtual void* allocate(uint32_t byte_count) = 0;
    // Gives memory back; null is ignored.
    virtual void release(void* memory) = 0;

protected:
    constexpr allocator_interface() = default;
    // Not virtual: a virtual destructor would take two slots.
    ~allocator_interface() = default;
};
