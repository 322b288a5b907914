#pragma once
// The head of a part's ring of children: its next sibling is the first
// child, its previous sibling the last; an empty ring links it to itself.

#include "scene/shape_class.h"

class sentinel_class : public shape_class {
public:
    explicit sentinel_class(figure_class* figure);
    // A copy is not linked to itself.
    sentinel_class(const sentinel_class& source) = default;

    shape_kind kind() const override { return shape_kind_sentinel; }
    shape_class* clone() const override;

protected:
    int32_t unimplemented_line(bool second_range) const override;
};
