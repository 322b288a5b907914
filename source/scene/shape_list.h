#pragma once
// A growable list of plain shape pointers (no references) for selections,
// edit targets and walk lists.

#include <cstdint>

#include "foundation/list_template.h"
#include "scene/scene_forward.h"

class part_class;
struct mat4;
class shape_specifier_list;

class shape_list : public list_template<shape_class*> {
public:
    static shape_list from_shape(shape_class* shape);
    // The shapes the specifiers address, in order; those that address none are left out.
    static shape_list from_specifiers(const shape_specifier_list& specifiers);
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
    void draw_wireframes(int32_t flags) const;
    // Appends the shape and the shapes of its subtree (not the joint's) with a
    // point bound to the joint, once per such point; a line in a curved
    // surface gives its part instead, and the part's other lines are left out.
    void collect_bound_to_joint(shape_class* shape, const part_class* joint);
    // Copies every listed shape beside itself; with replace the copies become the list.
    void duplicate(bool replace, int32_t* out_index);
};
