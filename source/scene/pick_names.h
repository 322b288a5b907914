#pragma once
// The names the wireframe drawing pushes on the OpenGL name stack while the
// modelling window picks: a shape's child positions from the root level down
// (the path of its shape_specifier).

#include <cstdint>

class shape_class;

// While false nothing is pushed (drawing that is not picking).
inline bool pick_names_enabled = true;

// Pushes the shape's path, root level first; returns its depth either way.
int32_t push_pick_names(const shape_class* shape);
