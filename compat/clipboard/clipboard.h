#pragma once
// The clipboard inside the process. Data are global-memory blocks that the
// clipboard owns once set; formats are the standard numbers or names
// registered at run time (0xC000 and up, the same number for the same name,
// ignoring case).

#include "compat/global_memory.h"
#include "compat/win_types.h"

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_DIB = 8;
constexpr UINT CF_UNICODETEXT = 13;
constexpr UINT CF_ENHMETAFILE = 14;
constexpr UINT CF_HDROP = 15;

// Opens it for the window (null: for the task); fails while someone else has it open.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Frees every block and makes the opener the owner; only while open.
BOOL EmptyClipboard();
// Blocks are global memory (HGLOBAL), CF_BITMAP's a bitmap handle (freed with
// DeleteObject), CF_ENHMETAFILE's a metafile handle (DeleteEnhMetaFile). Gives the block to the clipboard; a format set twice frees the older block.
// A null block is refused (delayed rendering is not offered).
HGLOBAL SetClipboardData(UINT format, HGLOBAL data);
// The clipboard's block (still its own) or null; only while open.
HGLOBAL GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
int CountClipboardFormats();
// The format after `format` in the order set (0 starts); 0 at the end.
UINT EnumClipboardFormats(UINT format);
UINT RegisterClipboardFormatA(LPCSTR name);
// The registered name of a format; 0 for the standard ones and unknown numbers.
int GetClipboardFormatNameA(UINT format, LPSTR buffer, int size);
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();

// Empties the clipboard and forgets who has it open (tests start from here).
void reset_clipboard();
// Called when the clipboard's contents change, so that a presenter may offer
// them to the desktop; null removes it.
void set_clipboard_change_listener(void (*listener)());
