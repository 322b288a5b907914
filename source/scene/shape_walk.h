#pragma once
// Visits a shape and its whole subtree in pre-order, children in ring order,
// without recursion (trees read from files may nest without bound). The
// visitor must not relink the tree; one that returns a bool gives whether to
// go down into the shape's children. A const root gives const shapes.

#include <type_traits>

#include "scene/sentinel_class.h"
#include "scene/shape_class.h"

template <class Shape, class Visitor> void walk_subtree(Shape* root, Visitor&& visit)
{
    using node = std::conditional_t<std::is_const_v<Shape>, const shape_class, shape_class>;
    if (!root)
        return;
    node* s = root;
    for (;;) {
        bool descend = true;
        if constexpr (std::is_same_v<decltype(visit(s)), bool>)
            descend = visit(s);
        else
            visit(s);
        const sentinel_class* head = s->ring_head.get();
        if (descend && head && head->next_link.get() != head) {
            s = head->next_link.get();
            continue;
        }
        for (;;) {
            if (s == root)
                return;
            node* next = s->next_link.get();
            if (!next)
                return;
            if (next->kind() != shape_kind_sentinel) {
                s = next;
                break;
            }
            s = next->parent_link;
        }
    }
}
