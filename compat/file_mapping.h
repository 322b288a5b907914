#pragma once
// Named memory shared between processes, over POSIX shared memory. Creating
// a name that exists already opens it and sets the last error to
// ERROR_ALREADY_EXISTS.

#include <cstddef>
#include <cstdint>

#include "compat/kernel_object.h"

inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(~static_cast<uintptr_t>(0));

constexpr DWORD PAGE_READWRITE = 0x04;
constexpr DWORD FILE_MAP_ALL_ACCESS = 0xF001F;

// Only mappings of the paging file (file INVALID_HANDLE_VALUE) are made; a
// null name makes a mapping of this process alone.
HANDLE CreateFileMappingA(HANDLE file, void* security, DWORD protection, DWORD size_high, DWORD size_low,
                          LPCSTR name);
// Maps the whole mapping (offset 0, byte_count 0); null on failure.
void* MapViewOfFile(HANDLE mapping, DWORD access, DWORD offset_high, DWORD offset_low,
                    std::size_t byte_count);
BOOL UnmapViewOfFile(const void* view);
