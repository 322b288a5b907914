#pragma once
// Message boxes: modal windows on the screen, unless a test installed another sink.

#include "compat/win_types.h"

// Buttons (low four bits) and icon of a box.
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_TYPEMASK = 0xF;
constexpr UINT MB_ICONERROR = 0x10;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONWARNING = 0x30;
constexpr UINT MB_ICONINFORMATION = 0x40;
constexpr UINT MB_ICONMASK = 0xF0;

// The button the user chose.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows text in a modal box of the given type; returns the chosen button.
int AfxMessageBox(const char* text, UINT type = MB_OK, UINT help_id = 0);

// While it lives, the boxes and file choosers this thread opens belong to the
// window (centred on it) instead of the active window: a document's questions
// go over the main frame whichever tool window was used last.
class box_owner_scope {
public:
    explicit box_owner_scope(HWND owner);
    box_owner_scope(const box_owner_scope&) = delete;
    box_owner_scope& operator=(const box_owner_scope&) = delete;
    ~box_owner_scope();

private:
    HWND saved_;
};
// The window of the innermost scope on this thread; null when none.
HWND box_owner();
