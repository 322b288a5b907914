#pragma once
// The tool windows through which the rest of the program reaches them, the
// refresh requests that edits and loads raise, and the idle tick that drives
// every window.

#include <cstdint>

class ktwindow_class;
class window_class;

constexpr int32_t tool_window_count = 18;
// Entries of the table; 12, 14 and 15 are never filled.
enum tool_window_entry : int32_t {
    tool_box_entry = 0,
    colour_entry = 1,
    colour_list_entry = 2,
    background_entry = 3,
    surface_entry = 4,
    browser_entry = 5,
    camera_entry = 6,
    distant_light_entry = 7,
    correction_entry = 8,
    ruler_entry = 9,
    message_entry = 10,
    backdrop_entry = 11,
    shortcut_entry = 13,
    skin_entry = 16,
    motion_entry = 17,
};

// Owning: each entry's window is deleted by delete_tool_windows at exit.
extern window_class* tool_window_table[tool_window_count];
// The modelling control bar, held apart from the table, also deleted at exit.
extern ktwindow_class* program_controlbar;
void delete_tool_windows();
// A window that goes leaves no entry behind.
void forget_tool_window(window_class* window);

// Each window of the window list whose refresh flag is set: cleared, refreshed, repainted whole.
void refresh_flagged_windows();
// After a document is loaded, reset or laid out again.
void refresh_all_windows();
void skin_window_selection_changed();
// Raises the refresh flag of a table entry's window, or of the control bar;
// nothing while the window does not exist.
void flag_tool_window(int32_t entry);
void flag_control_bar();
// Flush with the right screen edge (the tool box with the left one), 16 pixels down.
void place_tool_window(window_class* window);

// The refresh pass, each window's idle step (queued drawing), the toolkit's,
// the plug-ins' and the tools' idle work and the active mouse tracker's step.
void window_idle_tick(uint32_t tick);

// The window base's own seams: the refresh pass after each press, the
// background-drag hit test on controls, the layout records of the hosts.
void install_window_hooks();
