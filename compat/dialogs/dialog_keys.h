#pragma once
// The keyboard of dialogs: Tab and Shift+Tab through the tab stops in
// template order, arrows within a group, Enter for the default button, Esc for
// Cancel, and the mnemonics of the controls' texts.

#include "compat/win_types.h"

struct MSG;

// Handles the message when it belongs to the dialog (translating and
// dispatching what it does not take itself); FALSE when it is not the dialog's.
BOOL IsDialogMessageA(HWND dialog, MSG* message);
// The next (or previous) enabled, visible tab stop after the control, wrapping;
// the first (or last) for a null control.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// The next (or previous) enabled, visible control of the control's group, wrapping.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// Gives the control the focus; an edit gets all of its text selected.
void focus_dialog_control(HWND control);
// For the message loops: lets the dialog the message's window belongs to
// handle it. TRUE when it was handled (nothing more to do).
BOOL pre_translate_dialog_message(MSG* message);
