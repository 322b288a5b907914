#pragma once
// Pop-up menus tracked at a point, and the menu bar opened by a click or by
// Alt and a mnemonic. Where no person chooses (no display, or tests), the
// choice comes from a scripted queue: a command, or the keys a person would
// press; with nothing queued the menu is dismissed and the tracking logged.

#include <initializer_list>
#include <vector>

#include "compat/win_rect.h"

constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
constexpr UINT TPM_TOPALIGN = 0x0000;
constexpr UINT TPM_VCENTERALIGN = 0x0010;
constexpr UINT TPM_BOTTOMALIGN = 0x0020;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

// Opens the menu at a screen point for its owner. The owner hears
// WM_INITMENUPOPUP for the menu, and for each pop-up as it opens. The chosen
// command is posted to the owner as WM_COMMAND (the answer is TRUE also when
// the menu was dismissed), or with TPM_RETURNCMD answered instead (0 when
// nothing was chosen).
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* unused);

// Opens item index of the window's bar (the owner hears WM_INITMENU first) and
// tracks its pop-up below the item; the choice is posted as WM_COMMAND.
// Answers the command chosen, 0 for none.
UINT track_menu_bar(HWND window, int index);

// Scripted choices, taken one per tracking: a command (0 dismisses), or keys
// (arrows, Enter, Esc, mnemonic letters) from the opened menu.
void push_menu_choice(UINT command);
void push_menu_keys(std::initializer_list<UINT> keys);

struct tracked_menu {
    HMENU menu;
    POINT at;
    UINT flags;
    UINT chosen;  // 0 when dismissed
};
// Every tracking, oldest first.
const std::vector<tracked_menu>& menu_tracking_log();
void clear_menu_script();
