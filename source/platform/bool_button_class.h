#pragma once
// An on/off button drawn as a check box, or as a disclosure triangle
// (disclosure_button_class). A user toggle clears the mixed state.

#include "platform/control_class.h"

class ktoffscreen_class;

class bool_button_class : public control_class {
public:
    // Height 0 becomes 14, width 0 the label's width + 15.
    bool_button_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                      const char* label);
    ~bool_button_class() override;

    void draw(ktgraphic_context_class* context) override;
    void mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t time) override;

    // After the user changed the value.
    virtual void value_changed(uint32_t modifiers);

    // No repaint, no hook.
    void set_value(uint8_t value);
    // When enabled: inverts, repaints, reports with 0.
    void toggle();
    // Owned; the previous one is deleted unless it is the same.
    void set_picture(ktoffscreen_class* picture);

    class mouse_tracker_class;

    uint8_t value = 0;
    const char* label;
    ktoffscreen_class* picture = nullptr;
    uint8_t disclosure_style = 0;
    uint8_t mixed = 0;

private:
    void draw_disclosure(ktgraphic_context_class* context);
    void draw_check_box(ktgraphic_context_class* context);
};

class disclosure_button_class : public bool_button_class {
public:
    disclosure_button_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t width,
                            int32_t height)
        : bool_button_class(window, id, x, y, width, height, nullptr)
    {
        disclosure_style = 1;
    }
};
