#pragma once
// Placing the active figure's 3-D cursor: the record changes, the drawer
// shows the new place and the control bar refreshes its fields.

#include <cstdint>

#include "foundation/installed_hook_template.h"
#include "foundation/vec3.h"

class figure_class;

// The control bar refreshes its fields (x 1, y 2, z 4, combined); the bar
// installs it.
inline installed_hook_template<void (*)(figure_class* figure, int32_t fields)> refresh_cursor_fields;

// Cursor := point; with set_origin the relative origin too.
void set_cursor_position(const vec3& point, bool set_origin);
// Remembers the relative origin as the previous one first.
void move_cursor(const vec3& point, bool set_origin);
// Back to the relative origin before the last move_cursor.
void restore_previous_origin();
