/*
 * Maps POSIX file status onto the platform's file attribute bits and path calls. lstat and stat
 * supply the attributes, and chmod toggles write permission for the read-only bit. The folder and
 * full-path helpers work on the path text with mkdir and getcwd.
 */
#include "compat/file_attributes.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

uint32_t GetFileAttributesA(const char* path)
{
    if (!path || !*path)
        return INVALID_FILE_ATTRIBUTES;
    struct stat link_info;
    if (::lstat(path, &link_info) != 0)
        return INVALID_FILE_ATTRIBUTES;
    struct stat info = link_info;
    uint32_t attributes = 0;
    if (S_ISLNK(link_info.st_mode)) {
        attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
        // A link whose target is missing keeps its own status, so it is reported as a reparse
        // point but never as a directory.
        if (::stat(path, &info) != 0)
            info = link_info;
    }
    if (S_ISDIR(info.st_mode))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    // Read-only means no write bit is set for owner, group or others.
    if (!(info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)))
        attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

bool SetFileAttributesA(const char* path, uint32_t attributes)
{
    struct stat info;
    if (!path || ::stat(path, &info) != 0)
        return false;
    mode_t mode = info.st_mode & 07777;
    if (attributes & FILE_ATTRIBUTE_READONLY)
        mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
    else
        mode |= S_IWUSR;
    return ::chmod(path, mode) == 0;
}

bool DeleteFileA(const char* path)
{
    struct stat info;
    // Using lstat lets a symbolic link to a folder be removed as a file, while a real folder is
    // refused.
    if (!path || ::lstat(path, &info) != 0 || S_ISDIR(info.st_mode))
        return false;
    return ::unlink(path) == 0;
}

bool CreateDirectoryA(const char* path, void*)
{
    return path && ::mkdir(path, 0777) == 0;
}

bool create_folder_path(const char* path, unsigned mode)
{
    if (!path || !*path)
        return false;
    std::string text(path);
    // mkdir runs on each prefix that ends before a slash and then on the whole path: for "/a/b"
    // that is "/a" then "/a/b". Starting at 1 skips the empty prefix of an absolute path, and a
    // folder that exists already is not an error.
    for (size_t i = 1; i <= text.size(); ++i) {
        if (i != text.size() && text[i] != '/')
            continue;
        std::string part = text.substr(0, i);
        if (::mkdir(part.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST)
            return false;
    }
    struct stat info;
    // This final check fails when the path exists as a file rather than a folder.
    return ::stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

uint32_t GetFullPathNameA(const char* path, uint32_t size, char* buffer, char** file_part)
{
    if (!path || !*path)
        return 0;
    std::string whole;
    if (path[0] != '/') {
        std::vector<char> here(4096);
        if (!::getcwd(here.data(), here.size()))
            return 0;
        whole = here.data();
        whole += '/';
    }
    whole += path;
    std::vector<std::string> parts;
    size_t at = 0;
    while (at <= whole.size()) {
        size_t next = whole.find('/', at);
        if (next == std::string::npos)
            next = whole.size();
        std::string part = whole.substr(at, next - at);
        // ".." drops the last part by text alone, without looking at links, and stops at the root:
        // working folder "/u" and path "../../x" give "/x".
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        at = next + 1;
    }
    std::string result;
    for (const std::string& part : parts)
        result += "/" + part;
    if (result.empty())
        result = "/";
    // A buffer that is too small gets nothing, and the answer is the size needed including the
    // terminator. On success the answer is the length without the terminator.
    if (result.size() + 1 > size)
        return static_cast<uint32_t>(result.size() + 1);
    std::memcpy(buffer, result.c_str(), result.size() + 1);
    if (file_part) {
        char* slash = std::strrchr(buffer, '/');
        *file_part = slash ? slash + 1 : buffer;
    }
    return static_cast<uint32_t>(result.size());
}
