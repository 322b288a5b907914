#pragma once
// What the program's start-up and shutdown tell everything else: bytes set
// once by the shell and read by windows, files and threads of lower layers.

#include <cstdint>

struct program_state_bytes {
    uint8_t started_for_embedding = 0;  // started by another program: no plug-ins registered
    uint8_t splash_requested = 0;       // the modelling window's first paint shows the splash
    uint8_t language_module_in_use = 0;
    uint8_t preferences_may_be_written = 0;  // start-up got to its end
    uint8_t shortcuts_may_be_written = 0;
    uint8_t program_initialised = 0;
    uint8_t tool_windows_created = 0;
    uint8_t quicktime_initialised = 0;  // never on this build
    uint8_t movies_available = 0;
    uint8_t shutting_down = 0;  // tool windows closing now only go away
    uint8_t plugin_menu_entries_added = 0;  // the main menu got its plug-in entries
    uint8_t tool_box_shown = 0;  // a modelling window's first paint showed the tool box
};

inline program_state_bytes program_state;
