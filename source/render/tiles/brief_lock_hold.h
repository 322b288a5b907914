#pragma once
// Holds the figure's tile lock or image lock for a worker. Each is held for
// about a microsecond at a time, but every worker takes it for every tile: a
// worker that finds it taken tries again for a while before it sleeps, as a
// sleep and the wake-up after it cost far more than the wait.

class lock_class;

class brief_lock_hold {
public:
    explicit brief_lock_hold(lock_class* lock);
    ~brief_lock_hold();
    brief_lock_hold(const brief_lock_hold&) = delete;
    brief_lock_hold& operator=(const brief_lock_hold&) = delete;

private:
    lock_class* lock_;  // null: a null or disabled lock, not taken
};
