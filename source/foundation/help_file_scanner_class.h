#pragma once
// Finds the help file under the program's folder at start-up.

#include <atomic>

#include "foundation/file_path_class.h"
#include "foundation/ktfile_scanner_class.h"

class help_file_scanner_class : public ktfile_scanner_class {
public:
    help_file_scanner_class();
    bool found_file(const file_path_class& path) override;
    bool cancelled() const override { return stop.load(std::memory_order_relaxed); }

    file_path_class found_path;
    bool found = false;
    std::atomic<bool> stop{false};
};

// The help file found by find_help_file, and whether there was one.
extern file_path_class help_file_path;
extern bool help_file_found;

// Looks for the help file (string 26) recursively from the program's folder.
void find_help_file();

// The same search on a thread of its own: in a large folder the walk takes
// longer than the rest of start-up. What it finds is kept by
// finish_help_file_search, which waits for it (nothing when none runs);
// cancelled, the walk stops at its next folder and finds nothing, so that
// the program's end does not wait for a long walk.
void start_help_file_search();
void finish_help_file_search(bool cancel = false);
// Makes the first search's thread now, to wait for its search: a thread
// made while another thread loads a library waits for that whole load
// (both need the loader's lock), and start-up loads OpenGL beside it.
// A thread never given a search ends with finish_help_file_search or at exit.
void reserve_help_file_search_thread();
