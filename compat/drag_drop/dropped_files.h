#pragma once
// Files dropped on a window: the CF_HDROP block (a global-memory block with a
// header and the paths, each ended by a zero byte, the list by a second one),
// WM_DROPFILES for windows that accept files, and a hook that drops files as
// the desktop would.

#include <string>
#include <vector>

#include "compat/global_memory.h"
#include "compat/win_rect.h"

using HDROP = HGLOBAL;

constexpr UINT WM_DROPFILES = 0x0233;
constexpr DWORD WS_EX_ACCEPTFILES = 0x00000010;

// Lets the window take WM_DROPFILES (or stops it).
void DragAcceptFiles(HWND window, BOOL accept);
// With index 0xFFFFFFFF: the number of files. With a null buffer: the length of
// the path. Else copies the path (cut to the buffer) and gives the count copied.
UINT DragQueryFileA(HDROP drop, UINT index, LPSTR buffer, UINT size);
// The drop point in the client coordinates of the window dropped on; TRUE when
// it was in the client area.
BOOL DragQueryPoint(HDROP drop, POINT* point);
void DragFinish(HDROP drop);

// A CF_HDROP block of the paths at the point; null when memory runs out.
HDROP make_file_drop(const std::vector<std::string>& paths, POINT client_point);

// Drops the files on the window at the client point, as a drag from the
// desktop ends there: a registered drop target of the window or an ancestor
// gets enter, over and drop (or leave when it refuses); else a window that
// accepts files gets WM_DROPFILES. False when nobody took the files.
bool inject_file_drop(HWND window, const std::vector<std::string>& paths, POINT client_point);
