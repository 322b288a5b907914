#pragma once
// The context of one data exchange: its direction and the control being
// exchanged, so a refused value can put the focus back on it.

#include "compat/win_types.h"

class CDialog;

class CDataExchange {
public:
    CDataExchange(CDialog* dialog, BOOL save_and_validate);

    // The control of the id (the last control for validation); a missing
    // control is a fault of the program and throws.
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // Ends the exchange as refused: the focus goes to the last control (an
    // edit gets its text selected) and CUserException is thrown.
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;
    CDialog* m_pDlgWnd;
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;
};
