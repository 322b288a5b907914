/*
 * Carries one exchange between a dialog's controls and its members. PrepareCtrl or PrepareEditCtrl
 * looks up a control and records it as the last one. Fail uses that record to put the focus back
 * before throwing the CUserException that UpdateData catches.
 */
#include "compat/dialogs/CDataExchange.h"

#include <stdexcept>
#include <string>

#include "compat/CArchive.h"
#include "compat/controls/dialog_codes.h"
#include "compat/dialogs/CDialog.h"
#include "compat/dialogs/dialog_keys.h"
#include "compat/message_loop.h"
#include "compat/window_tree.h"

CDataExchange::CDataExchange(CDialog* dialog, BOOL save_and_validate)
    : m_bSaveAndValidate(save_and_validate), m_pDlgWnd(dialog)
{}

HWND CDataExchange::PrepareCtrl(int id)
{
    // A null dialog counts as a missing control, so it throws too.
    HWND control = m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->m_hWnd, id) : nullptr;
    if (!control)
        throw std::logic_error("data exchange with a control the dialog does not have: " +
                               std::to_string(id));
    // The edit flag is cleared here and set again by PrepareEditCtrl, so after each call it
    // matches the control returned.
    m_hWndLastControl = control;
    m_bEditLastControl = FALSE;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
    HWND control = PrepareCtrl(id);
    m_bEditLastControl = TRUE;
    return control;
}

void CDataExchange::Fail()
{
    // The focus moves only when saving and while the control still exists; when loading it stays
    // where it is.
    if (m_bSaveAndValidate && m_hWndLastControl && IsWindow(m_hWndLastControl))
        focus_dialog_control(m_hWndLastControl);
    AfxThrowUserException();
}
