#pragma once
// A re-entrant lock, taken through lock_guard. Every lock of the program is made enabled.
// Constant-initialised: a static lock_class is usable from any static constructor.

#include <cstdint>

#include "compat/critical_section.h"

class lock_class {
public:
    constexpr explicit lock_class(bool enabled = true) noexcept : enabled(enabled) {}
    ~lock_class();
    lock_class(const lock_class&) = delete;
    lock_class& operator=(const lock_class&) = delete;

    uint8_t enabled;
    CRITICAL_SECTION section;  // initialised by its own member initialiser
};
