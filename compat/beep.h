#pragma once
// The system tone. Headless there is no sound: each beep is counted instead.

#include "compat/win_types.h"

BOOL Beep(DWORD frequency, DWORD duration_ms);

struct beep_record {
    unsigned count;     // beeps since the start or the last reset
    DWORD frequency;    // of the last beep
    DWORD duration_ms;  // of the last beep
};

beep_record beep_history();
void reset_beep_history();
