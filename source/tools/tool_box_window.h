#pragma once
// The tool box (tool-window entry 0): one-click access to the Tools pop-ups,
// OK, shrink and magnify, and the control-point memory commands. Its buttons
// light the current tool's group and are re-read at each refresh pass.

#include <cstdint>

#include "platform/bool_button_class.h"
#include "platform/push_button_class.h"
#include "platform/window_class.h"

// The button of each tool group.
enum tool_box_button : int32_t {
    tool_box_pen = 0,
    tool_box_move = 1,
    tool_box_copy = 2,
    tool_box_repeat = 3,
    tool_box_part = 4,
    tool_box_solid = 5,
    tool_box_modify = 6,
    tool_box_ok = 7,
    tool_box_shrink = 8,
    tool_box_magnify = 9,
    tool_box_memory = 10,
    tool_box_apply = 11,
    tool_box_append = 12,
    tool_box_sweep = 13,
    tool_box_button_count = 14,
};

// Its control id is its type.
class tools_push_button_class : public push_button_class {
public:
    tools_push_button_class(window_class* window, int32_t type, int32_t x, int32_t y, int32_t width, int32_t height,
                            const char* label);
    bool refresh() override;
    void clicked(uint32_t modifiers) override;
};

class tools_bool_button_class : public bool_button_class {
public:
    using bool_button_class::bool_button_class;
    bool refresh() override;
    void value_changed(uint32_t modifiers) override;
};

class tool_window_class : public window_class {
public:
    tool_window_class();
    bool close() override;

    tools_push_button_class* buttons[tool_box_button_count] = {};
    tools_bool_button_class* smooth_toggle = nullptr;
};

// Builds the window (replacing one in the table); called once at start-up.
void create_tool_box();
tool_window_class* tool_box_window();
// Its buttons are re-evaluated at the next refresh pass (a tool changed).
void mark_tool_box_for_refresh();
// A tool lights its group's button while it lives: each call with on counts
// once, and the button goes dark when every one was taken back.
void light_tool_box_button(int32_t button, bool on);
