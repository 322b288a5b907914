/*
 * Names, style bits, messages and notification codes of the list box class, and its procedure.
 */
#pragma once
// The list box class, single selection (what the program's dialogs use).

#include "compat/win_types.h"

constexpr const char* list_box_class_name = "ListBox";

// Without this style the parent hears of neither user selection changes nor double-clicks.
constexpr DWORD LBS_NOTIFY = 0x0001;
// Read once at creation to make the item list sorted.
constexpr DWORD LBS_SORT = 0x0002;

constexpr UINT LB_ADDSTRING = 0x0180;
constexpr UINT LB_INSERTSTRING = 0x0181;
constexpr UINT LB_DELETESTRING = 0x0182;
constexpr UINT LB_RESETCONTENT = 0x0184;
constexpr UINT LB_SETCURSEL = 0x0186;
constexpr UINT LB_GETSEL = 0x0187;
constexpr UINT LB_GETCURSEL = 0x0188;
constexpr UINT LB_GETTEXT = 0x0189;
constexpr UINT LB_GETTEXTLEN = 0x018A;
constexpr UINT LB_GETCOUNT = 0x018B;
constexpr UINT LB_SELECTSTRING = 0x018C;
constexpr UINT LB_GETTOPINDEX = 0x018E;
constexpr UINT LB_FINDSTRING = 0x018F;
constexpr UINT LB_SETTOPINDEX = 0x0197;
constexpr UINT LB_GETITEMDATA = 0x0199;
constexpr UINT LB_SETITEMDATA = 0x019A;
constexpr UINT LB_GETITEMHEIGHT = 0x01A1;
constexpr UINT LB_FINDSTRINGEXACT = 0x01A2;
// Matches the -1 that answer_list_request gives for errors.
constexpr LRESULT LB_ERR = -1;

constexpr WORD LBN_SELCHANGE = 1;
constexpr WORD LBN_DBLCLK = 2;

// Rows of lists and dropped combo lists, in pixels.
constexpr int list_row_height = 13;

LRESULT list_box_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
