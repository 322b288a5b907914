#pragma once
// A cell of the acceleration grid that holds elements: their count and the
// elements themselves, in the order of the pass's element list, in one block
// with the node (the walk reads them without a second indirection). The
// elements belong to their store; the list only names them. A list that
// holds an element with a ball (element_ball.h) keeps every element's ball
// in the same block, so that the walk skips most calls without reading the
// elements.

#include <cstdint>

#include "render/raytrace/rendering_object_class.h"

class grid_node_arena;
class raytracing_element_class;

class raytracing_list_class : public rendering_object_class {
public:
    // A list of the count elements, with their balls when any element has
    // one, in the arena when one is given; throws bad_alloc when there is no
    // memory. The elements' matrices must be final.
    static raytracing_list_class* make_list_node(int32_t count, raytracing_element_class* const* elements,
                                                 grid_node_arena* arena = nullptr);
    // A list in an arena goes with its arena.
    static void release(raytracing_list_class* list);

    raytracing_element_class* const* begin() const { return elements; }
    raytracing_element_class* const* end() const { return elements + count; }

    uint8_t in_arena = 0;
    int32_t count = 0;
    raytracing_element_class** elements = nullptr;  // just after the node
    // The elements' balls as element_ball.h lays them out, or none.
    const float* balls = nullptr;

private:
    raytracing_list_class() : rendering_object_class(rendering_kind_list) {}
};
