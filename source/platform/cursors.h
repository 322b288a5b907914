#pragma once
// The program's mouse cursors, loaded once at start-up.

#include "compat/win_types.h"

// Each replaces (and deletes) the one loaded before.
void load_cursors();
// Deletes each loaded cursor once and empties its holder; runs at exit.
void delete_cursors();
void set_cursor(HCURSOR cursor);

extern HCURSOR cursor_107, cursor_108, cursor_109, cursor_110;
extern HCURSOR arrow_cursor;
extern HCURSOR colour_elsewhere_cursor;  // 119
extern HCURSOR colour_target_cursor;     // 105
extern HCURSOR cross_cursor;
extern HCURSOR point_cursor_112, point_cursor_113, pick_cursor_114, pick_cursor_115;
extern HCURSOR scroll_cursor;  // 104
extern HCURSOR size_we_cursor, size_ns_cursor, size_all_cursor;
extern HCURSOR zoom_in_cursor, zoom_out_cursor;  // 116, 117
extern HCURSOR cursor_118;
extern HCURSOR wait_cursor;
