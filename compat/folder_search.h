#pragma once
// Listing the entries of one folder that match a pattern ("*", "*.dll",
// "help.pdf"; '*' and '?' wildcards, letters compared without case). The
// working folder is never used or changed: the pattern carries its folder.

#include <cstdint>

struct folder_search;
using HFIND = folder_search*;

struct WIN32_FIND_DATAA {
    uint32_t dwFileAttributes;  // FILE_ATTRIBUTE_* of compat/file_attributes.h
    uint64_t nFileSize;
    char cFileName[260];
};

// "<folder>/<pattern>"; null when the folder cannot be read
// or nothing matches.
HFIND FindFirstFileA(const char* folder_and_pattern, WIN32_FIND_DATAA* found);
bool FindNextFileA(HFIND search, WIN32_FIND_DATAA* found);
bool FindClose(HFIND search);
