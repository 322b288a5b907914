/*
 * Hands out one cursor object per known id, made on first load and kept in a static map, and
 * records the current cursor, a log of each change to it, and a show count.
 */
#include "compat/cursors.h"

#include <map>
#include <memory>
#include <vector>

#include "compat/presenter.h"

struct cursor_object {
    int id;
};

namespace {

std::map<int, std::unique_ptr<cursor_object>>& loaded()
{
    static std::map<int, std::unique_ptr<cursor_object>> cursors;
    return cursors;
}

HCURSOR current_cursor = nullptr;
std::vector<int> changes;

bool known_id(uintptr_t id, bool standard)
{
    // Standard ids are 32512 to 32516 and 32642 to 32650; the program's are 104 to 119.
    if (standard)
        return (id >= 32512 && id <= 32516) || (id >= 32642 && id <= 32650);
    return id >= 104 && id <= 119;
}

}  // namespace

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name)
{
    uintptr_t id = reinterpret_cast<uintptr_t>(name);
    // Any value above 0xFFFF, such as a string name, gets null.
    if (id > 0xFFFF || !known_id(id, instance == nullptr))
        return nullptr;
    // operator[] makes an empty slot on first use; it is filled once, so repeated loads of an id
    // answer the same object.
    std::unique_ptr<cursor_object>& slot = loaded()[static_cast<int>(id)];
    if (!slot)
        slot = std::make_unique<cursor_object>(cursor_object{static_cast<int>(id)});
    return slot.get();
}

BOOL DestroyCursor(HCURSOR cursor)
{
    return cursor ? TRUE : FALSE;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR previous = current_cursor;
    // Setting the current cursor again neither logs nor tells the presenter.
    if (cursor != current_cursor) {
        current_cursor = cursor;
        // The log records the cursor's id, or 0 for null.
        changes.push_back(cursor_id(cursor));
        current_presenter().cursor_changed(cursor);
    }
    return previous;
}

HCURSOR GetCursor()
{
    return current_cursor;
}

int cursor_id(HCURSOR cursor)
{
    return cursor ? cursor->id : 0;
}

const std::vector<int>& cursor_change_log()
{
    return changes;
}

void clear_cursor_change_log()
{
    changes.clear();
}

namespace {
int cursor_display_count = 0;
}

int ShowCursor(BOOL show)
{
    // The count is not bounded: two hides from 0 give -2, and two shows are then needed to reach
    // 0.
    cursor_display_count += show ? 1 : -1;
    return cursor_display_count;
}
