#pragma once
// Following the pointer with the 3-D cursor, the control bar's number
// format and the scope that shows the cursor.

#include <cstdint>

#include "scene/cursor_moves.h"

struct vec3;
class figure_class;

// Follows the pointer (on) or returns to the relative origin (off); true
// when the pointer lies in a ruler margin.
bool track_cursor(bool on, uint32_t modifiers, int32_t x, int32_t y, figure_class* figure, vec3* out_mid = nullptr);

// Thousandths that do not fit: the field shows "#".
inline constexpr int32_t cursor_value_overflow = INT32_MIN;
// Writes value (thousandths of a display unit) into text, keeping its length.
void format_cursor_value(int32_t value, int32_t scale, char* text);
// The value of a length in display units as the fields show it.
int32_t cursor_value_of(double display_value);

// Shows the cursor for its life (the move tool while it transforms).
class cursor_show_scope {
public:
    explicit cursor_show_scope(figure_class* figure);
    ~cursor_show_scope();
    cursor_show_scope(const cursor_show_scope&) = delete;
    cursor_show_scope& operator=(const cursor_show_scope&) = delete;

private:
    figure_class* figure_;
    uint8_t was_enabled_ = 0;
    uint8_t was_shown_ = 0;
};
