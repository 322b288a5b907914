#pragma once
// Answers a Name dialog as a person would: types the text into its edit
// (none: leaves the shown one) and presses OK, or presses Cancel.

#include <string>

#include "compat/controls/button.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/modal_loop.h"
#include "compat/window_attributes.h"
#include "compat/window_messages.h"
#include "compat/window_tree.h"

// Inside a modal step that looks at the open dialog first.
inline void answer_name_dialog(HWND dialog, bool ok, const char* typed = nullptr)
{
    if (ok && typed)
        SetWindowTextA(GetDlgItem(dialog, 1023), typed);
    const int button = ok ? IDOK : IDCANCEL;
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

// The answer of the next Name dialog.
inline void push_name_dialog_answer(bool ok, const char* typed = nullptr)
{
    const bool type = typed != nullptr;
    std::string text = type ? typed : "";
    push_modal_step([ok, type, text](HWND dialog) {
        answer_name_dialog(dialog, ok, type ? text.c_str() : nullptr);
        return -1;
    });
}
