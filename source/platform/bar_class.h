#pragma once
// A progress bar with its label to its left; takes no clicks.

#include "platform/control_class.h"

class bar_class : public control_class {
public:
    // The label is not copied.
    bar_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
              const char* label);

    void draw(ktgraphic_context_class* context) override;
    uint8_t is_enabled() const override;

    // No repaint.
    virtual void set_maximum(int32_t maximum);

    // Clamped to 0..maximum; a change is painted at once.
    void set_position(int32_t position);
    // The label's width + 2 (owners place the bar right of its label).
    int32_t label_width() const;

    int32_t position = 0;
    int32_t maximum = 100;
    const char* label;
};
