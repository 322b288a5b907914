#pragma once
// One converted grid of a shape: the grid, and the block of facets made of it.

#include <cstdint>

#include "foundation/shared_pointer_template.h"
#include "geometry/meshes_class.h"

class shape_class;

struct mesh_grid_entry {
    shape_class* shape = nullptr;
    shared_pointer_template<meshes_class> grid;
    int32_t first_facet = 0;  // in the store's mesh facets
    int32_t facet_count = 0;
    shape_class* surface_owner = nullptr;
};
