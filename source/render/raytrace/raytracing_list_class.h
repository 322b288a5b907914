#pragma once
// A cell of the acceleration grid that holds elements: their count and the
// elements themselves, in the order of the pass's element list, in one block
// with the node (the walk reads them without a second indirection). The
// elements belong to their store; the list only names them.

#include <cstdint>

#include "render/raytrace/rendering_object_class.h"

class raytracing_element_class;

class raytracing_list_class : public rendering_object_class {
public:
    // A list of the count elements; throws bad_alloc when there is no memory.
    static raytracing_list_class* make_list_node(int32_t count, raytracing_element_class* const* elements);
    static void release(raytracing_list_class* list);

    raytracing_element_class* const* begin() const { return elements; }
    raytracing_element_class* const* end() const { return elements + count; }

    int32_t count = 0;
    raytracing_element_class** elements = nullptr;  // just after the node

private:
    raytracing_list_class() : rendering_object_class(rendering_kind_list) {}
};
