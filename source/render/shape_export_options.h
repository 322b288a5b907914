#pragma once
// The shape export's choices, kept for the whole run from one export to the
// next, and the dialog that changes them.

#include <cstdint>

struct window_handle;

struct shape_export_options {
    int32_t output = 0;  // 0 the selected objects, else all objects
    bool surface_attributes = true;
    // Adds the older and derived forms (writer flag 0x20): the preference
    // "Backward Compatible File", as for documents.
    bool extended_output() const;
};

shape_export_options& current_shape_export_options();

// Shows the Shape dialog with the kept choices; OK keeps the new ones.
// False when cancelled.
bool shape_export_options_dialog(window_handle* owner = nullptr);
