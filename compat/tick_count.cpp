/*
 * GetTickCount reads the installed clock function if one is set. Otherwise it reads
 * CLOCK_MONOTONIC in milliseconds, truncated to 32 bits, so it wraps after about 49.7 days.
 */
#include "compat/tick_count.h"

#include <time.h>

#include <atomic>

static DWORD system_ticks()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<DWORD>(static_cast<uint64_t>(now.tv_sec) * 1000u +
                              static_cast<uint64_t>(now.tv_nsec) / 1000000u);
}

static std::atomic<tick_source> installed{nullptr};

DWORD GetTickCount()
{
    tick_source source = installed.load();
    return source ? source() : system_ticks();
}

tick_source install_tick_source(tick_source source)
{
    tick_source previous = installed.exchange(source);
    // When nothing was installed before, the system clock itself is handed back, so a caller can
    // restore it by installing what it got.
    return previous ? previous : system_ticks;
}
