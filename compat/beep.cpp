/*
 * Counts beeps instead of sounding them and keeps the last frequency and duration. One mutex
 * guards the record, so any thread may beep, read it or reset it.
 */
#include "compat/beep.h"

#include <mutex>

static std::mutex beep_mutex;
static beep_record history{};

BOOL Beep(DWORD frequency, DWORD duration_ms)
{
    std::lock_guard<std::mutex> hold(beep_mutex);
    ++history.count;
    history.frequency = frequency;
    history.duration_ms = duration_ms;
    return TRUE;
}

beep_record beep_history()
{
    std::lock_guard<std::mutex> hold(beep_mutex);
    return history;
}

void reset_beep_history()
{
    std::lock_guard<std::mutex> hold(beep_mutex);
    history = {};
}
