/*
 * Holds the five grid tunables as relaxed atomics that start at their defaults; an unknown index
 * reads as 0 and is never written.
 */
#include "render/raytrace/grid_tunables.h"

#include <atomic>

namespace {

constexpr int32_t defaults[5] = {5, 11, 20, 20, 2};

// Set on the user-interface thread, read by the renderer's thread.
std::atomic<int32_t> values[5] = {defaults[0], defaults[1], defaults[2], defaults[3], defaults[4]};

bool known(grid_tunable which)
{
    return which >= grid_minimum_cells && which <= grid_threshold_step;
}

}  // namespace

int32_t get_grid_tunable(grid_tunable which)
{
    // Relaxed ordering: each value is read and written on its own, with no ordering against any
    // other data.
    return known(which) ? values[which].load(std::memory_order_relaxed) : 0;
}

void set_grid_tunable(grid_tunable which, int32_t value)
{
    if (known(which))
        values[which].store(value, std::memory_order_relaxed);
}

void reset_grid_tunables()
{
    for (int32_t k = 0; k < 5; ++k)
        values[k].store(defaults[k], std::memory_order_relaxed);
}
