#pragma once
// The framework's dialog: a window made from a template, with data exchange
// between its controls and the members of a derived class. DoModal runs it
// in its own loop with the owner disabled; Create makes it modeless.

#include <string>

#include "compat/win_rect.h"

class CDataExchange;

class CDialog {
public:
    explicit CDialog(UINT template_id = 0, HWND parent = nullptr);
    virtual ~CDialog();
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // IDOK, IDCANCEL or what EndDialog was given; -1 when the template is missing.
    virtual INT_PTR DoModal();
    // Makes and shows the modeless dialog; FALSE when it could not be made.
    virtual BOOL Create(UINT template_id, HWND parent = nullptr);
    BOOL DestroyWindow();
    void EndDialog(int result);
    // Moves values from the controls to the members (TRUE, validating) or
    // back; FALSE when a value was refused (the user was told, the focus is on it).
    BOOL UpdateData(BOOL save_and_validate = TRUE);

    HWND GetSafeHwnd() const { return m_hWnd; }
    HWND GetDlgItem(int id) const;
    void SetDlgItemText(int id, const char* text);
    std::string GetDlgItemText(int id) const;
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL is_signed = TRUE) const;
    void SetDlgItemInt(int id, UINT value, BOOL is_signed = TRUE);
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    void CheckRadioButton(int first, int last, int checked);
    LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wparam = 0, LPARAM lparam = 0);
    LRESULT SendMessage(UINT message, WPARAM wparam = 0, LPARAM lparam = 0);
    void GotoDlgCtrl(HWND control);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void SetDefID(UINT id);
    DWORD GetDefID() const;
    void MapDialogRect(RECT* rect) const;
    void SetWindowText(const char* text);
    BOOL ShowWindow(int command);
    BOOL EnableWindow(BOOL enable);

    HWND m_hWnd = nullptr;
    UINT m_nIDTemplate;
    UINT m_nIDHelp;
    HWND m_pParentWnd;

protected:
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* exchange);
    // WM_COMMAND: IDOK and IDCANCEL go to OnOK and OnCancel; TRUE when handled.
    virtual BOOL OnCommand(WPARAM wparam, LPARAM lparam);
    virtual BOOL OnNotify(WPARAM wparam, LPARAM lparam, LRESULT* result);
    virtual void OnHScroll(UINT code, UINT position, HWND scroll_bar);
    virtual void OnVScroll(UINT code, UINT position, HWND scroll_bar);
    virtual void OnDestroy();
    // After the window is gone (a modeless dialog may delete itself here).
    virtual void PostNcDestroy();
    // Every message of the dialog first; TRUE when handled, the answer in *result.
    virtual BOOL OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);

private:
    static INT_PTR dialog_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
};
