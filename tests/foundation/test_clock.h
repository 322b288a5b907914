#pragma once
// A clock the test moves by hand; GetTickCount reads it while one is alive.

#include <cstdint>

#include "compat/tick_count.h"

class test_clock {
public:
    explicit test_clock(uint32_t start = 1000)
    {
        now() = start;
        previous = install_tick_source(&read);
    }
    ~test_clock() { install_tick_source(previous); }
    void advance(uint32_t ms) { now() += ms; }
    void set(uint32_t ms) { now() = ms; }

private:
    static uint32_t& now()
    {
        static uint32_t value = 0;
        return value;
    }
    static DWORD read() { return now(); }
    tick_source previous;
};
