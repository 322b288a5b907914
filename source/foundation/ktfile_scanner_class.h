#pragma once
// A walk over the files under the program's folder or another one (help
// file, plug-in modules). It never changes the working folder and never
// follows a link to a folder, so it may run beside other threads and cannot
// loop.

#include <cstdint>

#include "foundation/string_class.h"

class file_path_class;

class ktfile_scanner_class {
public:
    uint8_t recursive = 0;
    const char* sub_folder = nullptr;
    const char* pattern = nullptr;  // null: "*." and the extension
    string_class extension;         // lower-case

    ktfile_scanner_class() = default;
    virtual ~ktfile_scanner_class();

    // Gives each matching file's full path; false stops the whole walk.
    virtual bool found_file(const file_path_class& path) = 0;
    // Asked before each folder: true stops the whole walk.
    virtual bool cancelled() const { return false; }
    // Needs the application object (else 414).
    void scan();
    // The same walk under another folder than the program's (a missing
    // folder finds nothing).
    void scan_from(const char* root);

private:
    bool walk(const char* folder, const char* file_pattern);
};
