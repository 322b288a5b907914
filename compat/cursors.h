#pragma once
// Mouse cursors: the standard ones by IDC_* and the program's by resource id
// (104 to 119). Without a display the current cursor is only recorded.

#include "compat/win_types.h"

inline LPCSTR MAKEINTRESOURCEA(uintptr_t id)
{
    return reinterpret_cast<LPCSTR>(id);
}

inline const LPCSTR IDC_ARROW = MAKEINTRESOURCEA(32512);
inline const LPCSTR IDC_IBEAM = MAKEINTRESOURCEA(32513);
inline const LPCSTR IDC_WAIT = MAKEINTRESOURCEA(32514);
inline const LPCSTR IDC_CROSS = MAKEINTRESOURCEA(32515);
inline const LPCSTR IDC_UPARROW = MAKEINTRESOURCEA(32516);
inline const LPCSTR IDC_SIZENWSE = MAKEINTRESOURCEA(32642);
inline const LPCSTR IDC_SIZENESW = MAKEINTRESOURCEA(32643);
inline const LPCSTR IDC_SIZEWE = MAKEINTRESOURCEA(32644);
inline const LPCSTR IDC_SIZENS = MAKEINTRESOURCEA(32645);
inline const LPCSTR IDC_SIZEALL = MAKEINTRESOURCEA(32646);
inline const LPCSTR IDC_NO = MAKEINTRESOURCEA(32648);
inline const LPCSTR IDC_HAND = MAKEINTRESOURCEA(32649);

// With a null instance the standard cursors; with the program's the cursors
// 104 to 119. The same id gives the same cursor; null for any other id.
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
// Loaded cursors are shared; destroying one keeps it usable.
BOOL DestroyCursor(HCURSOR cursor);
// Answers the previous cursor.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// The display count: the cursor shows while it is 0 or more. Answers the new
// count. (Only counted: the presenter keeps showing it.)
int ShowCursor(BOOL show);
// The id a cursor was loaded by (32512 for the arrow, 104 … for the program's).
int cursor_id(HCURSOR cursor);
