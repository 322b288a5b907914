/*
 * Holds the window class names, style bits, message numbers, notification codes and error value of
 * a combo box, the pixel height of its selection field, and the window procedures of the combo
 * window and of its separate list window. The combo window and its list are two windows: each has
 * its own class name and procedure.
 */
#pragma once
// The combo box class: a selection field with a list that drops down.

#include "compat/win_types.h"

constexpr const char* combo_box_class_name = "ComboBox";

// CBS_DROPDOWNLIST is CBS_SIMPLE | CBS_DROPDOWN, so no single bit tells the three kinds apart;
// compare the style's two low bits with each value, e.g. 0x0103 & 3 == 3 is a sorted drop-down
// list.
constexpr DWORD CBS_SIMPLE = 0x0001;
constexpr DWORD CBS_DROPDOWN = 0x0002;
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_SORT = 0x0100;

constexpr UINT CB_GETEDITSEL = 0x0140;
constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_DELETESTRING = 0x0144;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_GETLBTEXT = 0x0148;
constexpr UINT CB_GETLBTEXTLEN = 0x0149;
constexpr UINT CB_INSERTSTRING = 0x014A;
constexpr UINT CB_RESETCONTENT = 0x014B;
constexpr UINT CB_FINDSTRING = 0x014C;
constexpr UINT CB_SELECTSTRING = 0x014D;
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr UINT CB_SHOWDROPDOWN = 0x014F;
constexpr UINT CB_GETITEMDATA = 0x0150;
constexpr UINT CB_SETITEMDATA = 0x0151;
constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
constexpr UINT CB_FINDSTRINGEXACT = 0x0158;
constexpr LRESULT CB_ERR = -1;

constexpr WORD CBN_SELCHANGE = 1;
constexpr WORD CBN_DBLCLK = 2;
constexpr WORD CBN_SETFOCUS = 3;
constexpr WORD CBN_KILLFOCUS = 4;
constexpr WORD CBN_EDITCHANGE = 5;
constexpr WORD CBN_DROPDOWN = 7;
constexpr WORD CBN_CLOSEUP = 8;
constexpr WORD CBN_SELENDOK = 9;
constexpr WORD CBN_SELENDCANCEL = 10;

// The height of the selection field; the template's height is the dropped list's.
constexpr int combo_field_height = 21;

LRESULT combo_box_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT combo_list_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
constexpr const char* combo_list_class_name = "ComboLBox";
