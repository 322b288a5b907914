#pragma once
// The one place every menu command, accelerator and command key ends: the
// id goes to the shortcut table, to the run-time menus by its range, or to
// the operation it names.

#include <cstdint>

class ktwindow_class;

// modifier_bits: as read when the command was issued (bit 0 Z, 1 X, 2 Ctrl,
// 3 Shift, 4 Space); handed on unchanged. True when the id was recognised.
// Nothing escapes: failures are reported here.
bool dispatch_command(uint16_t id, int32_t modifier_bits);

// Shows a hidden tool window or hides a shown one, and records it.
void toggle_tool_window(ktwindow_class* window);
// Records for scripts that a window was shown or hidden; false for a window
// of a kind that has no such record.
bool record_window_visibility(ktwindow_class* window, bool shown);

// The file name handed to the script interface's file commands so that they
// ask for the file.
extern const char empty_file_name[];
