#pragma once
// A busy light: plain while the watched work reports progress at least every
// 2 s, then blinking black and white every 500 ms until the next report.

#include "platform/control_class.h"

class flasher_class : public control_class {
public:
    flasher_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height);

    void draw(ktgraphic_context_class* context) override;

    // The watched work made progress (any thread).
    void touch();
    // Called periodically by the watched work (any thread).
    void tick();
    // True when it was flashing.
    uint8_t stop();

    uint8_t flashing = 0;
    uint8_t phase = 0;
    int32_t last_touch = 0;
};
