#pragma once
// The tool windows' places, sizes and visibility in the preference stream:
// one record per window under the window's own tag.

#include <cstdint>

class chunk_reader;
class ktwindow_class;
class stream_class;

// The window that bears the record's tag (the control bar's included), or
// null when none exists.
ktwindow_class* tool_window_of_record(int16_t tag);
// The record tag of a tool window or the control bar; 0 for any other window.
int16_t record_of_tool_window(const ktwindow_class* window);

// Entered after the begin chunk of a tool window's record. With apply, moves,
// sizes and shows the window as the record says; else only reads it.
void read_tool_window_record(chunk_reader& reader, bool apply);
// The windows to show when start-up ends first, as shown; then every other
// tool window from the bottom of the z-order up.
void write_tool_window_layout(stream_class& stream, int32_t options);
