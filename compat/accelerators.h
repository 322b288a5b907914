#pragma once
// Accelerator tables: keys that issue commands. A virtual-key entry matches a
// key-down whose Shift, Ctrl and Alt state equals the entry's; a character
// entry matches the typed character (WM_SYSCHAR when it carries Alt).

#include "compat/win_types.h"

struct MSG;
using HACCEL = struct accelerator_table*;

constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct ACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
};

// The program's accelerator table id (as MAKEINTRESOURCE); null when it has none.
// The same id gives the same table.
HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name);
HACCEL CreateAcceleratorTableA(const ACCEL* entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
// With a null destination answers the entry count.
int CopyAcceleratorTableA(HACCEL table, ACCEL* destination, int count);

// The command a key message stands for with the keys now held, or -1.
int accelerator_command(HACCEL table, const MSG& message);

// When the message is a key of the table: the window's menu hears
// WM_INITMENU and WM_INITMENUPOPUP for the item's pop-up, then the window
// gets WM_COMMAND (high word 1) unless the item is greyed. TRUE when the key
// belonged to the table.
int TranslateAcceleratorA(HWND window, HACCEL table, MSG* message);
