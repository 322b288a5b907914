#pragma once
// Making and destroying windows, and walking the tree of parents, owners and
// z-ordered children.

#include "compat/window_classes.h"
#include "compat/window_messages.h"
#include "compat/window_styles.h"

inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

// Sends WM_NCCREATE, WM_CREATE, WM_SIZE and WM_MOVE, then shows the window when
// WS_VISIBLE is given. A window without WS_CHILD is top-level; its parent
// argument becomes its owner. Null when the class is unknown, a child has no
// parent, or WM_NCCREATE answers FALSE or WM_CREATE -1.
HWND CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR title, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, void* parameter);
inline HWND CreateWindowA(LPCSTR class_name, LPCSTR title, DWORD style, int x, int y, int width, int height,
                          HWND parent, HMENU menu, HINSTANCE instance, void* parameter)
{
    return CreateWindowExA(0, class_name, title, style, x, y, width, height, parent, menu, instance,
                           parameter);
}
// Destroys the windows it owns, then itself: WM_DESTROY goes to the window
// before its children, WM_NCDESTROY to the children before the window.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);

HWND GetDesktopWindow();
// The parent of a child window, the owner of a popup, else null.
HWND GetParent(HWND window);
constexpr UINT GA_PARENT = 1;
constexpr UINT GA_ROOT = 2;
constexpr UINT GA_ROOTOWNER = 3;
HWND GetAncestor(HWND window, UINT flags);
BOOL IsChild(HWND parent, HWND window);

constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;  // the sibling below
constexpr UINT GW_HWNDPREV = 3;  // the sibling above
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;  // the topmost child
HWND GetWindow(HWND window, UINT relation);
HWND GetTopWindow(HWND parent);
HWND GetNextWindow(HWND window, UINT relation);

using WNDENUMPROC = BOOL (*)(HWND, LPARAM);
// Top-level windows from the top of the z-order down; stops when the procedure answers FALSE.
BOOL EnumWindows(WNDENUMPROC procedure, LPARAM parameter);
// Every descendant, each before its own children.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC procedure, LPARAM parameter);
BOOL EnumThreadWindows(DWORD thread_id, WNDENUMPROC procedure, LPARAM parameter);
DWORD GetWindowThreadProcessId(HWND window, DWORD* process_id);

HWND GetDlgItem(HWND parent, int id);
int GetDlgCtrlID(HWND window);
