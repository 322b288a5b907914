#pragma once
// Attributes of files and folders by path, and the small path operations
// (delete, make folder, full path) the program uses.

#include <cstdint>

#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu
#define FILE_ATTRIBUTE_READONLY 0x00000001u
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define FILE_ATTRIBUTE_REPARSE_POINT 0x00000400u

// The attributes of the path (not following a final symbolic link for the
// reparse bit, but reporting the directory bit of its target);
// INVALID_FILE_ATTRIBUTES when it does not exist.
uint32_t GetFileAttributesA(const char* path);
// Only the read-only bit is acted upon: it clears or restores write permission.
bool SetFileAttributesA(const char* path, uint32_t attributes);
bool DeleteFileA(const char* path);
bool CreateDirectoryA(const char* path, void* security = nullptr);
// Creates the folder and every missing folder above it, new ones with the
// permission bits given (before the umask).
bool create_folder_path(const char* path, unsigned mode = 0777);
// The absolute form of `path` (relative to the working folder, "." and ".."
// resolved by text); gives the length, or the needed size when `size` is too small.
uint32_t GetFullPathNameA(const char* path, uint32_t size, char* buffer, char** file_part);
