/*
 * Each drag cursor is chosen from the alternate-cursor preference, which is read at every call.
 */
#include "tools/pick_drag_cursors.h"

#include "foundation/preference_values.h"
#include "platform/cursors.h"

HCURSOR pick_drag_cursor_a()
{
    return preference_values.alternate_cursor ? pick_cursor_114 : point_cursor_112;
}

HCURSOR pick_drag_cursor_b()
{
    return preference_values.alternate_cursor ? pick_cursor_115 : point_cursor_113;
}
