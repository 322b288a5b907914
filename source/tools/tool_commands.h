#pragma once
// The editing tools' commands as the command executor and the menu state
// reach them. The tools install each at start-up; until then a call does
// nothing (a query leaves the buffer as it is: greyed).

#include <cstdint>

#include "foundation/installed_hook_template.h"

class figure_class;
struct command_state_buffer;

// A Tools command with the modifier bits: makes the tool or performs the edit.
inline installed_hook_template<void (*)(uint16_t id, int32_t modifier_bits)> select_tool;

// The figure's undo history.
inline installed_hook_template<void (*)(figure_class* figure)> undo;
inline installed_hook_template<void (*)(figure_class* figure)> redo;

// Control-point memory: with a buffer only its state, with none the command.
inline installed_hook_template<void (*)(figure_class*, command_state_buffer*)> memory_store;
inline installed_hook_template<void (*)(figure_class*, command_state_buffer*)> memory_apply;
inline installed_hook_template<void (*)(figure_class*, command_state_buffer*)> memory_append;
inline installed_hook_template<void (*)(figure_class*, command_state_buffer*)> memory_sweep;
// Whether Memory > Apply smooths the handles.
inline uint8_t memory_smooth_flag = 0;
inline installed_hook_template<void (*)(bool on)> set_memory_smooth_flag;

// Solid > Extrude, Revolve and Clear: with a buffer only their state.
// id: 40072 extrude, 40073 revolve, 40074 clear.
inline installed_hook_template<void (*)(figure_class*, uint16_t id, command_state_buffer*)> solid_command_state;

// Numeric Coordinate Input on the active figure (Figure > Numeric).
inline installed_hook_template<void (*)()> open_numeric_input_dialog;
inline installed_hook_template<void (*)()> show_object_info;
