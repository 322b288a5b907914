#pragma once
// A control that can hold the keyboard focus for typed entry.

#include "platform/control_class.h"

class focusible_class : public control_class {
public:
    using control_class::control_class;

    virtual void value_changed(int32_t value);
    virtual void key(char character);
    virtual void draw_value(ktgraphic_context_class* context);
    virtual void begin_entry();
    virtual void end_entry();

    uint8_t accepts_typing = 1;
    uint8_t focusable = 1;
};
