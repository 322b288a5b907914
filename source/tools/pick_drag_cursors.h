#pragma once
// The cursors of the control-point drags: the white pair of the alternative
// cursors when the preference asks for them, else the usual pair.

#include "compat/win_types.h"

HCURSOR pick_drag_cursor_a();
HCURSOR pick_drag_cursor_b();
