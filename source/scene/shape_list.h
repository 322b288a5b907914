#pragma once
// A growable list of plain shape pointers (no references) for selections,
// edit targets and walk lists.

#include <cstdint>

#include "foundation/list_template.h"
#include "scene/scene_forward.h"

struct mat4;

class shape_list : public list_template<shape_class*> {
public:
    static shape_list from_shape(shape_class* shape);
    void assign_single(shape_class* shape);
    // Removes every listed shape that is the shape or lies below it; the
    // others keep their order.
    void remove_within(const shape_class* shape);
    // Numbers the tree of the first shape's figure in pre-order, then sorts
    // by decreasing number (the shape that comes last in the tree first).
    void sort_by_tree_order();
    // transform_shape on every listed shape, in the given frame.
    void transform(const mat4& matrix, int32_t frame) const;
    // Draws every listed shape's wireframe with its world matrix.
    void draw_wireframes(bool flag) const;
    // Copies every listed shape beside itself; with replace the copies become the list.
    void duplicate(bool replace, int32_t* out_index);
};
