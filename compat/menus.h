#pragma once
// Menus: trees of items, each a command, a separator or a pop-up that holds
// another menu. Items are found by position or by command; a search by
// command goes through the pop-ups too.

#include "compat/win_types.h"

constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_MENUBREAK = 0x0040;
constexpr UINT MF_HILITE = 0x0080;
constexpr UINT MF_SEPARATOR = 0x0800;

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and the pop-ups it holds.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);

inline LPCSTR menu_resource_name(UINT id)
{
    return reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(id));
}
// A new menu from the program's menu resource id (given as MAKEINTRESOURCE);
// null for an id that has none.
HMENU LoadMenuA(HINSTANCE instance, LPCSTR name);

// item is a command id, or with MF_POPUP the pop-up menu (which the menu then owns).
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR item, LPCSTR text);
// Inserts before the item at position (or before the command's item); a
// position past the end (-1) appends.
BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCSTR text);
// Changes an item in place: new flags, command or pop-up, and text.
BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCSTR text);
// Takes an item out and destroys its pop-up.
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
// Takes an item out; its pop-up stays alive for the caller.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);

// Both answer the item's state before (MF_GRAYED…, MF_CHECKED), or -1 (as UINT)
// when there is no such item.
UINT EnableMenuItem(HMENU menu, UINT position, UINT flags);
DWORD CheckMenuItem(HMENU menu, UINT position, UINT flags);

// -1 for a menu that is not one.
int GetMenuItemCount(HMENU menu);
// The command at a position; -1 (as UINT) for a pop-up or a position past the end.
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
// The flags of an item (a pop-up has its item count in bits 8 to 15), -1 when missing.
UINT GetMenuState(HMENU menu, UINT position, UINT flags);
// Copies at most size - 1 characters of the item's text; with a null buffer
// answers the length. 0 when there is no such item.
int GetMenuStringA(HMENU menu, UINT position, LPSTR buffer, int size, UINT flags);

// The item's column in a pop-up: MF_MENUBREAK and MF_MENUBARBREAK start a new one.
int menu_item_column(HMENU menu, int position);
// The mnemonic of a text: the letter after a single '&', upper-cased; 0 for none.
char menu_mnemonic(LPCSTR text);
