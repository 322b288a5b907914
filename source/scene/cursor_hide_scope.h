#pragma once
// Hides the figure's 3-D cursor for the life of the scope and shows it again
// at the end when it was shown.

#include <cstdint>

class figure_class;

class cursor_hide_scope {
public:
    // With hide false the scope does nothing.
    explicit cursor_hide_scope(figure_class* figure, bool hide = true);
    cursor_hide_scope(const cursor_hide_scope&) = delete;
    cursor_hide_scope& operator=(const cursor_hide_scope&) = delete;
    ~cursor_hide_scope();

private:
    figure_class* figure_;
    uint8_t was_enabled_ = 0;
    uint8_t was_shown_ = 0;
};

// Holds back drawing the cursor's moves for the life of the scope (a drag
// step): a paint that follows draws the cursor in its own scope. At the end,
// when no paint waits, the cursor is drawn at once.
class cursor_draw_deferral {
public:
    explicit cursor_draw_deferral(figure_class* figure);
    cursor_draw_deferral(const cursor_draw_deferral&) = delete;
    cursor_draw_deferral& operator=(const cursor_draw_deferral&) = delete;
    ~cursor_draw_deferral();

private:
    figure_class* figure_;
};
