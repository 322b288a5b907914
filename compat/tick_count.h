#pragma once
// Milliseconds of a monotonic clock, wrapping at 2^32. Tests may install their own clock.

#include "compat/win_types.h"

DWORD GetTickCount();

using tick_source = DWORD (*)();
// Installs the clock GetTickCount reads; null puts the system's back. Returns the previous one.
tick_source install_tick_source(tick_source source);
