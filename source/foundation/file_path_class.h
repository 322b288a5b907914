#pragma once
// A file's path, with temporary files, deletion, existence and opening with
// the desktop. Paths use '/'; paths read from documents may use '\'.

#include <cstdint>
#include <string>

#include "foundation/string_class.h"

struct file_type_entry;

// The part of a path after its last '/' or '\' (UTF-8 never has either
// inside a multibyte character); the whole text when there is none; null for null.
const char* file_name_part(const char* path);

// The path made absolute from the current folder, "." and ".." taken out;
// the path as given when that fails.
std::string full_path_of(const std::string& path);

class file_path_class {
public:
    const char* text = nullptr;  // into storage, null when empty
    string_class storage;
    uint8_t temporary = 0;  // the file is removed with the file stream on it

    file_path_class() = default;
    explicit file_path_class(const char* path);
    file_path_class(const file_path_class& other);
    file_path_class& operator=(const file_path_class& other);

    void set(const char* path);
    bool empty() const { return !text || !*text; }
    const char* c_str() const { return text ? text : ""; }

    bool exists() const;
    // True for an entry without extension; else when the path ends in "."
    // and the extension (compared in lower case) and is longer than that.
    bool has_extension(const file_type_entry& type) const;
    // Removes the file; failure is zolve_error 414.
    void delete_file() const;
    // Opens the file with the desktop's program for it; failure is 414.
    void open_with_shell() const;
    // A new empty file "zlv..." in the temporary folder; sets the temporary flag.
    void make_temporary();
    string_class file_name() const;
    void replace_file_name(const char* name);
};
