#pragma once
// A render element with the unit directions of its edges, from which bump
// tangents are interpolated.

#include "scene/mapping_info_class.h"

class bump_mapping_info_class : public mapping_info_class {
public:
    bump_mapping_info_class() { has_edge_tangents = 1; }

    // Fills the eight directions of a four-cornered element from its corners.
    void set_edge_tangents();

    vec3 edges[8];
};
