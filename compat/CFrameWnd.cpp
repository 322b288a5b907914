/*
 * Implements the top-level frame. LoadFrame takes the title, menu and accelerators from one
 * resource id and creates the window, whose WM_CREATE makes the view named in the creation
 * context. Keyboard messages pass through PreTranslateMessage for menu-bar keys and accelerators;
 * commands go to the active view, then the frame, then the application; pop-up items are updated
 * one by one before they show. Closing the main frame closes its document, destroying it posts the
 * quit message, and the frame deletes itself after its last message.
 */
#include "compat/CFrameWnd.h"

#include "compat/CCmdUI.h"
#include "compat/CDocument.h"
#include "compat/CMenu.h"
#include "compat/CView.h"
#include "compat/CWinApp.h"
#include "compat/accelerators.h"
#include "compat/input_focus.h"
#include "compat/keyboard.h"
#include "compat/menu_bar.h"
#include "compat/menus.h"
#include "compat/message_loop.h"
#include "compat/popup_menu_tracking.h"
#include "compat/resource_module.h"
#include "compat/window_placement.h"
#include "compat/window_tree.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_INITMENUPOPUP()
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

BOOL CFrameWnd::LoadFrame(UINT id, DWORD style, CWnd* parent, CCreateContext* context)
{
    // The string's first line is the title, so "Sketch\nDrawing" gives "Sketch"; a missing string
    // leaves the title empty.
    char text[256] = "";
    LoadStringA(nullptr, id, text, sizeof text);
    m_strTitle = text;
    m_strTitle = m_strTitle.substr(0, m_strTitle.find('\n'));
    HMENU menu = LoadMenuA(nullptr, menu_resource_name(id));
    m_hAccelTable = LoadAcceleratorsA(nullptr, menu_resource_name(id));
    // The window starts at 800 by 600, and the menu handle travels in the id argument.
    if (!CreateEx(0, nullptr, m_strTitle.c_str(), style, RECT{0, 0, 800, 600}, parent,
                  reinterpret_cast<UINT_PTR>(menu), context)) {
        // The window never took the menu, so it is destroyed here.
        DestroyMenu(menu);
        return FALSE;
    }
    OnUpdateFrameTitle(TRUE);
    return TRUE;
}

int CFrameWnd::OnCreate(CREATESTRUCTA* create)
{
    auto* context = static_cast<CCreateContext*>(create->lpCreateParams);
    // Default performs the window's own creation first; -1 from it, or a view that cannot be made,
    // stops the creation.
    if (Default() == -1)
        return -1;
    return OnCreateClient(create, context) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(CREATESTRUCTA*, CCreateContext* context)
{
    // No context or no view class means a frame without a view, which still succeeds.
    if (!context || !context->m_pNewViewClass)
        return TRUE;
    CObject* made = context->m_pNewViewClass->CreateObject();
    // An object that is not a CView is deleted and fails the creation.
    if (!made || !made->IsKindOf(RUNTIME_CLASS(CView))) {
        delete made;
        return FALSE;
    }
    auto* view = static_cast<CView*>(made);
    RECT client;
    GetClientRect(&client);
    // The view is the pane with AFX_IDW_PANE_FIRST, filling the client rectangle; RecalcLayout and
    // InitialUpdateFrame find it by this id.
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, this, AFX_IDW_PANE_FIRST, context)) {
        delete view;  // a view that was never a window is not deleted by its window
        return FALSE;
    }
    return TRUE;
}

void CFrameWnd::RecalcLayout()
{
    // Before the view exists there is no pane and nothing to resize.
    HWND pane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST);
    if (!pane)
        return;
    RECT client;
    GetClientRect(&client);
    ::MoveWindow(pane, 0, 0, rect_width(client), rect_height(client), TRUE);
}

void CFrameWnd::OnSize(UINT, int, int)
{
    // The window handles the size first, then the pane is fitted to the client area.
    Default();
    RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd*)
{
    // The focus goes to the active view only while its window still exists; otherwise the frame
    // keeps the default handling.
    if (m_pViewActive && m_pViewActive->m_hWnd && IsWindow(m_pViewActive->m_hWnd))
        ::SetFocus(m_pViewActive->m_hWnd);
    else
        Default();
}

void CFrameWnd::SetActiveView(CView* view)
{
    m_pViewActive = view;
}

CDocument* CFrameWnd::GetActiveDocument() const
{
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* document, BOOL make_visible)
{
    // Without an active view the pane is adopted when it is a CView, so GetActiveDocument and
    // command routing can find it.
    if (!m_pViewActive) {
        CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST);
        if (pane && pane->IsKindOf(RUNTIME_CLASS(CView)))
            SetActiveView(static_cast<CView*>(pane));
    }
    // WM_INITIALUPDATE reaches every descendant, the view included, before the frame is shown and
    // retitled.
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
    if (make_visible)
        ActivateFrame();
    (void)document;
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int command)
{
    // -1 means a plain show; the frame is then raised to the top without moving or resizing.
    ShowWindow(command == -1 ? SW_SHOW : command);
    SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL add_to_title)
{
    if (!m_hWnd)
        return;
    CDocument* document = GetActiveDocument();
    // The document's title is added only when asked and m_add_to_title is set: document "Notes"
    // and title "Editor" give "Notes - Editor".
    bool add = add_to_title && m_add_to_title;
    if (add && document)
        SetWindowText((document->GetTitle() + " - " + m_strTitle).c_str());
    else
        SetWindowText(m_strTitle.c_str());
}

BOOL CFrameWnd::PreTranslateMessage(MSG* message)
{
    // A mouse button message between Alt down and Alt up means Alt was not pressed alone.
    if (message->message >= WM_LBUTTONDOWN && message->message <= WM_MOUSELAST)
        alt_alone_ = false;
    if (message->message < WM_KEYFIRST || message->message > WM_KEYLAST)
        return FALSE;
    // Alt pressed and let go alone, or F10, opens the bar from the keyboard.
    bool key_down = message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN;
    bool key_up = message->message == WM_KEYUP || message->message == WM_SYSKEYUP;
    // Alt arms alt_alone_ unless lParam has the tested bit; any other key down clears it, so Alt
    // with another key never opens the bar.
    if (key_down && message->wParam == VK_MENU) {
        if (!(message->lParam & (1 << 30)))
            alt_alone_ = true;
    } else if (key_down) {
        alt_alone_ = false;
    }
    // Either trigger opens the bar only when the window has a menu; without one the message goes
    // on to the accelerators.
    if ((key_up && message->wParam == VK_MENU && alt_alone_) || (key_down && message->wParam == VK_F1 + 9)) {
        alt_alone_ = false;
        if (::GetMenu(m_hWnd)) {
            track_menu_bar(m_hWnd, 0);
            return TRUE;
        }
    }
    if (m_hAccelTable && TranslateAcceleratorA(m_hWnd, m_hAccelTable, message))
        return TRUE;
    // Alt and a mnemonic opens that pop-up of the bar, wherever the focus is.
    if (message->message == WM_SYSCHAR) {
        // A negative index means no top-level item has that mnemonic, so the message is not
        // handled here.
        int index = menu_bar_item_for_mnemonic(::GetMenu(m_hWnd), static_cast<UINT>(message->wParam));
        if (index >= 0) {
            track_menu_bar(m_hWnd, index);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handler_info)
{
    // The active view first; it hands on to its document.
    if (m_pViewActive && m_pViewActive->OnCmdMsg(id, code, extra, handler_info))
        return TRUE;
    // Then the frame's own message map, and last the application; FALSE when none of them handles
    // the command.
    if (CWnd::OnCmdMsg(id, code, extra, handler_info))
        return TRUE;
    CWinApp* application = AfxGetApp();
    return application && application->OnCmdMsg(id, code, extra, handler_info);
}

void CFrameWnd::OnInitMenuPopup(CMenu* popup, UINT, BOOL system_menu)
{
    Default();
    // System menus and null pop-ups get no command updates.
    if (system_menu || !popup)
        return;
    CCmdUI state;
    state.m_pMenu = popup;
    state.m_nIndexMax = static_cast<UINT>(popup->GetMenuItemCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = popup->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1))
            continue;  // separators and pop-ups
        state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
        // An update may add or take items (the recent files): skip what it added.
        UINT count = static_cast<UINT>(popup->GetMenuItemCount());
        // With 5 items growing to 8 during the update of item 2, the index moves to 5 and the loop
        // goes on at 6, past the three added items.
        if (count != state.m_nIndexMax) {
            state.m_nIndex += count - state.m_nIndexMax;
            state.m_nIndexMax = count;
        }
    }
}

void CFrameWnd::OnClose()
{
    CDocument* document = GetActiveDocument();
    // The document may refuse, for example when its save question is cancelled; the frame then
    // stays open.
    if (document && !document->CanCloseFrame(this))
        return;
    CWinApp* application = AfxGetApp();
    // A frame that is not the main one, or has no document, is simply destroyed.
    if (application && application->m_pMainWnd == this && document) {
        // Closing the main frame closes the document, and with it this frame.
        document->OnCloseDocument();
        return;
    }
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    // The view goes away with the frame, so it is forgotten first.
    m_pViewActive = nullptr;
    // The menu is taken off the window before it is destroyed, so the window never holds a
    // destroyed handle.
    HMENU menu = ::GetMenu(m_hWnd);
    ::SetMenu(m_hWnd, nullptr);
    DestroyMenu(menu);
    CWinApp* application = AfxGetApp();
    // Destroying the main frame clears the application's pointer and ends the message loop.
    if (application && application->m_pMainWnd == this) {
        application->m_pMainWnd = nullptr;
        PostQuitMessage(0);
    }
    Default();
}

void CFrameWnd::PostNcDestroy()
{
    // Frames are made with new and own themselves; nothing may use this object afterwards.
    delete this;
}
