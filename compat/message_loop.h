#pragma once
// Posting, sending, fetching and dispatching messages. Each user-interface
// thread has its own queue; posting is safe from any thread. A fetch takes, in
// this order: posted messages, input, WM_QUIT, WM_PAINT for a window with an
// update area, WM_TIMER for a due timer.

#include "compat/window_messages.h"

BOOL PostMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
BOOL PostThreadMessageA(DWORD thread_id, UINT message, WPARAM wparam, LPARAM lparam);
// A direct call of the window's procedure; 0 when the window is gone.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
void PostQuitMessage(int exit_code);

// Waits for a message; FALSE for WM_QUIT. The window filter (null: any of the
// thread) and the range (0, 0: any) select what is taken.
BOOL GetMessageA(MSG* message, HWND window, UINT first, UINT last);
constexpr UINT PM_NOREMOVE = 0x0;
constexpr UINT PM_REMOVE = 0x1;
BOOL PeekMessageA(MSG* message, HWND window, UINT first, UINT last, UINT remove);
// Posts WM_CHAR (first in the queue) for a key-down that types a character.
BOOL TranslateMessage(const MSG* message);
LRESULT DispatchMessageA(const MSG* message);
BOOL WaitMessage();
DWORD GetMessageTime();
DWORD GetMessagePos();
LRESULT CallWindowProcA(LRESULT (*procedure)(HWND, UINT, WPARAM, LPARAM), HWND window, UINT message,
                        WPARAM wparam, LPARAM lparam);

// Waits up to timeout_ms for a message or input, showing what was drawn first.
// The idle handler waits here instead of sleeping, so input never waits; with
// the manual clock the wait returns at once and the clock moves on by the time
// waited. Answers WAIT_OBJECT_0 when something arrived, else WAIT_TIMEOUT.
DWORD wait_for_input(DWORD timeout_ms);
constexpr DWORD QS_ALLINPUT = 0x04FF;
// With no handles: the same as wait_for_input.
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL wait_all, DWORD timeout_ms,
                                DWORD wake_mask);
