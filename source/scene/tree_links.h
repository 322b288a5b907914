#pragma once
// The tree link operations that the shape classes themselves need: linking a
// shape into a ring, copying a whole subtree and finding the master-surface
// part.

#include <cstdint>

#include "scene/scene_forward.h"

// Links the shape between two neighbours of one ring (previous, next);
// a null shape links nothing.
void link_between(shape_class* previous, shape_class* shape, shape_class* next);

// A new unlinked copy of the shape and its subtree (a copied part is a ring
// of one), or null for the master-surface part. Each copied part's source
// gets the copy as its clone mark.
shape_class* clone_shape_tree(shape_class* shape);

// The master-surface part among the root part's children, or null; the
// count receives the number of root children before it.
part_class* find_master_surface_part(figure_class* figure, int32_t* count_before);
