#pragma once
// A control that can hold the keyboard focus for typed entry. One control of
// the whole program holds it at a time; Tab and Shift+Tab move it among the
// focusable controls of a window, and typed keys reach it (key routing).

#include "platform/control_class.h"

class ktwindow_class;

class focusible_class : public control_class {
public:
    using control_class::control_class;
    ~focusible_class() override;

    // Added slots in order.
    virtual void value_changed(int32_t value);
    virtual void key(char character);
    virtual void draw_value(ktgraphic_context_class* context);
    virtual void begin_entry();
    virtual void end_entry();

    // When focusable: the previous holder repaints its value without the
    // focus, this one repaints, takes the platform's keyboard focus for its
    // window and begins an entry.
    void set_focus();
    // Tab and Shift+Tab: the next (previous) focusable, enabled, typing control
    // of the window that shows in its client area, wrapping around.
    void focus_next();
    void focus_previous();
    // When enabled: shows the window, activates its top level, takes the focus.
    void take_focus();
    // The shortcut action on a slider: a control that takes no typing opens
    // its value dialog, else take_focus.
    void activate_or_edit();
    bool has_focus() const;
    // The value text painted now, when the window shows.
    void repaint_value();

    uint8_t accepts_typing = 1;
    uint8_t focusable = 1;

private:
    void focus_step(int32_t direction);
};

// The control holding the focus, or none.
focusible_class* focused_control();
// Ends the entry of the focused control, forgets it and repaints it.
void drop_focus();
// Tab (previous false) or Shift+Tab on the focused control.
void move_focus(bool previous);
// A window that goes or hides: forgets the focus held by a control in it or
// in a window below it, without painting.
void forget_focus_within(ktwindow_class* window);
