/*
 * Keeps a path as a string_class with text pointing into it, and routes every change through set,
 * so text is always taken again from storage and an empty path is held as null. The file
 * operations use the Windows-style calls from the compat headers and report failure as zolve_error
 * 414. make_temporary both creates a file and marks the object temporary.
 */
#include "foundation/file_path_class.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "compat/file_attributes.h"
#include "compat/shell_execute.h"
#include "compat/temporary_files.h"
#include "foundation/errors.h"
#include "foundation/file_type_entry.h"

// A result of 0 is a failure, and one at or above the buffer size is the length that would be
// needed; both fall back to the path as given rather than return a cut path.
std::string full_path_of(const std::string& path)
{
    std::vector<char> full(4096);
    uint32_t length =
        GetFullPathNameA(path.c_str(), static_cast<uint32_t>(full.size()), full.data(), nullptr);
    if (length == 0 || length >= full.size())
        return path;
    return std::string(full.data(), length);
}

const char* file_name_part(const char* path)
{
    if (!path)
        return nullptr;
    const char* part = path;
    // Each separator moves the start past it, so the last one wins: "a/b\c.txt" gives "c.txt", and
    // "dir/" gives the empty text at its end.
    for (const char* c = path; *c; ++c)
        if (*c == '/' || *c == '\\')
            part = c + 1;
    return part;
}

file_path_class::file_path_class(const char* path)
{
    set(path);
}

// Going through set gives the copy its own storage rather than pointing at the other object's.
file_path_class::file_path_class(const file_path_class& other) : temporary(other.temporary)
{
    set(other.text);
}

file_path_class& file_path_class::operator=(const file_path_class& other)
{
    if (this != &other) {
        set(other.text);
        temporary = other.temporary;
    }
    return *this;
}

void file_path_class::set(const char* path)
{
    // Null and "" both go to storage as null, so every empty path is held the same way.
    storage.assign(path && *path ? path : nullptr);
    text = storage.text;
}

bool file_path_class::exists() const
{
    return !empty() && GetFileAttributesA(text) != INVALID_FILE_ATTRIBUTES;
}

bool file_path_class::has_extension(const file_type_entry& type) const
{
    uint32_t extension_length = type.extension.length();
    if (extension_length == 0)
        return true;
    size_t length = text ? std::strlen(text) : 0;
    // "a.dxf" checked against "dxf" has length 5 > 4 and goes on; ".dxf" has length 4 and is
    // refused, so a bare extension with no name never matches.
    if (length <= extension_length + 1)
        return false;
    const char* tail = text + length - extension_length;
    if (tail[-1] != '.')
        return false;
    const char* extension = type.extension.c_str();
    for (uint32_t i = 0; i < extension_length; ++i)
        if (std::tolower(static_cast<unsigned char>(tail[i])) != static_cast<unsigned char>(extension[i]))
            return false;
    return true;
}

void file_path_class::delete_file() const
{
    if (!DeleteFileA(c_str()))
        throw zolve_error(414, "ktfile", 207);
}

void file_path_class::open_with_shell() const
{
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    // The shell shows no error boxes, and the call finishes before it returns.
    info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    info.lpVerb = "open";
    info.lpFile = c_str();
    info.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExA(&info))
        throw zolve_error(414, "ktfile", 153);
}

void file_path_class::make_temporary()
{
    std::vector<char> folder(4096);
    uint32_t length = GetTempPathA(static_cast<uint32_t>(folder.size()), folder.data());
    if (length == 0 || length >= folder.size())
        throw zolve_error(414, "file_path_class", __LINE__);
    if (GetFileAttributesA(folder.data()) == INVALID_FILE_ATTRIBUTES)
        create_folder_path(folder.data());
    std::vector<char> name(4096);
    // With a unique value of 0, the call picks an unused name and creates the empty file.
    if (GetTempFileNameA(folder.data(), "zlv", 0, name.data()) == 0)
        throw zolve_error(414, "file_path_class", __LINE__);
    set(name.data());
    temporary = 1;
}

string_class file_path_class::file_name() const
{
    return string_class(file_name_part(text));
}

void file_path_class::replace_file_name(const char* name)
{
    std::string path = c_str();
    const char* part = file_name_part(path.c_str());
    // The offset is taken before the text changes: "/a/b.txt" with "c.png" becomes "/a/c.png", and
    // a path without a separator becomes the name alone.
    path.resize(static_cast<size_t>(part - path.c_str()));
    path += name ? name : "";
    set(path.c_str());
}
