#pragma once
// The toolkit's value control: a track with a thumb, optional range markers
// that limit the value, and hooks that report the owner's changes. Owners
// subclass it and override the hooks, which are empty here.

#include "platform/focusible_class.h"

class slider_class : public focusible_class {
public:
    slider_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t length, bool vertical,
                 const char* label, bool show_ticks);

    // Store only: no repaint, no hook.
    void set_range(float minimum, float maximum);
    void set_value(float value);
    // Turns the range markers on.
    void set_markers(float lower, float upper);
    void set_label(const char* text);

    using focusible_class::value_changed;

    // Hooks, in slot order.
    virtual void change_begins(float value);
    virtual void value_changing(float value);
    virtual void value_changed(float value, bool changed);
    virtual void value_unchanged(float value);
    virtual void markers_changing();
    virtual void lower_marker_changed();
    virtual void upper_marker_changed();
    virtual void box_clicked();
    virtual uint8_t is_box_checked();
    // The reset look's button: puts the owner's value back to its rest.
    virtual void reset();
    virtual bool can_reset();

    // What the hooks receive: below 0.0002 raised to it unless small values are allowed.
    float filtered(float value) const;

    double value = 0.0;
    uint8_t thumb_hidden = 0;
    float minimum = 0.0f;
    float maximum = 1.0f;
    float lower_marker = 0.0f;
    float upper_marker = 0.0f;
    int32_t length;
    uint8_t show_ticks;
    uint8_t show_markers = 0;
    uint8_t allow_small_values = 1;
    uint8_t show_box = 0;
    // Shows a reset button instead of the value text (rotation values have no number).
    uint8_t reset_look = 0;
    const char* label;
    uint8_t vertical;
};
