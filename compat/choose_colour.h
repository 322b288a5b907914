#pragma once
// The common colour dialog. Who answers it is replaceable, as for the file
// dialog: an installed chooser; else, where modal loops are scripted (no
// display, or tests), a scripted queue whose empty end answers Cancel, logged
// with the modal loops; else the platform layer's own colour dialog.

#include <functional>

#include "compat/win_types.h"

// Colours as the platform passes them: 0x00BBGGRR.
struct CHOOSECOLORA {
    DWORD lStructSize = sizeof(CHOOSECOLORA);
    HWND hwndOwner = nullptr;
    HINSTANCE hInstance = nullptr;
    DWORD rgbResult = 0;
    DWORD* lpCustColors = nullptr;  // 16 colours the dialog may show and change
    DWORD Flags = 0;
    LPARAM lCustData = 0;
    void* lpfnHook = nullptr;
    LPCSTR lpTemplateName = nullptr;
};

constexpr DWORD CC_RGBINIT = 0x1;  // the dialog starts at rgbResult
constexpr DWORD CC_FULLOPEN = 0x2;

// TRUE with rgbResult set to the chosen colour; FALSE for Cancel (rgbResult unchanged).
BOOL ChooseColorA(CHOOSECOLORA* request);

// Gives true with the chosen colour, false for Cancel.
using colour_chooser = std::function<bool(const CHOOSECOLORA& request, DWORD& chosen)>;
// Replaces the chooser; an empty function restores the scripted queue.
void set_colour_chooser(colour_chooser chooser);
void script_colour_answer(DWORD colour);
void script_colour_cancel();
void clear_colour_script();
