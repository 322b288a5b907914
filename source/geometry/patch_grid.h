#pragma once
// Grids made segment by segment repeat the boundary row (column) of
// neighbouring segments; these merge them.

class meshes_class;

namespace patch_grid {

// A new grid with one reference, owned by the caller, without the repeated
// boundaries: 1 + the sum of (count - 1) over the segment starts each way.
// Parameters and tangents come along; cell headers are cleared.
meshes_class* build_meshes(const meshes_class& grid);

}  // namespace patch_grid
