/*
 * Finds a stored path again by trying it as given and then, when it holds '\' or ':', in a form
 * without the drive letter and with '/' separators. resolve, exists and file_name all use that
 * same lookup; resolve throws when it finds nothing.
 */
#include "foundation/file_reference_class.h"

#include <cctype>
#include <cstring>
#include <string>

#include "compat/file_attributes.h"
#include "foundation/errors.h"

namespace {

// "C:\pictures\wood.bmp" as "/pictures/wood.bmp".
std::string portable_form(const char* stored)
{
    std::string text(stored);
    // Only a letter followed by ':' counts as a drive: "C:\x" becomes "\x" and then "/x".
    if (text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':')
        text.erase(0, 2);
    for (char& c : text)
        if (c == '\\')
            c = '/';
    return text;
}

bool path_exists(const char* text)
{
    return text && *text && GetFileAttributesA(text) != INVALID_FILE_ATTRIBUTES;
}

// The form of the stored path that names an existing file; empty when none.
std::string existing_form(const char* stored)
{
    if (path_exists(stored))
        return stored;
    // Without '\' or ':' the portable form would equal the stored one, so the second look is
    // skipped.
    if (stored && (std::strchr(stored, '\\') || std::strchr(stored, ':'))) {
        std::string other = portable_form(stored);
        if (path_exists(other.c_str()))
            return other;
    }
    return std::string();
}

}  // namespace

file_reference_class::file_reference_class(const file_path_class& from) : path(from.text) {}

file_reference_class::file_reference_class(const char* from) : path(from) {}

file_path_class file_reference_class::resolve() const
{
    if (path.empty())
        throw zolve_error(414, "ktfile", 1668);
    std::string found = existing_form(path.text);
    if (found.empty())
        throw filereference_error(path.text);
    return file_path_class(found.c_str());
}

bool file_reference_class::exists() const
{
    return !path.empty() && !existing_form(path.text).empty();
}

string_class file_reference_class::file_name() const
{
    if (!exists())
        return string_class();
    // The name comes from the stored path; file_name_part splits on '/' and '\' alike, so it is
    // the same as the name of the form that was found.
    return path.file_name();
}

bool file_reference_class::same_path(const char* other) const
{
    return std::strcmp(path.c_str(), other ? other : "") == 0;
}
