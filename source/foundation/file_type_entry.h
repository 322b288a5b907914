#pragma once
// One entry of the file-type list handed to the file dialog.

#include "foundation/string_class.h"

struct file_type_entry {
    const char* description = nullptr;
    string_class extension;  // lower-case, without the dot

    file_type_entry() = default;
    file_type_entry(const char* description, const char* extension);
};
