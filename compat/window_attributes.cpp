/*
 * Reads and changes per-window state held in window_handle. Text goes through SendMessageA to the
 * window's procedure, which decides how the text is stored. The long values, enabled flag and
 * properties are read and written on the handle's fields directly. Each call first checks the
 * handle with IsWindow and answers 0, FALSE or null for a dead one.
 */
#include "compat/window_attributes.h"

#include <algorithm>
#include <cstring>

#include "compat/input_focus.h"
#include "compat/message_loop.h"
#include "compat/window_handle.h"
#include "compat/window_registry.h"
#include "compat/window_styles.h"
#include "compat/window_tree.h"

BOOL SetWindowTextA(HWND window, LPCSTR text)
{
    if (!IsWindow(window))
        return FALSE;
    // A null text is sent as the empty string, so procedures always receive a string.
    return SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowTextA(HWND window, LPSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    // The buffer is emptied first, so a dead window still leaves a valid empty string behind.
    buffer[0] = '\0';
    if (!IsWindow(window))
        return 0;
    return static_cast<int>(
        SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND window)
{
    if (!IsWindow(window))
        return 0;
    return static_cast<int>(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0));
}

LONG_PTR GetWindowLongPtrA(HWND window, int index)
{
    if (!IsWindow(window))
        return 0;
    switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(window->procedure);
    // No module is kept per window, so this always reads 0.
    case GWLP_HINSTANCE: return 0;
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(window->owner);
    case GWLP_ID: return static_cast<LONG_PTR>(window->id);
    case GWL_STYLE: return static_cast<LONG_PTR>(static_cast<LONG>(window->style));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(static_cast<LONG>(window->ex_style));
    case GWLP_USERDATA: return window->user_data;
    default: return 0;
    }
}

LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value)
{
    if (!IsWindow(window))
        return 0;
    // The previous value is read before the change so it can be answered. An index this switch
    // does not take, GWLP_HINSTANCE included, changes nothing and answers 0.
    LONG_PTR previous = GetWindowLongPtrA(window, index);
    switch (index) {
    case GWLP_WNDPROC: window->procedure = reinterpret_cast<WNDPROC>(value); break;
    case GWLP_HWNDPARENT: window->owner = reinterpret_cast<HWND>(value); break;
    case GWLP_ID: window->id = static_cast<UINT_PTR>(value); break;
    case GWL_STYLE:
        // Visibility changes go through ShowWindow; the rest is taken as it stands.
        window->style = (static_cast<DWORD>(value) & ~WS_VISIBLE) | (window->style & WS_VISIBLE);
        break;
    case GWL_EXSTYLE: window->ex_style = static_cast<DWORD>(value); break;
    case GWLP_USERDATA: window->user_data = value; break;
    default: return 0;
    }
    return previous;
}

LONG GetWindowLongA(HWND window, int index)
{
    return static_cast<LONG>(GetWindowLongPtrA(window, index));
}

LONG SetWindowLongA(HWND window, int index, LONG value)
{
    return static_cast<LONG>(SetWindowLongPtrA(window, index, value));
}

BOOL EnableWindow(HWND window, BOOL enable)
{
    if (!IsWindow(window))
        return FALSE;
    BOOL was_disabled = (window->style & WS_DISABLED) ? TRUE : FALSE;
    // Nothing changes and no WM_ENABLE is sent when the window is already in the requested state.
    // enable is tested only as zero or non-zero.
    if (was_disabled == !enable)
        return was_disabled;
    if (enable) {
        window->style &= ~WS_DISABLED;
    } else {
        window->style |= WS_DISABLED;
        // Focus and capture are taken off the window, and focus off its descendants, before
        // WM_ENABLE is sent. Its procedure therefore sees a window that has already let go of
        // input.
        if (GetFocus() == window || IsChild(window, GetFocus()))
            SetFocus(nullptr);
        if (GetCapture() == window)
            ReleaseCapture();
    }
    SendMessageA(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return was_disabled;
}

BOOL IsWindowEnabled(HWND window)
{
    return IsWindow(window) && !(window->style & WS_DISABLED);
}

BOOL SetPropA(HWND window, LPCSTR name, HANDLE value)
{
    if (!IsWindow(window) || !name)
        return FALSE;
    // An existing property of the same name is overwritten.
    window->properties[name] = value;
    return TRUE;
}

HANDLE GetPropA(HWND window, LPCSTR name)
{
    if (!IsWindow(window) || !name)
        return nullptr;
    auto found = window->properties.find(name);
    return found == window->properties.end() ? nullptr : found->second;
}

HANDLE RemovePropA(HWND window, LPCSTR name)
{
    HANDLE value = GetPropA(window, name);
    // A property stored with a null value reads as missing, so it is not erased here and null is
    // answered.
    if (value)
        window->properties.erase(name);
    return value;
}
