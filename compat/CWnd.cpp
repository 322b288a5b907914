/*
 * Connects window handles to their CWnd objects and routes messages through them. A process-wide
 * handle map holds the attached objects, and FromHandle also makes borrowed wrappers for handles
 * that have no object. CreateEx marks its object in window_being_made, so AfxWndProc attaches it
 * on the window's first message; it subclasses the window afterwards when the window's class has
 * another procedure. AfxWndProc records the message each nesting level is handling for Default,
 * calls WindowProc, and after WM_NCDESTROY detaches the object and calls PostNcDestroy. OnWndMsg
 * sends WM_COMMAND to OnCommand and other messages to the message map.
 */
#include "compat/CWnd.h"

#include <map>
#include <memory>
#include <string>

#include "compat/CCmdUI.h"
#include "compat/CFrameWnd.h"
#include "compat/CMenu.h"
#include "compat/CWinApp.h"
#include "compat/def_window_proc.h"
#include "compat/handle_map.h"
#include "compat/input_focus.h"
#include "compat/menu_bar.h"
#include "compat/message_loop.h"
#include "compat/timers.h"
#include "compat/window_attributes.h"
#include "compat/window_classes.h"
#include "compat/window_paint.h"
#include "compat/window_placement.h"
#include "compat/window_tree.h"

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

namespace {

handle_map<HWND, CWnd>& windows()
{
    // A function-local static, so it is made on first use, before any window is attached.
    static handle_map<HWND, CWnd> map;
    return map;
}

// The object whose window is being made: it takes the first message.
thread_local CWnd* window_being_made = nullptr;

// The message each nesting level is handling, for Default().
struct current_message {
    HWND window;
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
};
thread_local current_message handling{};

constexpr const char* framework_class = "ZolveWnd";

void register_framework_class()
{
    // Registers the class once per process, on the first call.
    static bool done = [] {
        WNDCLASSA window_class;
        window_class.lpfnWndProc = AfxWndProc;
        window_class.lpszClassName = framework_class;
        RegisterClassA(&window_class);
        return true;
    }();
    (void)done;
}

// Tests whether an update greys a command.
class enabled_test : public CCmdUI {
public:
    void Enable(BOOL on) override
    {
        enabled = on;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetText(const char*) override {}
    // Stays TRUE when no update handler calls Enable, so commands without one still run.
    BOOL enabled = TRUE;
};

}  // namespace

LRESULT AfxWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    CWnd* object = CWnd::FromHandlePermanent(window);
    // A window with no object yet takes the one CreateEx marked. Clearing the mark at once keeps
    // windows made during this message from taking it too.
    if (!object && window_being_made) {
        object = window_being_made;
        window_being_made = nullptr;
        object->attach_handle(window);
    }
    if (!object)
        return DefWindowProcA(window, message, wparam, lparam);
    // The outer message is restored afterwards, so Default in a nested handler and then in the
    // outer handler each see their own message.
    current_message outer = handling;
    handling = current_message{window, message, wparam, lparam};
    LRESULT result = object->WindowProc(message, wparam, lparam);
    handling = outer;
    // The object is detached before PostNcDestroy, which for views deletes it, so the map never
    // keeps a pointer to a freed object.
    if (message == WM_NCDESTROY) {
        object->detach_handle();
        object->PostNcDestroy();
    }
    return result;
}

const char* AfxRegisterWndClass(UINT class_style, HCURSOR cursor, void* background, void* icon)
{
    static std::map<std::string, std::string> names;
    // The key joins style, cursor, background and icon, e.g. "3:0:0:0" for style 3 and null
    // handles. The same combination returns the same registered name, and the map's stored strings
    // keep the returned pointers valid.
    std::string key = std::to_string(class_style) + ":" +
                      std::to_string(reinterpret_cast<uintptr_t>(cursor)) + ":" +
                      std::to_string(reinterpret_cast<uintptr_t>(background)) + ":" +
                      std::to_string(reinterpret_cast<uintptr_t>(icon));
    auto found = names.find(key);
    if (found != names.end())
        return found->second.c_str();
    std::string name = "Afx:" + key;
    WNDCLASSA window_class;
    window_class.style = class_style;
    window_class.lpfnWndProc = AfxWndProc;
    window_class.hCursor = cursor;
    window_class.hbrBackground = background;
    window_class.hIcon = icon;
    window_class.lpszClassName = name.c_str();
    RegisterClassA(&window_class);
    return names.emplace(key, name).first->second.c_str();
}

CWnd* AfxGetMainWnd()
{
    CWinApp* application = AfxGetApp();
    return application ? application->m_pMainWnd : nullptr;
}

CWnd::~CWnd()
{
    // Destroys only a window it owns; borrowed wrappers leave the handle alone. Detaching first
    // keeps messages sent during destruction from reaching this object while it is being
    // destroyed.
    if (m_hWnd && IsWindow(m_hWnd) && !borrowed_) {
        HWND window = m_hWnd;
        detach_handle();
        ::DestroyWindow(window);
    }
}

CWnd* CWnd::FromHandlePermanent(HWND window)
{
    return windows().attached(window);
}

CWnd* CWnd::FromHandle(HWND window)
{
    // A handle with no attached object gets a wrapper marked borrowed, and the handle map takes
    // ownership of it.
    return windows().from_handle(window, [](HWND handle) {
        auto kept = std::make_unique<CWnd>();
        kept->m_hWnd = handle;
        kept->borrowed_ = true;
        return kept;
    });
}

void CWnd::attach_handle(HWND window)
{
    m_hWnd = window;
    windows().attach(window, this);
}

void CWnd::detach_handle()
{
    if (!m_hWnd)
        return;
    windows().detach(m_hWnd, this);
    m_hWnd = nullptr;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTA&)
{
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD ex_style, const char* class_name, const char* title, DWORD style, const RECT& rect,
                    CWnd* parent, UINT_PTR id_or_menu, void* parameter)
{
    register_framework_class();
    CREATESTRUCTA create{parameter,
                         nullptr,
                         reinterpret_cast<HMENU>(id_or_menu),
                         parent ? parent->m_hWnd : nullptr,
                         rect_height(rect),
                         rect_width(rect),
                         rect.top,
                         rect.left,
                         static_cast<LONG>(style),
                         title,
                         class_name ? class_name : framework_class,
                         ex_style};
    // PreCreateWindow may change any field, and a FALSE answer cancels creation before any window
    // exists.
    if (!PreCreateWindow(create))
        return FALSE;
    // A frame's title style, possibly set by its PreCreateWindow, is the frame's, not the window's.
    if (IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        static_cast<CFrameWnd*>(this)->m_add_to_title = (create.style & FWS_ADDTOTITLE) != 0;
        // The flag is stripped so the window system never sees it.
        create.style &= ~static_cast<LONG>(FWS_ADDTOTITLE);
    }
    // Saved and restored so that a window created during another window's creation does not lose
    // the outer mark.
    CWnd* outer = window_being_made;
    window_being_made = this;
    HWND window = CreateWindowExA(create.dwExStyle, create.lpszClass, create.lpszName,
                                  static_cast<DWORD>(create.style), create.x, create.y, create.cx, create.cy,
                                  create.hwndParent, create.hMenu, create.hInstance, create.lpCreateParams);
    // If AfxWndProc took the mark, the window's class already sends its messages there and the
    // object is attached.
    bool taken = window_being_made != this;
    window_being_made = outer;
    if (!window)
        return FALSE;
    if (!taken) {
        // A class of someone else's: its messages come here from now on.
        attach_handle(window);
        // The old procedure is kept so that DefWindowProc passes unhandled messages on to it.
        previous_procedure_ = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc));
    }
    return TRUE;
}

BOOL CWnd::Create(const char* class_name, const char* title, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id, CCreateContext* context)
{
    // Always adds WS_CHILD and passes the create context as the creation parameter, where
    // CView::OnCreate reads it.
    return CreateEx(0, class_name, title, style | WS_CHILD, rect, parent, id, context);
}

BOOL CWnd::DestroyWindow()
{
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wparam, LPARAM lparam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wparam, lparam, &result))
        result = DefWindowProc(message, wparam, lparam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result)
{
    if (message == WM_COMMAND) {
        if (!OnCommand(wparam, lparam))
            return FALSE;
        // A handled WM_COMMAND answers 1; an unhandled one falls back to DefWindowProc in
        // WindowProc.
        if (result)
            *result = 1;
        return TRUE;
    }
    const AFX_MSGMAP_ENTRY* entry = find_entry(message, 0, 0);
    if (!entry)
        return FALSE;
    afx_call call{message, 0, 0, wparam, lparam, nullptr, 0};
    entry->handler(this, call);
    if (result)
        *result = call.result;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wparam, LPARAM lparam)
{
    UINT id = LOWORD(wparam);
    UINT code = HIWORD(wparam);
    if (lparam == 0) {
        // From a menu or an accelerator: the item may have been greyed since it was shown.
        enabled_test test;
        test.m_nID = id;
        OnCmdMsg(id, static_cast<int>(CN_UPDATE_COMMAND_UI), &test, nullptr);
        // A greyed command is swallowed: TRUE marks it as handled so it never reaches the default
        // procedure.
        if (!test.enabled)
            return TRUE;
        // Menu and accelerator commands are sent as CN_COMMAND whatever the high word held.
        code = CN_COMMAND;
    }
    return OnCmdMsg(id, static_cast<int>(code), nullptr, nullptr);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wparam, LPARAM lparam)
{
    if (previous_procedure_)
        return CallWindowProcA(previous_procedure_, m_hWnd, message, wparam, lparam);
    return DefWindowProcA(m_hWnd, message, wparam, lparam);
}

LRESULT CWnd::Default()
{
    // Repeats the message AfxWndProc recorded for the innermost call to the default handling, so
    // handlers need not pass their arguments.
    return DefWindowProc(handling.message, handling.wparam, handling.lparam);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wparam, LPARAM lparam)
{
    return SendMessageA(m_hWnd, message, wparam, lparam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wparam, LPARAM lparam)
{
    return PostMessageA(m_hWnd, message, wparam, lparam);
}

BOOL CWnd::ShowWindow(int command)
{
    return ::ShowWindow(m_hWnd, command);
}

void CWnd::UpdateWindow()
{
    ::UpdateWindow(m_hWnd);
}

void CWnd::Invalidate(BOOL erase)
{
    InvalidateRect(m_hWnd, nullptr, erase);
}

void CWnd::SetWindowText(const char* text)
{
    SetWindowTextA(m_hWnd, text);
}

std::string CWnd::GetWindowText() const
{
    // The buffer holds the length plus a NUL, and the string is cut to the count GetWindowTextA
    // actually copied.
    std::string text(static_cast<size_t>(GetWindowTextLengthA(m_hWnd)) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(m_hWnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

void CWnd::GetClientRect(RECT* rect) const
{
    ::GetClientRect(m_hWnd, rect);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

CWnd* CWnd::GetParent() const
{
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::GetDlgItem(int id) const
{
    return FromHandle(::GetDlgItem(m_hWnd, id));
}

CFrameWnd* CWnd::GetParentFrame() const
{
    // Starts from the parent, so a frame never finds itself. Windows with no attached object are
    // skipped, and only objects that are frames count.
    for (HWND at = ::GetParent(m_hWnd); at; at = ::GetParent(at)) {
        CWnd* object = FromHandlePermanent(at);
        if (object && object->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(object);
    }
    return nullptr;
}

CMenu* CWnd::GetMenu() const
{
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

BOOL CWnd::SetMenu(CMenu* menu)
{
    return ::SetMenu(m_hWnd, menu ? menu->m_hMenu : nullptr);
}

void CWnd::DrawMenuBar()
{
    ::DrawMenuBar(m_hWnd);
}

CWnd* CWnd::SetFocus()
{
    return FromHandle(::SetFocus(m_hWnd));
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse_ms, void (*procedure)(HWND, UINT, UINT_PTR, DWORD))
{
    return ::SetTimer(m_hWnd, id, elapse_ms, procedure);
}

BOOL CWnd::KillTimer(UINT_PTR id)
{
    return ::KillTimer(m_hWnd, id);
}

BOOL CWnd::IsWindowVisible() const
{
    return ::IsWindowVisible(m_hWnd);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wparam, LPARAM lparam, BOOL deep)
{
    // Each child gets the message before its own descendants. With deep set, the IsWindow check
    // skips recursing into a child that the message destroyed.
    for (HWND child = GetWindow(m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        SendMessageA(child, message, wparam, lparam);
        if (deep && IsWindow(child))
            FromHandle(child)->SendMessageToDescendants(message, wparam, lparam, deep);
    }
}
