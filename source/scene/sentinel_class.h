#pragma once
// The head of a part's ring of children: its next sibling is the first
// child, its previous sibling the last; an empty ring links it to itself.

#include "scene/shape_class.h"

class sentinel_class : public shape_class {
public:
    explicit sentinel_class(figure_class* figure);
    // A copy is not linked to itself and counts no children.
    sentinel_class(const sentinel_class& source) : shape_class(source) {}

    shape_kind kind() const override { return shape_kind_sentinel; }
    shape_class* clone() const override;

    // Kept by the link operations, so that a child's position and the parts
    // before it are found without walking the whole ring.
    int32_t child_count = 0;
    int32_t part_children = 0;

protected:
    int32_t unimplemented_line(bool second_range) const override;
};
