#pragma once
// Opening a file with the program the desktop associates with it. The file is
// handed over as one argument, never through a shell. Tests replace the opener.

#include "compat/win_types.h"

#include <functional>

#define SEE_MASK_NOASYNC 0x00000100u
#define SEE_MASK_FLAG_NO_UI 0x00000400u
#define SW_SHOWNORMAL 1

struct SHELLEXECUTEINFOA {
    DWORD cbSize;
    DWORD fMask;
    HWND hwnd;
    const char* lpVerb;
    const char* lpFile;
    const char* lpParameters;
    const char* lpDirectory;
    int nShow;
};

// Gives true when the file was handed to an opener.
using shell_opener = std::function<bool(const char* verb, const char* file)>;
// An empty function restores the default (xdg-open).
void set_shell_opener(shell_opener opener);

BOOL ShellExecuteExA(SHELLEXECUTEINFOA* info);
