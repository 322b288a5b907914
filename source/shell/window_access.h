#pragma once
// The program's windows as the commands reach them: the tool-window table,
// the control bar, the hiding of the tool windows and the splash window.

#include <cstdint>

#include "platform/tool_window_table.h"

class ktwindow_class;
class figure_class;

// The window of a tool-window table entry, null while it has none.
ktwindow_class* tool_window(int32_t entry);
// The modelling control bar, null while there is none.
ktwindow_class* control_bar_window();
// View > Show/Hide: hides the shown tool windows until the hiding ends.
void begin_tool_window_hiding();
// Ends the current hiding; its windows show again only when asked.
void end_tool_window_hiding(bool show_again);
void bring_tool_window_to_front(ktwindow_class* window);
// A new splash window in place of one that shows, kept until dismissed.
void show_about_splash();
