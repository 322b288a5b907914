#include "files/preference_files.h"

#include "platform/hidden_tool_windows_scope.h"

void read_preferences()
{
    // The tool windows stay hidden until the modelling window first paints.
    if (!current_hidden_tool_windows)
        current_hidden_tool_windows = new hidden_tool_windows_scope(false);
}

void read_late_preferences() {}

void apply_tool_window_preferences() {}

void read_shortcuts() {}

void write_shortcuts() {}

void write_preferences() {}
