#pragma once
// The walk over the "plugins" folder beside the program: each module file it
// finds is registered, and an error of one file does not stop the walk.
// Start-up builds it but does not run it.

#include "foundation/ktfile_scanner_class.h"

class plugin_scanner_class : public ktfile_scanner_class {
public:
    plugin_scanner_class();

    bool found_file(const file_path_class& path) override;
};

// Whether the scan may load the file: a regular file (no link) ending in
// ".so", which neither the group nor others may write, in a folder they may
// not write either.
bool plugin_file_is_safe(const char* path);
