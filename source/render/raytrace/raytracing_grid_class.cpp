/*
 * Builds a grid node in one block that holds the node followed by its cell slots, taken from an
 * arena or from the heap, and fills in the cell sizes and their reciprocals. Trees are torn down
 * through release and release_node: release_node dispatches on the kind code, and a grid's release
 * visits its cells unless it owns an arena.
 */
#include "render/raytrace/raytracing_grid_class.h"

#include <new>

#include "render/raytrace/grid_node_arena.h"
#include "render/raytrace/raytracing_list_class.h"

namespace {

// The node size is rounded up to pointer alignment (77 bytes with 8-byte alignment becomes 80), so
// the slots that follow are aligned.
constexpr size_t node_bytes = (sizeof(raytracing_grid_class) + alignof(void*) - 1) / alignof(void*) * alignof(void*);

}  // namespace

raytracing_grid_class* raytracing_grid_class::make_grid_node(const bounding_box& box, const int32_t counts[3],
                                                             grid_node_arena* arena)
{
    // The product is taken in size_t, so counts whose product passes the int32 range are not
    // wrapped before allocation.
    const size_t n = size_t(counts[0]) * size_t(counts[1]) * size_t(counts[2]);
    const size_t bytes = node_bytes + n * sizeof(rendering_object_class*);
    void* block = arena ? arena->allocate(bytes) : ::operator new(bytes);
    auto* grid = new (block) raytracing_grid_class;
    grid->in_arena = arena ? 1 : 0;
    grid->box = box;
    grid->nx = counts[0];
    grid->ny = counts[1];
    grid->nz = counts[2];
    const vec3 size = grid->cell_size();
    grid->cell_extent[0] = size.x;
    grid->cell_extent[1] = size.y;
    grid->cell_extent[2] = size.z;
    for (int a = 0; a < 3; ++a)
        grid->cell_reciprocal[a] = 1.0f / grid->cell_extent[a];
    grid->cells = reinterpret_cast<rendering_object_class**>(static_cast<char*>(block) + node_bytes);
    for (size_t s = 0; s < n; ++s)
        grid->cells[s] = nullptr;
    return grid;
}

void raytracing_grid_class::release(raytracing_grid_class* grid)
{
    // A node in an arena is freed only with its arena.
    if (!grid || grid->in_arena)
        return;
    // Deleting the owned arena frees every node below at once, without visiting the cells.
    if (grid->arena) {
        delete grid->arena;
    } else {
        const int32_t n = grid->cell_count();
        for (int32_t s = 0; s < n; ++s)
            release_node(grid->cells[s]);
    }
    // A node not in an arena came from operator new in make_grid_node.
    grid->~raytracing_grid_class();
    ::operator delete(grid);
}

bounding_box raytracing_grid_class::cell_box(int32_t slot) const
{
    // Inverts grid_cell_at. With nx 2, ny 3, nz 4, slot 17 gives iz 1, iy 17 / 4 % 3 = 1 and ix 17
    // / 4 / 3 % 2 = 1, and (1 * 3 + 1) * 4 + 1 = 17.
    const int32_t ix = slot / nz / ny % nx;
    const int32_t iy = slot / nz % ny;
    const int32_t iz = slot % nz;
    const vec3 size = cell_size();
    bounding_box cell;
    cell.minimum = vec3(box.minimum.x + float(ix) * size.x, box.minimum.y + float(iy) * size.y,
                        box.minimum.z + float(iz) * size.z);
    cell.maximum = cell.minimum + size;
    cell.empty = 0;
    return cell;
}

void release_node(rendering_object_class* node)
{
    if (!node)
        return;
    // Element kinds fall through untouched, since their store owns them.
    if (node->kind() == rendering_kind_grid)
        raytracing_grid_class::release(static_cast<raytracing_grid_class*>(node));
    else if (node->kind() == rendering_kind_list)
        raytracing_list_class::release(static_cast<raytracing_list_class*>(node));
}
