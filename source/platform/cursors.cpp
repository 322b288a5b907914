/*
 * Keeps the program's cursors in global handles. load_cursors fills each handle from the program's
 * resources or from the system cursors, destroying whatever handle was there before, so calling it
 * again reloads without keeping old handles. delete_cursors walks the holders table. A static
 * object's destructor calls delete_cursors again at process end.
 */
#include "platform/cursors.h"

#include "compat/cursors.h"
#include "compat/resource_module.h"

HCURSOR cursor_107, cursor_108, cursor_109, cursor_110;
HCURSOR arrow_cursor;
HCURSOR colour_elsewhere_cursor;
HCURSOR colour_target_cursor;
HCURSOR cross_cursor;
HCURSOR point_cursor_112, point_cursor_113, pick_cursor_114, pick_cursor_115;
HCURSOR scroll_cursor;
HCURSOR size_we_cursor, size_ns_cursor, size_all_cursor;
HCURSOR zoom_in_cursor, zoom_out_cursor;
HCURSOR cursor_118;
HCURSOR wait_cursor;

namespace {

void replace(HCURSOR& slot, HCURSOR cursor)
{
    if (slot)
        DestroyCursor(slot);
    slot = cursor;
}

// The twenty holders follow the order of load_cursors. A handle missing from this table is never
// destroyed by delete_cursors.
HCURSOR* const holders[] = {
    &cursor_107,       &cursor_108,       &cursor_109,      &cursor_110,      &arrow_cursor,
    &colour_elsewhere_cursor, &colour_target_cursor, &cross_cursor, &point_cursor_112, &point_cursor_113,
    &pick_cursor_114,  &pick_cursor_115,  &scroll_cursor,   &size_we_cursor,  &size_ns_cursor,
    &size_all_cursor,  &zoom_in_cursor,   &zoom_out_cursor, &cursor_118,      &wait_cursor,
};

// The twenty holders are emptied at the end of the process.
struct cursors_at_exit {
    // This runs during static destruction, whose order relative to other files' statics is
    // unspecified.
    ~cursors_at_exit() { delete_cursors(); }
} at_exit;

void load_program_cursor(HCURSOR& slot, int id)
{
    // Program cursors are looked up by integer id in the resource module.
    replace(slot, LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(static_cast<uintptr_t>(id))));
}

void load_system_cursor(HCURSOR& slot, LPCSTR id)
{
    // A null instance loads one of the predefined system cursors.
    replace(slot, LoadCursorA(nullptr, id));
}

}  // namespace

void load_cursors()
{
    load_program_cursor(cursor_107, 107);
    load_program_cursor(cursor_108, 108);
    load_program_cursor(cursor_109, 109);
    load_program_cursor(cursor_110, 110);
    load_system_cursor(arrow_cursor, IDC_ARROW);
    load_program_cursor(colour_elsewhere_cursor, 119);
    load_program_cursor(colour_target_cursor, 105);
    load_system_cursor(cross_cursor, IDC_CROSS);
    load_program_cursor(point_cursor_112, 112);
    load_program_cursor(point_cursor_113, 113);
    load_program_cursor(pick_cursor_114, 114);
    load_program_cursor(pick_cursor_115, 115);
    load_program_cursor(scroll_cursor, 104);
    load_system_cursor(size_we_cursor, IDC_SIZEWE);
    load_system_cursor(size_ns_cursor, IDC_SIZENS);
    load_system_cursor(size_all_cursor, IDC_SIZEALL);
    load_program_cursor(zoom_in_cursor, 116);
    load_program_cursor(zoom_out_cursor, 117);
    load_program_cursor(cursor_118, 118);
    load_system_cursor(wait_cursor, IDC_WAIT);
}

void delete_cursors()
{
    for (HCURSOR* holder : holders)
        if (HCURSOR cursor = *holder) {
            // Emptied first: a cursor is deleted once.
            *holder = nullptr;
            DestroyCursor(cursor);
        }
}

void set_cursor(HCURSOR cursor)
{
    // Takes effect at once; a null handle removes the cursor from view.
    SetCursor(cursor);
}
