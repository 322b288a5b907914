#pragma once
// One line of text, left-aligned and vertically centred; never takes a click.

#include "foundation/string_class.h"
#include "platform/control_class.h"

class static_text_class : public control_class {
public:
    // Copies the text; width 0 becomes its width + 2.
    static_text_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                      const char* text);

    void draw(ktgraphic_context_class* context) override;
    uint8_t is_enabled() const override;

    // Copies; no repaint.
    void set_text(const char* text);
    // None when empty.
    const char* text() const;

private:
    string_class text_;
};
