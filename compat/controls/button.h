/*
 * Declares the button class name, its style kinds (the low four bits of the style, picked out by
 * BS_TYPEMASK), the BM_ messages, the BST_ check and state bits and the BN_CLICKED notification.
 */
#pragma once
// The button class: push buttons, check boxes, radio buttons and group boxes.

#include "compat/win_types.h"

constexpr const char* button_class_name = "Button";

constexpr DWORD BS_PUSHBUTTON = 0x0;
constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
constexpr DWORD BS_CHECKBOX = 0x2;
constexpr DWORD BS_AUTOCHECKBOX = 0x3;
constexpr DWORD BS_RADIOBUTTON = 0x4;
constexpr DWORD BS_3STATE = 0x5;
constexpr DWORD BS_AUTO3STATE = 0x6;
constexpr DWORD BS_GROUPBOX = 0x7;
constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
constexpr DWORD BS_TYPEMASK = 0xF;

constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT BM_GETSTATE = 0x00F2;
constexpr UINT BM_SETSTATE = 0x00F3;
constexpr UINT BM_SETSTYLE = 0x00F4;
constexpr UINT BM_CLICK = 0x00F5;

constexpr UINT BST_UNCHECKED = 0x0;
constexpr UINT BST_CHECKED = 0x1;
constexpr UINT BST_INDETERMINATE = 0x2;
// BST_PUSHED and BST_FOCUS lie above the two check bits, so a state answer can add them to the
// check value.
constexpr UINT BST_PUSHED = 0x4;
constexpr UINT BST_FOCUS = 0x8;

constexpr WORD BN_CLICKED = 0;

LRESULT button_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
