/*
 * Finds a shape's position among its siblings, the child at a position and the number of children,
 * each by walking the parent's ring through children(). child_index_table caches positions so that
 * asking for many siblings does not walk the ring once per shape.
 */
#include "scene/child_position.h"

#include "scene/child_range.h"
#include "scene/part_class.h"
#include "scene/shape_class.h"
#include "scene/shape_kind.h"

namespace {

int32_t walked_index(const shape_class* shape, const shape_class* parent)
{
    int32_t index = 0;
    for (shape_class* child : children(parent)) {
        if (child == shape)
            return index;
        ++index;
    }
    // A shape that is not found gives the sibling count, one past the last index.
    return index;
}

}  // namespace

int32_t child_index(const shape_class* shape)
{
    const shape_class* parent = shape ? shape->parent() : nullptr;
    if (!parent)
        return 0;
    // A shape counted in its parent's ring walks towards the nearer end:
    // one appended last among thousands answers at once.
    const sentinel_class* head = parent->child_ring_head();
    // Only a shape recorded as counted in this ring is walked from both sides, one step each way
    // per turn: with 5 children the last one answers 4 on the first step, as its next sibling is
    // the head.
    if (head != nullptr && shape->counted_in == head) {
        const shape_class* back = shape;
        const shape_class* ahead = shape;
        for (int32_t steps = 0; steps < head->child_count; ++steps) {
            back = back->previous_sibling();
            if (back == head)
                return steps;
            ahead = ahead->next_sibling();
            if (ahead == head)
                return head->child_count - 1 - steps;
        }
    }
    // Reached when the shape is not counted in this ring, or when both walks run out of steps.
    return walked_index(shape, parent);
}

int32_t child_index_table::index_of(const shape_class* shape)
{
    const shape_class* parent = shape ? shape->parent() : nullptr;
    if (!parent)
        return 0;
    auto at = indices_.find(shape);
    // The first shape asked for under a parent is answered by child_index alone and the parent is
    // marked; only a later miss under the same parent indexes the whole ring.
    if (at == indices_.end() && counted_parents_.insert(parent).second)
        return child_index(shape);
    if (at == indices_.end()) {
        int32_t index = 0;
        for (shape_class* child : children(parent))
            indices_.emplace(child, index++);
        at = indices_.find(shape);
        // A shape missing from its parent's ring: as child_index counts it.
        if (at == indices_.end())
            at = indices_.emplace(shape, index).first;
    }
    return at->second;
}

shape_class* child_at(const part_class* part, int32_t index)
{
    if (!part || index < 0)
        return nullptr;
    for (shape_class* child : children(part))
        if (index-- == 0)
            return child;
    return nullptr;
}

int32_t child_count(const part_class* part)
{
    int32_t count = 0;
    for ([[maybe_unused]] shape_class* child : children(part))
        ++count;
    return count;
}
