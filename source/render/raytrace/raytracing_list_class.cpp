/*
 * Builds a list node in one block, from an arena or the heap. The block holds the element pointers
 * and, when any element has a finite ball radius, a copy of every element's ball stored as
 * separate x, y, z and radius arrays. release frees only heap lists.
 */
#include "render/raytrace/raytracing_list_class.h"

#include <cmath>
#include <cstring>
#include <new>

#include "render/raytrace/element_ball.h"
#include "render/raytrace/grid_node_arena.h"

namespace {

// The node size is rounded up to pointer alignment, so the pointer array right after the node is
// aligned.
constexpr size_t node_bytes = (sizeof(raytracing_list_class) + alignof(void*) - 1) / alignof(void*) * alignof(void*);
// Heap blocks start on 16 bytes, so offsets rounded to 16 within the block give aligned ball
// arrays.
static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= 16, "the balls are loaded 16 bytes at a time");

}  // namespace

raytracing_list_class* raytracing_list_class::make_list_node(int32_t count, raytracing_element_class* const* elements,
                                                             grid_node_arena* arena)
{
    // A negative count makes an empty list.
    const size_t n = count > 0 ? size_t(count) : 0;
    bool any_ball = false;
    // The scan stops at the first finite radius.
    for (size_t i = 0; i < n && !any_ball; ++i)
        any_ball = std::isfinite(element_ball_of(*elements[i]).radius);
    // The balls' arrays start on 16 bytes within the block.
    const size_t pointer_bytes = (node_bytes + n * sizeof(raytracing_element_class*) + 15) / 16 * 16 - node_bytes;
    const size_t stride = size_t(ball_stride(int32_t(n)));
    // Four arrays of stride floats each: x, y, z and radius.
    const size_t ball_bytes = any_ball ? 4 * stride * sizeof(float) : 0;
    const size_t bytes = node_bytes + pointer_bytes + ball_bytes;
    void* block = arena ? arena->allocate(bytes) : ::operator new(bytes);
    auto* list = new (block) raytracing_list_class;
    list->in_arena = arena ? 1 : 0;
    list->count = int32_t(n);
    list->elements = reinterpret_cast<raytracing_element_class**>(static_cast<char*>(block) + node_bytes);
    if (n)
        std::memcpy(list->elements, elements, n * sizeof(raytracing_element_class*));
    if (any_ball) {
        auto* balls = reinterpret_cast<float*>(static_cast<char*>(block) + node_bytes + pointer_bytes);
        for (size_t i = 0; i < n; ++i) {
            const element_ball b = element_ball_of(*elements[i]);
            balls[i] = b.x;
            balls[stride + i] = b.y;
            balls[2 * stride + i] = b.z;
            balls[3 * stride + i] = b.radius;
        }
        // Only the lanes past the elements are zeroed: the rest is written above.
        for (size_t i = n; i < stride; ++i)
            balls[i] = balls[stride + i] = balls[2 * stride + i] = balls[3 * stride + i] = 0.0f;
        // Stays null when no element has a ball.
        list->balls = balls;
    }
    return list;
}

void raytracing_list_class::release(raytracing_list_class* list)
{
    if (!list || list->in_arena)
        return;
    list->~raytracing_list_class();
    ::operator delete(list);
}
