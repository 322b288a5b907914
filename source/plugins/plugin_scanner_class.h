#pragma once
// The walk over a "plugins" folder: start-up registers the module files of
// the one beside the program and of the one in the configuration folder,
// after the built-in modules. A module that is refused or fails is left out
// and named, with why, in one box after the first screen.

#include <string>
#include <vector>

#include "foundation/ktfile_scanner_class.h"

class plugin_scanner_class : public ktfile_scanner_class {
public:
    plugin_scanner_class();

    // Keeps the path: the files are registered in name order, so that their
    // menu entries and command ids do not follow the folder's order.
    bool found_file(const file_path_class& path) override;
    // Registers the files found so far, each in its own catch; answers a
    // line "path: why" for each one left out.
    std::vector<std::string> register_found();

    std::vector<std::string> found;
};

// Why the scan may not load the file, or empty when it may: a regular file
// (no link) ending in ".so", owned by the user or root, which neither its
// group nor others may write, in a folder of the same kind.
std::string plugin_file_refusal(const char* path);
bool plugin_file_is_safe(const char* path);

// The start-up scan of both folders: "plugins" beside the program, then
// "plugins" in the configuration folder ($XDG_CONFIG_HOME/zolve or
// ~/.config/zolve). A missing folder costs one failed open. The modules left
// out are kept for the report.
void scan_plugin_folders();
// The text of the box that names the modules the scan left out, empty when
// there are none; the report is handed out once.
std::string take_plugin_scan_report();
