#pragma once
// What the floating tool windows share for a press and their close box.

#include <cstdint>

class image_box_class;
class window_class;

// A press with no figure open is ignored; otherwise the active figure is
// marked modified before the window handles it.
bool tool_window_mouse_down(window_class* window, int32_t button, int32_t x, int32_t y, uint32_t modifiers,
                            uint32_t tick, bool double_click);

// The close box: while shutting down the close goes ahead (true); else the
// window hides, stops being the target of the image commands through its
// picture box (may be null) and records its show operation with false.
bool hide_tool_window(window_class* window, image_box_class* picture_box, const char* show_operation);
