#pragma once
// The shape export's choices, kept for the whole run from one export to the
// next, and the dialog that changes them.

#include <cstdint>

struct window_handle;

struct shape_export_options {
    int32_t output = 0;  // 0 the selected objects, else all objects
    bool surface_attributes = true;
    // The Export dialog's further choices.
    int32_t line_end = 1;     // 0 CR, 1 CR LF, 2 LF
    int32_t subdivision = 2;  // 0 none to 4 very fine
    bool binary = false;
    // Adds the older and derived forms (writer flag 0x20): the preference
    // "Backward Compatible File", as for documents.
    bool extended_output() const;
};

shape_export_options& current_shape_export_options();

// Shows the Shape dialog with the kept choices; OK keeps the new ones.
// False when cancelled.
bool shape_export_options_dialog(window_handle* owner = nullptr);
// The Export dialog (276) with its lists enabled as asked; OK keeps the new
// choices (binary only when both forms were possible). False when cancelled.
bool run_export_dialog(bool line_ends_enabled, bool subdivision_enabled, bool binary_possible, bool text_possible,
                       bool surface_attributes_enabled);
