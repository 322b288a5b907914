#pragma once
// A number field: shows its typed-entry value and takes typed keys while it
// holds the focus (a click focuses it).

#include "platform/focusible_class.h"
#include "platform/typed_entry.h"

class number_class : public focusible_class {
public:
    // Height 0 becomes 14.
    number_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                 int32_t kind);

    void draw(ktgraphic_context_class* context) override;
    void mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t time) override;
    void key(char character) override;
    void draw_value(ktgraphic_context_class* context) override;
    void begin_entry() override;

    // Store and repaint.
    void set_value(double value);
    void set_kind(int32_t kind);
    void set_drop_frame(uint8_t drop_frame);
    void set_frame_rate(int32_t frames_per_second);
    double value() const { return entry.value; }

    typed_entry entry;
};
