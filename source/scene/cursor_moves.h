#pragma once
// Placing the active figure's 3-D cursor. Least form until the cursor's own
// issue (rulers and grid): the record changes; the drawer and the control
// bar's fields are not refreshed yet.

#include "foundation/vec3.h"

// Cursor := point; with set_origin the relative origin too.
void set_cursor_position(const vec3& point, bool set_origin);
// Remembers the relative origin as the previous one first.
void move_cursor(const vec3& point, bool set_origin);
