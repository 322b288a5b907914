/*
 * Holds the toolkit's system colours as globals, filled at static initialisation and again by
 * read_system_colors. Each channel is scaled from 0–255 to 0–1, so a byte of 192 becomes about
 * 0.753.
 */
#include "platform/system_colors.h"

#include "compat/gdi/gdi.h"

namespace {

rgb system_rgb(int index)
{
    const COLORREF colour = GetSysColor(index);
    return rgb{GetRValue(colour) / 255.0f, GetGValue(colour) / 255.0f, GetBValue(colour) / 255.0f};
}

}  // namespace

rgb highlight_color = system_rgb(COLOR_BTNHIGHLIGHT);
rgb face_color = system_rgb(COLOR_BTNFACE);
rgb shadow_color = system_rgb(COLOR_BTNSHADOW);
rgb text_color = system_rgb(COLOR_BTNTEXT);
rgb gray_text_color = system_rgb(COLOR_GRAYTEXT);
rgb selection_color = system_rgb(COLOR_HIGHLIGHT);
rgb selection_text_color = system_rgb(COLOR_HIGHLIGHTTEXT);

// Only updates the values; nothing is repainted here.
void read_system_colors()
{
    highlight_color = system_rgb(COLOR_BTNHIGHLIGHT);
    face_color = system_rgb(COLOR_BTNFACE);
    shadow_color = system_rgb(COLOR_BTNSHADOW);
    text_color = system_rgb(COLOR_BTNTEXT);
    gray_text_color = system_rgb(COLOR_GRAYTEXT);
    selection_color = system_rgb(COLOR_HIGHLIGHT);
    selection_text_color = system_rgb(COLOR_HIGHLIGHTTEXT);
}
