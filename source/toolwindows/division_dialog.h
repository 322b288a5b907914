#pragma once
// Asking for the divisions of a surface part that becomes polygons.

#include <cstdint>

// Runs the Division dialog (144) on the two counts, with alternate under the
// caption "Convert to Pseudo Polygons". True on OK with both counts written
// back as typed; Cancel leaves them.
bool ask_divisions(bool pseudo_polygons, int32_t& lateral, int32_t& longitudinal);
// The editing tools' name for the same question.
inline bool run_division_dialog(bool alternate, int32_t& lateral, int32_t& longitudinal)
{
    return ask_divisions(alternate, lateral, longitudinal);
}
