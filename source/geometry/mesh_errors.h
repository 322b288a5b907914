#pragma once
// The errors of the polygon mesh operations.

#include <cstdint>

// zolve_error 414 at the given line of "polygonmesh.cpp": an inconsistency of
// the mesh lists.
[[noreturn]] void throw_mesh_error(int32_t line);
// zolve_error 414 "Index out of range." for a vertex index that names no vertex.
[[noreturn]] void throw_mesh_index_error(int32_t line);
