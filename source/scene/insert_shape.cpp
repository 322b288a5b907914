#include "scene/insert_shape.h"

#include "foundation/errors.h"
#include "scene/sentinel_class.h"
#include "scene/shape_class.h"
#include "scene/tree_links.h"

void insert_shape(shape_class* shape, shape_class* reference, int32_t position) {
    if (!reference)
        return;
    switch (position) {
    case insert_before:
        link_between(reference->previous_sibling(), shape, reference);
        break;
    case insert_after:
        link_between(reference, shape, reference->next_sibling());
        break;
    case insert_first_child: {
        sentinel_class* head = reference->child_ring_head();
        link_between(head, shape, head->next_sibling());
        break;
    }
    case insert_last_child: {
        sentinel_class* head = reference->child_ring_head();
        link_between(head->previous_sibling(), shape, head);
        break;
    }
    default:
        throw zolve_error(414, "SHAPEOP", 341);
    }
}
