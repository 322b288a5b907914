/*
 * Dialog item functions built on GetDlgItem: each looks up the control by id and forwards to its
 * window text or button messages. A missing control makes them do nothing and report FALSE or 0.
 * CheckRadioButton instead skips missing ids and still returns TRUE.
 */
#include "compat/dialogs/dialog_items.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "compat/controls/button.h"
#include "compat/message_loop.h"
#include "compat/window_attributes.h"
#include "compat/window_tree.h"

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text)
{
    HWND control = GetDlgItem(dialog, id);
    return control ? SetWindowTextA(control, text) : FALSE;
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size)
{
    HWND control = GetDlgItem(dialog, id);
    if (!control) {
        if (buffer && size > 0)
            buffer[0] = '\0';
        return 0;
    }
    return static_cast<UINT>(GetWindowTextA(control, buffer, size));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL is_signed)
{
    // 16 bytes hold the longest results, "-2147483648" and "4294967295", plus the null.
    char text[16];
    if (is_signed)
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    else
        std::snprintf(text, sizeof text, "%u", value);
    return SetDlgItemTextA(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL is_signed)
{
    // translated starts FALSE, so every early return reports failure.
    if (translated)
        *translated = FALSE;
    HWND control = GetDlgItem(dialog, id);
    if (!control)
        return 0;
    int length = GetWindowTextLengthA(control);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    GetWindowTextA(control, text.data(), length + 1);
    const char* start = text.c_str();
    while (std::isspace(static_cast<unsigned char>(*start)))
        ++start;
    // An unsigned read refuses a leading minus outright.
    if (!is_signed && *start == '-')
        return 0;
    char* end = nullptr;
    errno = 0;
    long long value = std::strtoll(start, &end, 10);
    // No digits, or overflow of long long, gives 0 with translation FALSE.
    if (end == start || errno == ERANGE)
        return 0;
    // Trailing blanks are allowed but nothing else: "12 " gives 12, and "12a" gives 0.
    while (std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    if (*end)
        return 0;
    // Signed results come back as UINT bits: "-5" returns 0xFFFFFFFB, which a caller casts back to
    // int.
    if (is_signed ? (value < INT_MIN || value > INT_MAX)
                  : (value < 0 || value > static_cast<long long>(UINT_MAX)))
        return 0;
    if (translated)
        *translated = TRUE;
    return static_cast<UINT>(value);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND control = GetDlgItem(dialog, id);
    if (!control)
        return FALSE;
    SendMessageA(control, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    HWND control = GetDlgItem(dialog, id);
    return control ? static_cast<UINT>(SendMessageA(control, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int checked)
{
    // first to last is inclusive, and a checked id outside it unchecks them all.
    for (int id = first; id <= last; ++id)
        if (HWND control = GetDlgItem(dialog, id))
            SendMessageA(control, BM_SETCHECK, id == checked ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wparam, LPARAM lparam)
{
    HWND control = GetDlgItem(dialog, id);
    return control ? SendMessageA(control, message, wparam, lparam) : 0;
}
