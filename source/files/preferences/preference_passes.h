#pragma once
// The stored preferences: one chunk stream (no file head, machine order) in
// the registry value "preference", read in three passes at start-up, each
// taking its own records, and written whole at shutdown.

#include <cstdint>

class stream_class;
struct main_window_placement;

// Before the main window exists: the language flag (54) and the main
// window's placement (100); makes the start's hiding of the tool windows
// when there is none.
void read_startup_preferences();
// In the one-time initialisation: records 55, 65, 92 and each 95.
void read_preferences();
// After the tool windows exist: their places, sizes and visibility.
void read_tool_window_layout();
// Once start-up completed: the whole stream, stored as the registry value.
// Errors go to the caller.
void write_preferences(int32_t options);

// The same passes over a given stream, read from its start; any error ends
// a pass silently and keeps what was read.
void read_startup_preferences(stream_class& stream);
void read_preferences(stream_class& stream);
void read_tool_window_layout(stream_class& stream);
// Everything write_preferences stores, ending with the end-of-stream chunk.
void write_preference_stream(stream_class& stream, int32_t options);

// The main window's placement as stored (empty normal rectangle: the program
// places the window).
main_window_placement& stored_main_window_placement();

// Installs the passes and writers as the start-up's and shutdown's hooks,
// the shortcuts' with them.
void install_preference_storage();
