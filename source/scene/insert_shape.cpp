/*
 * Links a shape into a sibling ring relative to a reference: before or after it, or first or last
 * among its children through its child ring head. A position outside the four, or a child position
 * on a shape with no ring, throws error 414.
 */
#include "scene/insert_shape.h"

#include "foundation/errors.h"
#include "scene/sentinel_class.h"
#include "scene/shape_class.h"
#include "scene/tree_links.h"

namespace {

// Only parts have a ring of children; linking "into" any other kind would
// follow a null ring head.
sentinel_class* child_ring_of(shape_class* reference)
{
    sentinel_class* head = reference->child_ring_head();
    if (!head)
        throw zolve_error(414, "SHAPEOP", 341);
    return head;
}

}  // namespace

void insert_shape(shape_class* shape, shape_class* reference, int32_t position)
{
    if (!reference)
        return;
    switch (position) {
    case insert_before: link_between(reference->previous_sibling(), shape, reference); break;
    case insert_after: link_between(reference, shape, reference->next_sibling()); break;
    case insert_first_child: {
        sentinel_class* head = child_ring_of(reference);
        // The ring closes at its head: first child goes between the head and its next, last child
        // between the head's previous and the head.
        link_between(head, shape, head->next_sibling());
        break;
    }
    case insert_last_child: {
        sentinel_class* head = child_ring_of(reference);
        link_between(head->previous_sibling(), shape, head);
        break;
    }
    default: throw zolve_error(414, "SHAPEOP", 341);
    }
}
