#pragma once
// A clock that tests move by hand, installed as GetTickCount's source. With
// it, waits for input return at once and move the clock by the time waited.

#include "compat/win_types.h"

void install_manual_clock(DWORD start_ms = 1000);
void uninstall_manual_clock();
bool manual_clock_installed();
void advance_manual_clock(DWORD milliseconds);
// Every read of the clock moves it on by this much afterwards (0: off), for
// code that waits for the clock to reach a time.
void set_manual_clock_auto_advance(DWORD milliseconds_per_read);
