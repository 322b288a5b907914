#pragma once
// Calls from the platform windows up to the layers above, installed by their
// owners at start-up. Until then each does nothing (false, null).

#include <cstdint>

#include "foundation/installed_hook_template.h"
#include "foundation/point.h"

class ktwindow_class;

// Commands go to the shell's dispatch_command: true when it handled the id.
inline installed_hook_template<bool (*)(uint32_t id, uint32_t modifiers)> command_dispatcher;
// Key slot 0 to 51 with the modifier bits: true when a bound command ran.
inline installed_hook_template<bool (*)(int32_t slot, uint32_t modifiers)> execute_shortcut;
// Whether a figure is open; the active figure's tool finishes (Return, Ctrl+C).
inline installed_hook_template<bool (*)()> figure_open;
inline installed_hook_template<void (*)()> finish_tool_of_active_figure;

// The refresh pass of the program's windows, run after each press.
inline installed_hook_template<void (*)()> refresh_pass;
// The shared tool-window layout: the host's entry after a show, hide, move or size.
inline installed_hook_template<void (*)(ktwindow_class* window)> record_window_layout;

// Idle work of the tool and the plug-ins, with the modifier bits.
inline installed_hook_template<void (*)(uint32_t modifiers)> tool_idle;
inline installed_hook_template<void (*)()> plugin_idle;

// Whether a control of the window lies under a point (content coordinates).
inline installed_hook_template<bool (*)(ktwindow_class* window, point at)> control_at_point;
// Whether the window is the modelling window of the active figure.
inline installed_hook_template<bool (*)(ktwindow_class* window)> is_active_modelling_window;
