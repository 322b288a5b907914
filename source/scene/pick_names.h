#pragma once
// The names the wireframe drawing pushes on the OpenGL name stack while the
// modelling window picks: a shape's child positions from the root level down
// (the path of its shape_specifier).

#include <cstdint>
#include <vector>

class shape_class;
class shape_list;

// While false nothing is pushed (drawing that is not picking).
inline bool pick_names_enabled = true;

// Pushes the shape's path, root level first; returns its depth either way.
int32_t push_pick_names(const shape_class* shape);

// The paths push_pick_names pushes, of each listed shape in order, root level
// first: a parent's children are counted once, not once for each child.
std::vector<std::vector<int32_t>> pick_name_paths(const shape_list& shapes);
// Pushes a path of pick_name_paths; returns its depth either way.
int32_t push_pick_path(const std::vector<int32_t>& path);
