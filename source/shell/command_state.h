#pragma once
// The menu state of every command: enabled, checked, and for some the item's
// text. The main menu asks through its update handlers, the program's own
// menus before they are shown.

#include <cstdint>

class CCmdUI;
struct command_state_buffer;

// Fills a buffer the caller cleared (empty text, both bytes 0). True when the
// id is known; an unknown id is enabled, unchecked and answers false.
bool command_state(uint16_t id, command_state_buffer* state);

// The update handler of every entry of the application's message map.
void update_command_ui(CCmdUI* ui);
