/*
 * Maps the platform's type names onto fixed-width integers. Each handle type is a pointer to its
 * own incomplete struct, so different kinds of handle do not convert into one another.
 */
#pragma once
// The platform's basic value types, under the names the program is written with.

#include <cstdint>

using BOOL = int;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = unsigned int;
using LPSTR = char*;
using LPCSTR = const char*;
using HANDLE = struct kernel_object*;
using HINSTANCE = class resource_module*;
using HWND = struct window_handle*;
using LONG = int32_t;
using SHORT = int16_t;
using ATOM = uint16_t;
using LONG_PTR = intptr_t;
using INT_PTR = intptr_t;
using UINT_PTR = uintptr_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using HMENU = struct menu_object*;
using HCURSOR = struct cursor_object*;
using HDC = struct device_context*;

// BOOL is an int, so any non-zero value counts as true, and results are best tested as non-zero
// rather than compared with TRUE.
constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;
