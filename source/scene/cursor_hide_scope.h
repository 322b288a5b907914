#pragma once
// Hides the figure's 3-D cursor for the life of the scope and shows it again
// at the end when it was shown.

#include <cstdint>

class figure_class;

class cursor_hide_scope {
public:
    explicit cursor_hide_scope(figure_class* figure);
    cursor_hide_scope(const cursor_hide_scope&) = delete;
    cursor_hide_scope& operator=(const cursor_hide_scope&) = delete;
    ~cursor_hide_scope();

private:
    figure_class* figure_;
    uint8_t was_enabled_ = 0;
    uint8_t was_shown_ = 0;
};
