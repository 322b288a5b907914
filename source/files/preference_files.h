#pragma once
// Reading and writing the preferences and the keyboard shortcuts at start-up
// and shutdown. Until their own reader and writer exist, every value keeps
// its default and nothing is stored.

#include <cstdint>

#include "foundation/rectangle.h"

// Where the main window was left; empty: the program places it.
struct main_window_preference {
    rectangle normal_rect = {0, 0, 0, 0};
    uint8_t maximised = 0;
};

inline main_window_preference main_window_placement;

// The preferences start-up reads before the string table.
void read_preferences();
// Those that need the string table and the default surface.
void read_late_preferences();
// The tool windows' places and visibility; then the shortcuts.
void apply_tool_window_preferences();
void read_shortcuts();
// Each writes only once start-up got to its end (its may-be-written byte).
void write_shortcuts();
void write_preferences();
