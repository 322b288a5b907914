#pragma once
// Visits a shape and its whole subtree in pre-order, children in ring order,
// without recursion (trees read from files may nest without bound). The
// visitor must not relink the tree; one that returns a bool gives whether to
// go down into the shape's children.

#include <type_traits>

#include "scene/sentinel_class.h"
#include "scene/shape_class.h"

template <class Visitor>
void walk_subtree(shape_class* root, Visitor&& visit) {
    if (!root)
        return;
    shape_class* s = root;
    for (;;) {
        bool descend = true;
        if constexpr (std::is_same_v<decltype(visit(s)), bool>)
            descend = visit(s);
        else
            visit(s);
        sentinel_class* head = s->ring_head.get();
        if (descend && head && head->next_link.get() != head) {
            s = head->next_link.get();
            continue;
        }
        for (;;) {
            if (s == root)
                return;
            shape_class* next = s->next_link.get();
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
