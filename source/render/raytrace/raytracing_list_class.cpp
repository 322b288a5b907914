#include "render/raytrace/raytracing_list_class.h"

#include <cstring>
#include <new>

namespace {

constexpr size_t node_bytes = (sizeof(raytracing_list_class) + alignof(void*) - 1) / alignof(void*) * alignof(void*);

}  // namespace

raytracing_list_class* raytracing_list_class::make_list_node(int32_t count, raytracing_element_class* const* elements)
{
    const size_t n = count > 0 ? size_t(count) : 0;
    void* block = ::operator new(node_bytes + n * sizeof(raytracing_element_class*));
    auto* list = new (block) raytracing_list_class;
    list->count = int32_t(n);
    list->elements = reinterpret_cast<raytracing_element_class**>(static_cast<char*>(block) + node_bytes);
    if (n)
        std::memcpy(list->elements, elements, n * sizeof(raytracing_element_class*));
    return list;
}

void raytracing_list_class::release(raytracing_list_class* list)
{
    if (!list)
        return;
    list->~raytracing_list_class();
    ::operator delete(list);
}
