#pragma once
// The framework's dialog: a window made from a template, with data exchange
// between its controls and the members of a derived class. DoModal runs it
// in its own loop with the owner disabled; Create makes it modeless. Its
// messages go through the message maps first, then to the dialog's own handling.

#include <string>

#include "compat/CWnd.h"

class CDataExchange;

class CDialog : public CWnd {
public:
    explicit CDialog(UINT template_id = 0, CWnd* parent = nullptr);

    // IDOK, IDCANCEL or what EndDialog was given; -1 when the template is missing.
    virtual INT_PTR DoModal();
    // Makes and shows the modeless dialog; FALSE when it could not be made.
    virtual BOOL Create(UINT template_id, CWnd* parent = nullptr);
    void EndDialog(int result);
    // Moves values from the controls to the members (TRUE, validating) or
    // back; FALSE when a value was refused (the user was told, the focus is on it).
    BOOL UpdateData(BOOL save_and_validate = TRUE);

    void SetDlgItemText(int id, const char* text);
    std::string GetDlgItemText(int id) const;
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL is_signed = TRUE) const;
    void SetDlgItemInt(int id, UINT value, BOOL is_signed = TRUE);
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    void CheckRadioButton(int first, int last, int checked);
    LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wparam = 0, LPARAM lparam = 0);
    void GotoDlgCtrl(CWnd* control);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void SetDefID(UINT id);
    DWORD GetDefID() const;
    void MapDialogRect(RECT* rect) const;
    BOOL EnableWindow(BOOL enable);

    UINT m_nIDTemplate;
    UINT m_nIDHelp;
    CWnd* m_pParentWnd;

protected:
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* exchange);
    // WM_NOTIFY from a control; TRUE when handled, the answer in *result.
    virtual BOOL OnNotify(WPARAM wparam, LPARAM lparam, LRESULT* result);
    // Scrolls from trackbars and up-downs (the control in scroll_bar).
    virtual void OnHScroll(UINT code, UINT position, CWnd* scroll_bar);
    virtual void OnVScroll(UINT code, UINT position, CWnd* scroll_bar);
    // The message map first; IDOK and IDCANCEL then go to OnOK and OnCancel.
    BOOL OnCommand(WPARAM wparam, LPARAM lparam) override;
    BOOL OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override;

private:
    HWND make_window(UINT template_id);
};
