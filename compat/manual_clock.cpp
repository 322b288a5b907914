/*
 * Replaces the tick source with a clock that tests drive. The time moves only by hand or by a
 * fixed step on each read, and uninstalling brings back the source that was in place before.
 */
#include "compat/manual_clock.h"

#include <atomic>

#include "compat/tick_count.h"

namespace {

std::atomic<DWORD> now{0};
std::atomic<DWORD> step{0};
std::atomic<bool> installed{false};
tick_source previous_source = nullptr;

DWORD manual_ticks()
{
    // fetch_add returns the time before the step. With a step of 10 starting at 100, reads give
    // 100, 110, 120.
    return now.fetch_add(step.load());
}

}  // namespace

void install_manual_clock(DWORD start_ms)
{
    now = start_ms;
    step = 0;
    // Installing again only resets the time and the step; the source saved the first time is still
    // the one uninstall restores.
    if (!installed.exchange(true))
        previous_source = install_tick_source(manual_ticks);
}

void uninstall_manual_clock()
{
    if (installed.exchange(false))
        install_tick_source(previous_source);
}

bool manual_clock_installed()
{
    return installed;
}

void advance_manual_clock(DWORD milliseconds)
{
    now += milliseconds;
}

void set_manual_clock_auto_advance(DWORD milliseconds_per_read)
{
    step = milliseconds_per_read;
}
