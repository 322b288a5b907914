#include "scene/tree_links.h"

#include <vector>

#include "scene/figure_class.h"
#include "scene/inherit_wireframe_color.h"
#include "scene/part_class.h"
#include "scene/sentinel_class.h"

void link_between(shape_class* previous, shape_class* shape, shape_class* next) {
    if (!shape)
        return;
    // The new neighbour's reference comes first, so that a copy whose ring
    // of one holds its only references never reaches a count of zero.
    next->previous_link.assign(shape);
    shape->next_link.assign(next);
    previous->next_link.assign(shape);
    shape->previous_link.assign(previous);
    shape->parent_link = next->parent_link;
    inherit_wireframe_color(shape);
}

void part_class::insert_child(shape_class* shape, int32_t index) {
    shape_class* head = ring_head.get();
    shape_class* previous = head;
    if (index == -1)
        previous = head->previous_link.get();
    else
        for (int32_t i = 0; i < index; ++i)
            previous = previous->next_link.get();
    link_between(previous, shape, previous->next_link.get());
}

namespace {

part_class* clone_as_ring_of_one(const part_class* source) {
    part_class* copy = static_cast<part_class*>(source->clone());
    copy->next_link.assign(copy);
    copy->previous_link.assign(copy);
    return copy;
}

}  // namespace

// Walks the source with an explicit stack: a chain of nested parts read from
// a file would otherwise recurse once per level and overflow the stack.
shape_class* clone_shape_tree(shape_class* shape) {
    if (shape->kind() != shape_kind_part)
        return shape->clone();
    part_class* source = static_cast<part_class*>(shape);
    if (source->master_surface)
        return nullptr;

    part_class* top = clone_as_ring_of_one(source);
    shared_pointer_template<shape_class> keep(top);
    try {
        struct level {
            part_class* source;
            part_class* copy;
            shape_class* cursor;
        };
        std::vector<level> stack;
        stack.push_back({source, top, source->first_child()});
        while (!stack.empty()) {
            level& current = stack.back();
            if (current.cursor == current.source->child_ring_head()) {
                current.source->clone_mark = current.copy;
                stack.pop_back();
                continue;
            }
            shape_class* child = current.cursor;
            current.cursor = child->next_sibling();
            part_class* copy_parent = current.copy;
            if (child->kind() != shape_kind_part) {
                copy_parent->insert_child(child->clone(), -1);
                continue;
            }
            part_class* child_part = static_cast<part_class*>(child);
            if (child_part->master_surface)
                continue;
            part_class* copy = clone_as_ring_of_one(child_part);
            copy_parent->insert_child(copy, -1);
            stack.push_back({child_part, copy, child_part->first_child()});
        }
    } catch (...) {
        top->next_link.release();
        top->previous_link.release();
        throw;
    }
    keep.release();
    return top;
}

part_class* find_master_surface_part(figure_class* figure, int32_t* count_before) {
    if (count_before)
        *count_before = 0;
    if (!figure)
        return nullptr;
    part_class* root = figure->root_part.get();
    if (!root)
        return nullptr;
    shape_class* head = root->child_ring_head();
    int32_t count = 0;
    for (shape_class* s = head->next_link.get(); s != head; s = s->next_link.get(), ++count) {
        if (s->kind() == shape_kind_part && static_cast<part_class*>(s)->master_surface) {
            if (count_before)
                *count_before = count;
            return static_cast<part_class*>(s);
        }
    }
    return nullptr;
}
