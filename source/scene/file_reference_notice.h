#pragma once
// The "File Reference" question about a missing file: the dialogs install
// it; until then (headless) the file is ignored.

#include <cstdint>

#include "foundation/installed_hook_template.h"

enum file_reference_answer : int32_t {
    file_reference_ignore = 0,      // "&Ignore"
    file_reference_browse = 1,      // "&Browse..."
    file_reference_ignore_all = 2,  // "Ignore &All"
    file_reference_select = 3,      // "&Select"
};

// (missing path, the display name of the shape that uses it) -> answer.
inline installed_hook_template<int32_t (*)(const char* path, const char* shape_name)> ask_file_reference;
