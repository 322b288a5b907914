#pragma once
// One kind of thread's blended matrix of a joint part at weight 1, with the
// figure's stamp of the time it was filled. A thread that finds another one
// reading or filling it goes without (no two threads write it together).

#include <atomic>
#include <cstdint>

#include "foundation/mat4.h"

class skin_blend_cache {
public:
    skin_blend_cache() = default;
    // A copied part starts with an empty cache.
    skin_blend_cache(const skin_blend_cache&) {}
    skin_blend_cache& operator=(const skin_blend_cache&) { return *this; }

    // The matrix when it was filled at this stamp.
    bool read(uint32_t current_stamp, mat4& out) const
    {
        if (busy.exchange(true, std::memory_order_acquire))
            return false;
        const bool hit = stamp == current_stamp && current_stamp != 0;
        if (hit)
            out = matrix;
        busy.store(false, std::memory_order_release);
        return hit;
    }
    void write(uint32_t current_stamp, const mat4& m)
    {
        if (busy.exchange(true, std::memory_order_acquire))
            return;
        matrix = m;
        stamp = current_stamp;
        busy.store(false, std::memory_order_release);
    }
    void clear() { write(0, mat4()); }

private:
    mutable std::atomic<bool> busy{false};
    uint32_t stamp = 0;  // 0: never filled
    mat4 matrix;
};
