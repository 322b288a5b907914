#pragma once
// The system's temporary folder and unique temporary files in it.

#include <cstdint>

// The temporary folder ($TMPDIR, else /tmp) with a final '/'; gives the
// length, or the size needed (with the NUL) when `size` is too small.
uint32_t GetTempPathA(uint32_t size, char* buffer);
// With `unique` 0: creates a new empty file "<folder>/<prefix>XXXXXX.tmp"
// (prefix cut to three characters) and writes its path into `result`, which
// must hold 4096 bytes; gives a non-zero number, 0 on failure.
uint32_t GetTempFileNameA(const char* folder, const char* prefix, uint32_t unique, char* result);
