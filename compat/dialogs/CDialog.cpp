/*
 * Runs a dialog built from a template. make_window creates the window through CreateEx, using a
 * maker handed to create_dialog_window. initialise_dialog and show_dialog follow, and DoModal then
 * waits in run_dialog_modally. Messages go to CWnd's handling first; only what it leaves reaches
 * WM_INITDIALOG, WM_NOTIFY and the scroll handlers here. OnInitDialog loads the members into the
 * controls with UpdateData(FALSE), and OnOK saves them with UpdateData(TRUE), ending only when
 * nothing was refused. The item helpers pass m_hWnd to the free functions of the same names.
 */
#include "compat/dialogs/CDialog.h"

#include <string>

#include "compat/CDocument.h"

#include "compat/controls/dialog_codes.h"
#include "compat/dialogs/CDataExchange.h"
#include "compat/dialogs/dialog_items.h"
#include "compat/dialogs/dialog_keys.h"
#include "compat/dialogs/dialog_units.h"
#include "compat/dialogs/dialog_window.h"
#include "compat/input_focus.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/window_attributes.h"
#include "compat/window_messages.h"
#include "compat/window_placement.h"
#include "compat/window_tree.h"

CDialog::CDialog(UINT template_id, CWnd* parent)
    : m_nIDTemplate(template_id), m_nIDHelp(template_id), m_pParentWnd(parent)
{}

BOOL CDialog::OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result)
{
    // A message that CWnd's handling takes never reaches the switch below.
    if (CWnd::OnWndMsg(message, wparam, lparam, result))
        return TRUE;
    switch (message) {
    // The BOOL from OnInitDialog becomes the message's result.
    case WM_INITDIALOG: *result = OnInitDialog(); return TRUE;
    case WM_NOTIFY: return OnNotify(wparam, lparam, result);
    case WM_HSCROLL:
        // The low word of wparam is the scroll code and the high word is the position. lparam
        // carries the control's handle, which is wrapped as a CWnd.
        OnHScroll(LOWORD(wparam), HIWORD(wparam), CWnd::FromHandle(reinterpret_cast<HWND>(lparam)));
        return TRUE;
    case WM_VSCROLL:
        OnVScroll(LOWORD(wparam), HIWORD(wparam), CWnd::FromHandle(reinterpret_cast<HWND>(lparam)));
        return TRUE;
    default: return FALSE;
    }
}

HWND CDialog::make_window(UINT template_id)
{
    HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    // create_dialog_window calls this maker to create the window. It uses CreateEx with
    // dialog_class_name so that m_hWnd is set, and answers nullptr when CreateEx fails.
    auto maker = [this](DWORD ex_style, const char* caption, DWORD style, const RECT& rect,
                        HWND owner_window) {
        CWnd* owner_object = owner_window ? CWnd::FromHandle(owner_window) : nullptr;
        return CreateEx(ex_style, dialog_class_name, caption, style, rect, owner_object, 0) ? m_hWnd
                                                                                            : nullptr;
    };
    return create_dialog_window(template_id, owner, nullptr, 0, maker);
}

INT_PTR CDialog::DoModal()
{
    // With no parent given, the active window serves as owner only while the window is made.
    // m_pParentWnd is restored right after, so a dialog built without a parent still has none
    // afterwards.
    CWnd* given_parent = m_pParentWnd;
    if (!m_pParentWnd)
        if (HWND active = GetActiveWindow())
            m_pParentWnd = CWnd::FromHandle(active);
    HWND window = make_window(m_nIDTemplate);
    m_pParentWnd = given_parent;
    // -1 when the window could not be made, as with a missing template.
    if (!window)
        return -1;
    try {
        // The catch destroys the window and rethrows, so the caller still gets the exception but
        // no half-made dialog.
        initialise_dialog(window, 0);
    } catch (...) {
        // A failed initialisation leaves no dialog behind.
        if (IsWindow(window))
            ::DestroyWindow(window);
        throw;
    }
    // If initialisation leaves no window, DoModal returns -1 instead of showing it.
    if (!IsWindow(window))
        return -1;
    show_dialog(window);
    // The loop's result is what EndDialog was given, such as IDOK from OnOK or IDCANCEL from
    // OnCancel.
    return run_dialog_modally(window);
}

BOOL CDialog::Create(UINT template_id, CWnd* parent)
{
    m_nIDTemplate = template_id;
    // A null parent keeps the one given to the constructor.
    if (parent)
        m_pParentWnd = parent;
    HWND window = make_window(template_id);
    if (!window)
        return FALSE;
    // Here an exception from initialisation goes straight to the caller.
    initialise_dialog(window, 0);
    if (!IsWindow(window))
        return FALSE;
    show_dialog(window);
    return TRUE;
}

void CDialog::EndDialog(int result)
{
    // Before a window exists, EndDialog does nothing.
    if (m_hWnd)
        ::EndDialog(m_hWnd, result);
}

BOOL CDialog::UpdateData(BOOL save_and_validate)
{
    // Only CUserException becomes FALSE. Fail throws it by pointer after the user was told, and it
    // is deleted here. Other exceptions pass through, such as the logic_error for a missing
    // control.
    CDataExchange exchange(this, save_and_validate);
    try {
        DoDataExchange(&exchange);
    } catch (CUserException* refused) {
        refused->Delete();
        return FALSE;
    }
    return TRUE;
}

BOOL CDialog::OnInitDialog()
{
    // Fills the controls from the members. Derived overrides that call this base version get the
    // same loading.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // A refused value keeps the dialog open, with the focus on that control.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::OnCommand(WPARAM wparam, LPARAM lparam)
{
    if (CWnd::OnCommand(wparam, lparam))
        return TRUE;
    // Only notification code 0, the one BN_CLICKED and menu commands use, reaches OnOK and
    // OnCancel. Other codes from a control with id IDOK or IDCANCEL are left unhandled.
    WORD code = HIWORD(wparam);
    if (code != 0)
        return FALSE;
    switch (LOWORD(wparam)) {
    case IDOK: OnOK(); return TRUE;
    case IDCANCEL: OnCancel(); return TRUE;
    default: return FALSE;
    }
}

BOOL CDialog::OnNotify(WPARAM, LPARAM, LRESULT*)
{
    return FALSE;
}

void CDialog::OnHScroll(UINT, UINT, CWnd*) {}

void CDialog::OnVScroll(UINT, UINT, CWnd*) {}

void CDialog::SetDlgItemText(int id, const char* text)
{
    ::SetDlgItemTextA(m_hWnd, id, text);
}

std::string CDialog::GetDlgItemText(int id) const
{
    HWND control = ::GetDlgItem(m_hWnd, id);
    // A missing control gives an empty string, the same as an empty control.
    if (!control)
        return {};
    // The extra byte takes the terminating null that GetWindowTextA writes; the resize then drops
    // it, so the string holds just the text.
    std::string text(static_cast<size_t>(GetWindowTextLengthA(control)) + 1, '\0');
    GetWindowTextA(control, text.data(), static_cast<int>(text.size()));
    text.resize(text.size() - 1);
    return text;
}

UINT CDialog::GetDlgItemInt(int id, BOOL* translated, BOOL is_signed) const
{
    return ::GetDlgItemInt(m_hWnd, id, translated, is_signed);
}

void CDialog::SetDlgItemInt(int id, UINT value, BOOL is_signed)
{
    ::SetDlgItemInt(m_hWnd, id, value, is_signed);
}

void CDialog::CheckDlgButton(int id, UINT check)
{
    ::CheckDlgButton(m_hWnd, id, check);
}

UINT CDialog::IsDlgButtonChecked(int id) const
{
    return ::IsDlgButtonChecked(m_hWnd, id);
}

void CDialog::CheckRadioButton(int first, int last, int checked)
{
    ::CheckRadioButton(m_hWnd, first, last, checked);
}

LRESULT CDialog::SendDlgItemMessage(int id, UINT message, WPARAM wparam, LPARAM lparam)
{
    return ::SendDlgItemMessageA(m_hWnd, id, message, wparam, lparam);
}

void CDialog::GotoDlgCtrl(CWnd* control)
{
    // A null control, or one with no window, is ignored.
    if (control && control->m_hWnd)
        focus_dialog_control(control->m_hWnd);
}

void CDialog::NextDlgCtrl() const
{
    // wparam 0 moves the focus to the next control, and 1 (in PrevDlgCtrl) to the previous one.
    SendMessageA(m_hWnd, WM_NEXTDLGCTL, 0, 0);
}

void CDialog::PrevDlgCtrl() const
{
    SendMessageA(m_hWnd, WM_NEXTDLGCTL, 1, 0);
}

void CDialog::SetDefID(UINT id)
{
    SendMessageA(m_hWnd, DM_SETDEFID, id, 0);
}

DWORD CDialog::GetDefID() const
{
    return static_cast<DWORD>(SendMessageA(m_hWnd, DM_GETDEFID, 0, 0));
}

void CDialog::MapDialogRect(RECT* rect) const
{
    ::MapDialogRect(m_hWnd, rect);
}

BOOL CDialog::EnableWindow(BOOL enable)
{
    return ::EnableWindow(m_hWnd, enable);
}
