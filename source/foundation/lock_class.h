#pragma once
// A re-entrant lock, taken through lock_guard. Every lock of the program is made enabled.

#include <cstdint>

#include "compat/critical_section.h"

class lock_class {
public:
    explicit lock_class(bool enabled = true);
    ~lock_class();
    lock_class(const lock_class&) = delete;
    lock_class& operator=(const lock_class&) = delete;

    uint8_t enabled;
    CRITICAL_SECTION section;
};
