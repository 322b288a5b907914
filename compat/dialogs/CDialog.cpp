#include "compat/dialogs/CDialog.h"

#include <string>

#include "compat/controls/dialog_codes.h"
#include "compat/dialogs/CDataExchange.h"
#include "compat/dialogs/CUserException.h"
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

CDialog::CDialog(UINT template_id, HWND parent) : m_nIDTemplate(template_id), m_nIDHelp(template_id), m_pParentWnd(parent)
{}

CDialog::~CDialog()
{
    if (m_hWnd && IsWindow(m_hWnd)) {
        HWND window = m_hWnd;
        m_hWnd = nullptr;
        ::DestroyWindow(window);
    }
}

INT_PTR CDialog::dialog_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    CDialog* self = reinterpret_cast<CDialog*>(dialog_creation_parameter(window));
    if (!self)
        return FALSE;
    if (!self->m_hWnd)
        self->m_hWnd = window;
    if (message == WM_NCDESTROY) {
        self->m_hWnd = nullptr;
        self->PostNcDestroy();
        return FALSE;
    }
    LRESULT result = 0;
    if (!self->OnWndMsg(message, wparam, lparam, &result))
        return FALSE;
    // WM_INITDIALOG answers whether the focus should go to the first control.
    return message == WM_INITDIALOG ? result : TRUE;
}

BOOL CDialog::OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result)
{
    switch (message) {
    case WM_INITDIALOG:
        *result = OnInitDialog();
        return TRUE;
    case WM_COMMAND:
        return OnCommand(wparam, lparam);
    case WM_NOTIFY:
        return OnNotify(wparam, lparam, result);
    case WM_HSCROLL:
        OnHScroll(LOWORD(wparam), HIWORD(wparam), reinterpret_cast<HWND>(lparam));
        return TRUE;
    case WM_VSCROLL:
        OnVScroll(LOWORD(wparam), HIWORD(wparam), reinterpret_cast<HWND>(lparam));
        return TRUE;
    case WM_DESTROY:
        OnDestroy();
        return FALSE;
    default:
        return FALSE;
    }
}

INT_PTR CDialog::DoModal()
{
    HWND owner = m_pParentWnd ? m_pParentWnd : GetActiveWindow();
    HWND window = create_dialog_window(m_nIDTemplate, owner, dialog_procedure, reinterpret_cast<LPARAM>(this));
    if (!window)
        return -1;
    m_hWnd = window;
    try {
        initialise_dialog(window, reinterpret_cast<LPARAM>(this));
    } catch (...) {
        // A failed initialisation leaves no dialog behind.
        m_hWnd = nullptr;
        if (IsWindow(window))
            ::DestroyWindow(window);
        throw;
    }
    if (!IsWindow(window))
        return -1;
    show_dialog(window);
    INT_PTR result = run_dialog_modally(window);
    m_hWnd = nullptr;
    return result;
}

BOOL CDialog::Create(UINT template_id, HWND parent)
{
    m_nIDTemplate = template_id;
    if (parent)
        m_pParentWnd = parent;
    HWND window = create_dialog_window(template_id, m_pParentWnd, dialog_procedure, reinterpret_cast<LPARAM>(this));
    if (!window)
        return FALSE;
    m_hWnd = window;
    initialise_dialog(window, reinterpret_cast<LPARAM>(this));
    if (!IsWindow(window))
        return FALSE;
    show_dialog(window);
    return TRUE;
}

BOOL CDialog::DestroyWindow()
{
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

void CDialog::EndDialog(int result)
{
    if (m_hWnd)
        ::EndDialog(m_hWnd, result);
}

BOOL CDialog::UpdateData(BOOL save_and_validate)
{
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
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::OnCommand(WPARAM wparam, LPARAM)
{
    WORD code = HIWORD(wparam);
    if (code != 0)
        return FALSE;
    switch (LOWORD(wparam)) {
    case IDOK:
        OnOK();
        return TRUE;
    case IDCANCEL:
        OnCancel();
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CDialog::OnNotify(WPARAM, LPARAM, LRESULT*)
{
    return FALSE;
}

void CDialog::OnHScroll(UINT, UINT, HWND) {}

void CDialog::OnVScroll(UINT, UINT, HWND) {}

void CDialog::OnDestroy() {}

void CDialog::PostNcDestroy() {}

HWND CDialog::GetDlgItem(int id) const
{
    return ::GetDlgItem(m_hWnd, id);
}

void CDialog::SetDlgItemText(int id, const char* text)
{
    ::SetDlgItemTextA(m_hWnd, id, text);
}

std::string CDialog::GetDlgItemText(int id) const
{
    HWND control = GetDlgItem(id);
    if (!control)
        return {};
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

LRESULT CDialog::SendMessage(UINT message, WPARAM wparam, LPARAM lparam)
{
    return SendMessageA(m_hWnd, message, wparam, lparam);
}

void CDialog::GotoDlgCtrl(HWND control)
{
    if (control)
        focus_dialog_control(control);
}

void CDialog::NextDlgCtrl() const
{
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

void CDialog::SetWindowText(const char* text)
{
    SetWindowTextA(m_hWnd, text);
}

BOOL CDialog::ShowWindow(int command)
{
    return ::ShowWindow(m_hWnd, command);
}

BOOL CDialog::EnableWindow(BOOL enable)
{
    return ::EnableWindow(m_hWnd, enable);
}
