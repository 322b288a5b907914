#pragma once
// A search over every open figure in list order, each shape tree depth first
// from its root part, a shape before its children, stopping at the first
// shape that the test accepts. A walker whose test never accepts visits
// every shape.

#include "scene/scene_forward.h"

class shape_finder_class {
public:
    // The first accepted shape, null when none is.
    shape_class* find();
    // The same in one figure's tree, and in the subtree of one shape.
    shape_class* find_in_figure(figure_class* figure);
    shape_class* find_in_tree(shape_class* root);

protected:
    ~shape_finder_class() = default;
    virtual bool accepts(const shape_class* shape) = 0;
};
