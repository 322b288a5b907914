#pragma once
// How a skin binding names its joint part: a small counted object that the
// part clears when it goes, so that bindings kept outside the tree (undo
// history, clipboard, plug-ins) read as bound to no joint instead of dangling.

#include <atomic>
#include <cstdint>

class part_class;

class joint_handle {
public:
    explicit joint_handle(part_class* joint) : part(joint) {}
    joint_handle(const joint_handle&) = delete;
    joint_handle& operator=(const joint_handle&) = delete;

    void add_reference() { references.fetch_add(1, std::memory_order_relaxed); }
    void release_reference()
    {
        if (references.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }

    part_class* part;  // null once the part is destroyed

private:
    ~joint_handle() = default;
    std::atomic<int32_t> references{1};
};
