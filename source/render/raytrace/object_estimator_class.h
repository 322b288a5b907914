#pragma once
// A walk that estimates how many render elements a shape tree makes, so that
// the ray-tracing pass can reserve its element list once.

#include <cstdint>

#include "scene/traverser_class.h"

class object_estimator_class : public traverser_class {
public:
    explicit object_estimator_class(figure_class* figure);

    int32_t enter() override;
    // The shape's own estimate at the walk's level; descend tells whether
    // the walk goes on into a part's children. Kinds that make no elements
    // of their own count 0; an unknown kind or sweep kind: zolve_error 414.
    int64_t visit(const shape_class* shape, bool& descend);

    int64_t total = 0;
};

// The estimate over the tree from the start shape.
int64_t estimate_render_elements(figure_class* figure, shape_class* start);
