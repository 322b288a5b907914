#pragma once
// Links a shape relative to a reference shape of the tree.

#include <cstdint>

#include "scene/scene_forward.h"

enum insert_position : int32_t {
    insert_before = 1,
    insert_after = 2,
    insert_first_child = 3,
    insert_last_child = 4,
};

// A null reference links nothing; a position outside 1 to 4 raises 414.
void insert_shape(shape_class* shape, shape_class* reference, int32_t position);
