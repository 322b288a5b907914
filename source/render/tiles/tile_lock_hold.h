#pragma once
// Holds the figure's tile lock for a worker. The lock is held for about a
// microsecond at a time, but every worker takes it for every tile: a worker
// that finds it taken tries again for a while before it sleeps, as a sleep
// and the wake-up after it cost far more than the wait.

class lock_class;

class tile_lock_hold {
public:
    explicit tile_lock_hold(lock_class* lock);
    ~tile_lock_hold();
    tile_lock_hold(const tile_lock_hold&) = delete;
    tile_lock_hold& operator=(const tile_lock_hold&) = delete;

private:
    lock_class* lock_;  // null: a null or disabled lock, not taken
};
