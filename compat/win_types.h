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

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;
