#pragma once
// The framework's window object: an HWND whose messages go through the
// object's message map (then to the default handling), and whose commands
// are routed to command targets.

#include <string>

#include "compat/CCmdTarget.h"
#include "compat/win_rect.h"
#include "compat/window_classes.h"

class CFrameWnd;
class CMenu;
struct CCreateContext;

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The object of a window made by the framework, else one kept for the handle.
    static CWnd* FromHandle(HWND window);
    // The framework's object of the window; null when it has none.
    static CWnd* FromHandlePermanent(HWND window);
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // Makes the window; a null class is the framework's own. Messages from the
    // first one on reach this object.
    virtual BOOL CreateEx(DWORD ex_style, const char* class_name, const char* title, DWORD style,
                          const RECT& rect, CWnd* parent, UINT_PTR id_or_menu, void* parameter = nullptr);
    virtual BOOL Create(const char* class_name, const char* title, DWORD style, const RECT& rect,
                        CWnd* parent, UINT id, CCreateContext* context = nullptr);
    virtual BOOL PreCreateWindow(CREATESTRUCTA& create);
    virtual BOOL DestroyWindow();

    // Offered every message before it is dispatched (from the thread's loop).
    virtual BOOL PreTranslateMessage(MSG* message);
    virtual LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);
    // A command from a menu (code 0), an accelerator (1) or a control; a
    // menu or accelerator command whose update greys it is dropped.
    virtual BOOL OnCommand(WPARAM wparam, LPARAM lparam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wparam, LPARAM lparam);
    // The default handling of the message being handled now.
    LRESULT Default();
    // Called after the window's last message; the frame and view delete themselves here.
    virtual void PostNcDestroy() {}

    LRESULT SendMessage(UINT message, WPARAM wparam = 0, LPARAM lparam = 0);
    BOOL PostMessage(UINT message, WPARAM wparam = 0, LPARAM lparam = 0);
    BOOL ShowWindow(int command);
    void UpdateWindow();
    void Invalidate(BOOL erase = TRUE);
    void SetWindowText(const char* text);
    std::string GetWindowText() const;
    void GetClientRect(RECT* rect) const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    CWnd* GetParent() const;
    CWnd* GetDlgItem(int id) const;
    // The frame that holds this window (not the window itself).
    CFrameWnd* GetParentFrame() const;
    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* menu);
    void DrawMenuBar();
    CWnd* SetFocus();
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse_ms, void (*procedure)(HWND, UINT, UINT_PTR, DWORD) = nullptr);
    BOOL KillTimer(UINT_PTR id);
    BOOL IsWindowVisible() const;

    // Sends the message to every window below this one (descendants too when deep).
    void SendMessageToDescendants(UINT message, WPARAM wparam = 0, LPARAM lparam = 0, BOOL deep = TRUE);

    HWND m_hWnd = nullptr;

protected:
    // Handlers the message-map macros name; each does the default handling.
    int OnCreate(CREATESTRUCTA*) { return static_cast<int>(Default()); }
    void OnDestroy() { Default(); }
    void OnClose() { Default(); }
    void OnPaint() { Default(); }
    void OnSize(UINT, int, int) { Default(); }
    void OnTimer(UINT_PTR) { Default(); }
    void OnSetFocus(CWnd*) { Default(); }
    void OnKillFocus(CWnd*) { Default(); }
    void OnKeyDown(UINT, UINT, UINT) { Default(); }
    void OnKeyUp(UINT, UINT, UINT) { Default(); }
    void OnChar(UINT, UINT, UINT) { Default(); }
    void OnActivate(UINT, CWnd*, BOOL) { Default(); }
    void OnActivateApp(BOOL, DWORD) { Default(); }
    void OnPaletteChanged(CWnd*) { Default(); }
    void OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
    void OnLButtonDown(UINT, POINT) { Default(); }
    void OnLButtonUp(UINT, POINT) { Default(); }
    void OnRButtonDown(UINT, POINT) { Default(); }
    void OnMouseMove(UINT, POINT) { Default(); }

    friend LRESULT AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    void attach_handle(HWND window);
    void detach_handle();

private:
    WNDPROC previous_procedure_ = nullptr;  // of a window of another class
    bool borrowed_ = false;                 // kept for a handle: never destroys the window
};

// The window procedure of every window the framework makes.
LRESULT AfxWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// The name of a registered class with these settings (the same name for the same settings).
const char* AfxRegisterWndClass(UINT class_style, HCURSOR cursor = nullptr, void* background = nullptr,
                                void* icon = nullptr);
CWnd* AfxGetMainWnd();
