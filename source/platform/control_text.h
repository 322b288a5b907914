#pragma once
// Text measured and placed for the controls, in one of the shared fonts.

#include <cstdint>

class ktgraphic_context_class;
class ktwindow_class;
struct rectangle;
struct point;

// Measured on a context of the window (of the screen without one); 0 for none.
int32_t control_text_width(ktwindow_class* window, int32_t font_kind, const char* text);
int32_t control_text_height(ktwindow_class* window, int32_t font_kind);
// alignment 0 left, 1 centred, 2 right; vertically centred; nothing for none.
void draw_control_text(ktgraphic_context_class* context, int32_t font_kind, const char* text,
                       const rectangle& r, int32_t alignment);
// From a baseline point.
void draw_control_text_at(ktgraphic_context_class* context, int32_t font_kind, const char* text, int32_t x,
                          int32_t y);
// A point of the window's content on the screen.
point control_point_on_screen(ktwindow_class* window, int32_t x, int32_t y);
