#pragma once
// The keyboard as the program's windows read it: the modifier bits that
// travel with every press and command, shortcut slots, and the routing of
// key-down and character messages.

#include <cstdint>

#include "resources/command_ids.h"

// Bits of the keys held now.
constexpr uint32_t modifier_z = 0x1;
constexpr uint32_t modifier_x = 0x2;
constexpr uint32_t modifier_ctrl = 0x4;
constexpr uint32_t modifier_shift = 0x8;
constexpr uint32_t modifier_space = 0x10;

// Read from the key state at the moment of the call; any thread.
uint32_t modifier_bits();
// Exactly X and Shift.
bool is_x_shift(uint32_t bits);
// Exactly Z and Shift, or Ctrl and Shift.
bool is_zoom_shift(uint32_t bits);

// The shortcut slot (0 to 51) of a virtual key, -1 for none. Digits have no
// slot while a control has the keyboard focus.
int32_t shortcut_slot_of_key(uint32_t key);
// -1 bits: the current ones. False with X held.
bool shortcut_for_key(uint32_t key, int32_t modifiers = -1);
// WM_KEYDOWN of the hosts: the shortcut, else the arrow keys' and Delete's
// commands. True only when a shortcut took the key.
bool handle_key_down(uint32_t key);
// WM_CHAR of the hosts; -1 bits: the current ones.
void handle_character(uint32_t character, int32_t modifiers = -1);

// Commands of the arrow keys; Delete gives command_edit_clear.
constexpr uint32_t command_nudge_up = 33479;
constexpr uint32_t command_nudge_down = 33480;
constexpr uint32_t command_nudge_left = 33481;
constexpr uint32_t command_nudge_right = 33482;
