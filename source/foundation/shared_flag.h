#pragma once
// A flag that one thread sets and others poll without a lock. Setting it
// releases and reading it acquires, so a thread that sees the flag also sees
// what the setter wrote before it.

#include <atomic>

class shared_flag {
public:
    shared_flag() = default;
    shared_flag(const shared_flag&) = delete;
    shared_flag& operator=(const shared_flag&) = delete;

    bool is_set() const { return value_.load(std::memory_order_acquire); }
    void set(bool value = true) { value_.store(value, std::memory_order_release); }
    void clear() { set(false); }

private:
    std::atomic<bool> value_{false};
};
