/*
 * A busy light: touch stamps the tick count, and tick starts flashing once more than 2000 ms pass
 * without a touch and then flips the phase; draw paints black or white by phase, and stop makes it
 * plain.
 */
#include "platform/flasher_class.h"

#include "compat/tick_count.h"
#include "platform/control_drawing.h"
#include "platform/system_colors.h"

flasher_class::flasher_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t width,
                             int32_t height)
    : control_class(window, id, x, y, width, height)
{}

void flasher_class::draw(ktgraphic_context_class* context)
{
    if (!paints())
        return;
    refresh_if_flagged();
    fill_rect_in(context, own_rect(), flashing ? (phase ? black_color : white_color) : face_color);
}

void flasher_class::touch()
{
    last_touch = static_cast<int32_t>(GetTickCount());
}

void flasher_class::tick()
{
    const auto now = static_cast<int32_t>(GetTickCount());
    // Each flip resets last_touch, so flips come every 500 ms or more; a touch while flashing only
    // delays the next flip, and only stop ends the flashing.
    if (now - last_touch <= (flashing ? 500 : 2000))
        return;
    flashing = 1;
    phase = phase ? 0 : 1;
    invalidate(false);
    last_touch = now;
}

uint8_t flasher_class::stop()
{
    if (!flashing)
        return 0;
    flashing = 0;
    phase = 0;
    invalidate(false);
    return 1;
}
