#pragma once
// Numbers typed into a focused slider or number field: no text editing,
// each key changes the stored number by the rule of its kind.

#include <cstdint>

constexpr int32_t entry_time_code = 0;
constexpr int32_t entry_decimal = 1;
constexpr int32_t entry_integer = 2;

struct typed_entry {
    int32_t kind = entry_decimal;
    // Time codes: a frame count shown in drop-frame time code at 30 fps.
    uint8_t drop_frame = 0;
    // Decimals: digits enter in steps of 0.01.
    uint8_t hundredths = 0;
    int32_t frames_per_second = 30;
    double value = 0.0;
    // Position of the next typed digit.
    int32_t state = 0;
    int32_t sign = 1;

    // State 0, the sign from the value.
    void begin() { state = 0, sign = value < 0 ? -1 : 1; }
};

// The display text; buffer of 16 bytes at least.
void format_entry_value(const typed_entry& entry, char* buffer);
// One key: digits, ".", "+", "-" and Escape (27); others leave the value.
void typed_entry_step(typed_entry& entry, char character);
