#pragma once
// Hides the floating tool windows for as long as it lives, and shows them
// again, in their stacking order, when it ends.

#include <cstdint>

#include "foundation/list_template.h"

class ktwindow_class;

class hidden_tool_windows_scope {
public:
    // With active, and when the tool box exists: hides each shown window made
    // with flag 0x10000, from the bottom of the z-order up.
    explicit hidden_tool_windows_scope(bool active);
    ~hidden_tool_windows_scope();
    hidden_tool_windows_scope(const hidden_tool_windows_scope&) = delete;
    hidden_tool_windows_scope& operator=(const hidden_tool_windows_scope&) = delete;

    // In the order they were hidden.
    list_template<ktwindow_class*> remembered;
    uint8_t show_again = 1;
};

// The program's current hiding of the tool windows, or none.
extern hidden_tool_windows_scope* current_hidden_tool_windows;
// Ends the current one without showing its windows (a single tool window is
// shown, or the program shuts down).
void drop_current_hidden_tool_windows();
// Ends the current one, showing its windows unless show_again was cleared
// (the program's exit, while windows still live).
void end_current_hidden_tool_windows();
