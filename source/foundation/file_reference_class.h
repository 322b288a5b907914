#pragma once
// A stored path to a picture, movie or other referenced file that has to be
// found again when a document is loaded.

#include <cstdint>

#include "foundation/file_path_class.h"
#include "foundation/string_class.h"

class file_reference_class {
public:
    int32_t type = 0;
    string_class extension;  // lower-case
    file_path_class path;

    file_reference_class() = default;
    explicit file_reference_class(const file_path_class& from);
    explicit file_reference_class(const char* from);

    // The path of the file when it exists (a path stored with '\' and a
    // drive letter is also tried in '/' form); filereference_error when it
    // does not, zolve_error 414 for an empty reference.
    file_path_class resolve() const;
    bool exists() const;
    // The name of the file when it exists, else empty.
    string_class file_name() const;
    void set_path(const file_reference_class& other) { path.set(other.path.text); }
    void set_path(const file_path_class& other) { path.set(other.text); }
    // Exact, case-sensitive comparison of the path's bytes.
    bool same_path(const char* other) const;
    bool same_path(const file_reference_class& other) const { return same_path(other.path.c_str()); }
};
