#pragma once
// The commands that show and hide the program's windows (the View menu, the
// About splash) and what the menu state reads of those windows.

#include <cstdint>

class figure_class;

// View > Image Window, Control Bar, the tool windows, Show/Hide; Help > About.
bool is_tool_window_command(uint16_t id);
void tool_window_command(uint16_t id);
// Whether the window of a View item is shown.
bool tool_window_shown(uint16_t id);
// True while View > Show/Hide keeps the tool windows hidden.
bool tool_windows_hidden();
// Whether any tool window of the table, the control bar or the figure's image
// window is shown.
bool any_tool_window_shown(const figure_class* figure);
bool image_window_shown(const figure_class* figure);

// The surface window re-reads the figure at the next idle tick.
void flag_surface_window();
// Three lines about the modelling window's OpenGL pixel format in the message window.
void write_opengl_info(figure_class* figure);
