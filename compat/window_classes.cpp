/*
 * Keeps registered window classes in a std::list, looked up by case-insensitive name. The standard
 * controls' classes are added on the first lookup of any kind. Records stay at fixed addresses, so
 * windows hold pointers to them, and a class is removed only while no window uses it.
 */
#include "compat/window_classes.h"

#include <strings.h>

#include <cstring>
#include <list>
#include <mutex>

#include "compat/controls/standard_controls.h"
#include "compat/last_error.h"
#include "compat/window_handle.h"
#include "compat/window_registry.h"

namespace {

// A list keeps records in place, so windows may point at their class.
std::list<window_class_record>& classes()
{
    static std::list<window_class_record> registered;
    return registered;
}

// The standard controls' classes are the system's: there before the program
// registers or makes anything, not only once a dialog has been opened.
void register_system_classes()
{
    // The flag is set before registering, so lookups made while the standard controls register
    // return at once instead of recursing.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    register_standard_controls();
}

window_class_record* find(const char* name)
{
    register_system_classes();
    // The system classes are registered even for a null name, which then matches nothing.
    if (!name)
        return nullptr;
    for (window_class_record& record : classes())
        if (strcasecmp(record.name.c_str(), name) == 0)
            return &record;
    return nullptr;
}

}  // namespace

const window_class_record* find_window_class(const char* name)
{
    return find(name);
}

ATOM RegisterClassA(const WNDCLASSA* window_class)
{
    if (!window_class || !window_class->lpszClassName || !window_class->lpfnWndProc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Case is ignored, so "Button" collides with an existing "BUTTON".
    if (find(window_class->lpszClassName)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    window_class_record record;
    record.name = window_class->lpszClassName;
    record.style = window_class->style;
    record.procedure = window_class->lpfnWndProc;
    record.cursor = window_class->hCursor;
    record.instance = window_class->hInstance;
    classes().push_back(record);
    // The atom is 0xC000 plus the class count after adding, so the first class gets 0xC001.
    // Removing a class lowers the count, so a later registration can get an atom already handed
    // out.
    return static_cast<ATOM>(0xC000 + classes().size());
}

BOOL UnregisterClassA(LPCSTR name, HINSTANCE instance)
{
    // The instance argument is ignored; classes are matched by name only.
    window_class_record* record = find(name);
    if (!record) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return FALSE;
    }
    // A class still used by a window stays.
    if (window_class_in_use(record))
        return FALSE;
    // Removal is by address, so only this record goes.
    classes().remove_if([&](const window_class_record& r) { return &r == record; });
    return TRUE;
}

BOOL GetClassInfoA(HINSTANCE instance, LPCSTR name, WNDCLASSA* out)
{
    const window_class_record* record = find(name);
    if (!record || !out) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return FALSE;
    }
    *out = WNDCLASSA{};
    out->style = record->style;
    out->lpfnWndProc = record->procedure;
    out->hCursor = record->cursor;
    out->hInstance = record->instance;
    // The name points into the record and stays valid only while the class remains registered.
    out->lpszClassName = record->name.c_str();
    return TRUE;
}

int GetClassNameA(HWND window, LPSTR buffer, int size)
{
    if (!IsWindow(window) || !buffer || size <= 0 || !window->window_class)
        return 0;
    const std::string& name = window->window_class->name;
    // The name is cut to size - 1 characters: a size of 4 turns "BUTTON" into "BUT" and answers 3.
    int count = std::min<int>(static_cast<int>(name.size()), size - 1);
    std::memcpy(buffer, name.data(), static_cast<size_t>(count));
    buffer[count] = '\0';
    return count;
}
