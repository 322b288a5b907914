/*
 * Declares the tables that tie window messages and commands to member functions, and the macros
 * that build them. DECLARE_MESSAGE_MAP adds a static GetThisMessageMap and an override of
 * GetMessageMap, and leaves the class in protected access. BEGIN_MESSAGE_MAP and END_MESSAGE_MAP
 * define both and hold one AFX_MSGMAP_ENTRY per ON_ macro, ending with a row whose handler is
 * null. Each row's handler unpacks an afx_call into the arguments of its member, so whatever walks
 * the tables needs only the afx_handler signature.
 */
#pragma once
// Message maps: static tables that tie messages and commands to member
// functions, each table naming its base class's table.
//
//   BEGIN_MESSAGE_MAP(CMyView, CView)
//       ON_COMMAND(ID_EDIT_COPY, &CMyView::OnEditCopy)
//       ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CMyView::OnUpdateEditCopy)
//       ON_WM_SIZE()
//   END_MESSAGE_MAP()

#include "compat/window_messages.h"

class CCmdTarget;
class CCmdUI;
class CWnd;
class CMenu;

// What a handler gets: the message, or the command and its code.
struct afx_call {
    UINT message;
    UINT id;
    UINT code;
    WPARAM wparam;
    LPARAM lparam;
    void* extra;  // the CCmdUI of an update
    // Only ON_MESSAGE and ON_WM_CREATE rows write result; other handlers leave it as it was.
    LRESULT result;
};

using afx_handler = void (*)(CCmdTarget* target, afx_call& call);

// Window-message rows carry nMessage with 0 for code and both ids; command rows carry an id range,
// a single command having nID equal to nLastID.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // WM_COMMAND for commands and updates
    UINT nCode;     // CN_COMMAND, CN_UPDATE_COMMAND_UI or a control's notification
    UINT nID;
    UINT nLastID;
    afx_handler handler;  // null ends the table
};

// pfnGetBaseMap leads to the base class's table, so tables chain from a class up through its
// bases.
struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

constexpr UINT CN_COMMAND = 0;
// All bits set, apart from CN_COMMAND's 0, so the two kinds of row for one id differ in nCode.
constexpr UINT CN_UPDATE_COMMAND_UI = static_cast<UINT>(-1);

// Ids of the framework's own commands.
constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_CLOSE = 57602;
constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_FILE_SAVE_AS = 57604;
constexpr UINT ID_FILE_PRINT_SETUP = 57606;
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT ID_FILE_PRINT_DIRECT = 57608;
constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;
// The recent-file commands take the 16 ids from 57616 to 57631.
constexpr UINT ID_FILE_MRU_FILE1 = 57616;
constexpr UINT ID_FILE_MRU_FILE16 = 57631;
constexpr UINT ID_APP_ABOUT = 57664;
constexpr UINT ID_APP_EXIT = 57665;
constexpr UINT ID_HELP_INDEX = 57667;
constexpr UINT ID_CONTEXT_HELP = 57669;
constexpr UINT ID_HELP = 57670;
constexpr UINT ID_DEFAULT_HELP = 57671;
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
// Sent to every window below a frame when its document is first shown.
constexpr UINT WM_INITIALUPDATE = 0x0364;

// clang-format off
#define DECLARE_MESSAGE_MAP()                          \
protected:                                             \
    static const AFX_MSGMAP* GetThisMessageMap();      \
    const AFX_MSGMAP* GetMessageMap() const override;

// ThisClass and TheBaseClass are the aliases the entry macros and END_MESSAGE_MAP rely on, so
// entries compile only between the two macros.
#define BEGIN_MESSAGE_MAP(the_class, base_class)                                          \
    const AFX_MSGMAP* the_class::GetMessageMap() const { return GetThisMessageMap(); }   \
    const AFX_MSGMAP* the_class::GetThisMessageMap()                                     \
    {                                                                                    \
        using ThisClass = the_class;                                                     \
        using TheBaseClass = base_class;                                                 \
        static const AFX_MSGMAP_ENTRY message_entries[] = {

// The closing row's null handler ends the table; the map is built once and points at the base's
// GetThisMessageMap, which DECLARE_MESSAGE_MAP makes protected and so reachable here.
#define END_MESSAGE_MAP()                                                               \
    {0, 0, 0, 0, nullptr}};                                                             \
    static const AFX_MSGMAP message_map = {&TheBaseClass::GetThisMessageMap, message_entries}; \
    return &message_map;                                                                \
    }

// Each handler is a capture-free lambda and so converts to afx_handler; the cast assumes the
// target is a ThisClass.
#define AFX_THIS static_cast<ThisClass*>(target)

// Commands and their update handlers.
#define ON_COMMAND(id, member)                                                                 \
    {WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(id),                     \
     [](CCmdTarget* target, afx_call&) { (AFX_THIS->*(member))(); }},
// The member receives the command's id, e.g. 57620 for the fifth recent file in a row over that
// range.
#define ON_COMMAND_RANGE(first, last, member)                                                  \
    {WM_COMMAND, CN_COMMAND, static_cast<UINT>(first), static_cast<UINT>(last),                \
     [](CCmdTarget* target, afx_call& call) { (AFX_THIS->*(member))(call.id); }},
#define ON_UPDATE_COMMAND_UI(id, member)                                                       \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, static_cast<UINT>(id), static_cast<UINT>(id),           \
     [](CCmdTarget* target, afx_call& call) { (AFX_THIS->*(member))(static_cast<CCmdUI*>(call.extra)); }},
#define ON_UPDATE_COMMAND_UI_RANGE(first, last, member)                                        \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, static_cast<UINT>(first), static_cast<UINT>(last),      \
     [](CCmdTarget* target, afx_call& call) { (AFX_THIS->*(member))(static_cast<CCmdUI*>(call.extra)); }},

// Any message: LRESULT member(WPARAM, LPARAM).
#define ON_MESSAGE(message, member)                                                            \
    {static_cast<UINT>(message), 0, 0, 0,                                                      \
     [](CCmdTarget* target, afx_call& call) { call.result = (AFX_THIS->*(member))(call.wparam, call.lparam); }},

// Window messages, each to its handler of the usual name and form.
#define AFX_ON_WM(message, body) {message, 0, 0, 0, [](CCmdTarget* target, afx_call& call) { body; }},
#define ON_WM_CREATE() \
    AFX_ON_WM(WM_CREATE, call.result = AFX_THIS->OnCreate(reinterpret_cast<CREATESTRUCTA*>(call.lparam)))
#define ON_WM_DESTROY() AFX_ON_WM(WM_DESTROY, AFX_THIS->OnDestroy())
#define ON_WM_CLOSE() AFX_ON_WM(WM_CLOSE, AFX_THIS->OnClose())
#define ON_WM_PAINT() AFX_ON_WM(WM_PAINT, AFX_THIS->OnPaint())
// lparam holds width in its low word and height in its high: 0x00C80140 gives OnSize(type, 320,
// 200).
#define ON_WM_SIZE()                                                                            \
    AFX_ON_WM(WM_SIZE, AFX_THIS->OnSize(static_cast<UINT>(call.wparam), LOWORD(call.lparam),    \
                                        HIWORD(call.lparam)))
#define ON_WM_TIMER() AFX_ON_WM(WM_TIMER, AFX_THIS->OnTimer(static_cast<UINT_PTR>(call.wparam)))
#define ON_WM_SETFOCUS() \
    AFX_ON_WM(WM_SETFOCUS, AFX_THIS->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(call.wparam))))
#define ON_WM_KILLFOCUS() \
    AFX_ON_WM(WM_KILLFOCUS, AFX_THIS->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(call.wparam))))
// The key from wparam, then the low and high 16 bits of lparam, split through uintptr_t so the
// unsigned bits are taken.
#define AFX_KEY_ARGUMENTS                                                                        \
    static_cast<UINT>(call.wparam), static_cast<UINT>(LOWORD(static_cast<uintptr_t>(call.lparam))), \
        static_cast<UINT>(HIWORD(static_cast<uintptr_t>(call.lparam)))
#define ON_WM_KEYDOWN() AFX_ON_WM(WM_KEYDOWN, AFX_THIS->OnKeyDown(AFX_KEY_ARGUMENTS))
#define ON_WM_KEYUP() AFX_ON_WM(WM_KEYUP, AFX_THIS->OnKeyUp(AFX_KEY_ARGUMENTS))
#define ON_WM_CHAR() AFX_ON_WM(WM_CHAR, AFX_THIS->OnChar(AFX_KEY_ARGUMENTS))
// The low word of wparam is the state, a nonzero high word becomes the last bool, and lparam is
// the other window.
#define ON_WM_ACTIVATE()                                                                         \
    AFX_ON_WM(WM_ACTIVATE, AFX_THIS->OnActivate(LOWORD(call.wparam),                              \
                                                CWnd::FromHandle(reinterpret_cast<HWND>(call.lparam)), \
                                                HIWORD(call.wparam) != 0))
#define ON_WM_ACTIVATEAPP() \
    AFX_ON_WM(WM_ACTIVATEAPP, AFX_THIS->OnActivateApp(call.wparam != 0, static_cast<DWORD>(call.lparam)))
#define ON_WM_PALETTECHANGED() \
    AFX_ON_WM(WM_PALETTECHANGED, AFX_THIS->OnPaletteChanged(CWnd::FromHandle(reinterpret_cast<HWND>(call.wparam))))
// wparam is the pop-up's handle, the low word of lparam its position and a nonzero high word the
// last bool.
#define ON_WM_INITMENUPOPUP()                                                                     \
    AFX_ON_WM(WM_INITMENUPOPUP, AFX_THIS->OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(call.wparam)), \
                                                          LOWORD(call.lparam), HIWORD(call.lparam) != 0))
// GET_X_LPARAM and GET_Y_LPARAM keep the sign, so a point left of or above the window arrives as a
// negative coordinate.
#define AFX_MOUSE_ARGUMENTS \
    static_cast<UINT>(call.wparam), POINT{GET_X_LPARAM(call.lparam), GET_Y_LPARAM(call.lparam)}
#define ON_WM_LBUTTONDOWN() AFX_ON_WM(WM_LBUTTONDOWN, AFX_THIS->OnLButtonDown(AFX_MOUSE_ARGUMENTS))
#define ON_WM_LBUTTONUP() AFX_ON_WM(WM_LBUTTONUP, AFX_THIS->OnLButtonUp(AFX_MOUSE_ARGUMENTS))
#define ON_WM_RBUTTONDOWN() AFX_ON_WM(WM_RBUTTONDOWN, AFX_THIS->OnRButtonDown(AFX_MOUSE_ARGUMENTS))
#define ON_WM_MOUSEMOVE() AFX_ON_WM(WM_MOUSEMOVE, AFX_THIS->OnMouseMove(AFX_MOUSE_ARGUMENTS))
// clang-format on
