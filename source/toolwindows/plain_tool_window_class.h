#pragma once
// A tool window whose controls are not built yet: a hidden floating window
// with its title and size in its entry of the tool-window table, hidden
// instead of closed. Each tool window's own issue replaces it.

#include <cstdint>

#include "platform/window_class.h"

class plain_tool_window_class : public window_class {
public:
    // Hidden with the other tool windows, sizable when asked.
    explicit plain_tool_window_class(bool sizable);
    bool close() override;
};

// Makes the window of the entry (deleting one it held), titled and sized,
// in its default place.
plain_tool_window_class* make_plain_tool_window(int32_t entry, const char* title, int32_t width, int32_t height,
                                                bool sizable = false);
