#pragma once
// A uniform grid of the acceleration structure: its box, its cell counts and
// one slot per cell, each null (no element), a raytracing_list_class or a
// finer raytracing_grid_class. A grid owns the nodes of its cells; the slots
// live in one block with the node.

#include <cstdint>

#include "foundation/bounding_box.h"
#include "render/raytrace/rendering_object_class.h"

class grid_node_arena;

class raytracing_grid_class : public rendering_object_class {
public:
    // A grid of counts[0] x counts[1] x counts[2] empty cells over the box,
    // in the arena when one is given; throws bad_alloc when there is no
    // memory.
    static raytracing_grid_class* make_grid_node(const bounding_box& box, const int32_t counts[3],
                                                 grid_node_arena* arena = nullptr);
    // Releases the grid and every node below it; a grid in an arena goes
    // with its arena, and a grid holding the arena of the nodes below it
    // frees that arena instead of visiting them.
    static void release(raytracing_grid_class* grid);

    int32_t cell_count() const { return nx * ny * nz; }
    // The slot of cell (ix, iy, iz): x outermost, then y, then z.
    int32_t grid_cell_at(int32_t ix, int32_t iy, int32_t iz) const { return (ix * ny + iy) * nz + iz; }
    vec3 cell_size() const
    {
        return {(box.maximum.x - box.minimum.x) / float(nx), (box.maximum.y - box.minimum.y) / float(ny),
                (box.maximum.z - box.minimum.z) / float(nz)};
    }
    // The box of the cell in the slot (empty flag clear).
    bounding_box cell_box(int32_t slot) const;

    bounding_box box;
    int32_t nx = 1, ny = 1, nz = 1;
    // cell_size() worked out once (x, y, z, 0): every walk and descent
    // into the grid starts from it.
    alignas(16) float cell_extent[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // 1 / cell_extent (x, y, z, 0): a descent finds its cell by
    // multiplication; an axis without extent gets +infinity.
    alignas(16) float cell_reciprocal[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    uint8_t finished = 0;  // a search found no crowded cell below this grid
    uint8_t in_arena = 0;  // the node lives in an arena
    rendering_object_class** cells = nullptr;  // just after the node
    // Where every node below this one lives, owned here; null: each node
    // on its own.
    grid_node_arena* arena = nullptr;

private:
    raytracing_grid_class() : rendering_object_class(rendering_kind_grid) {}
};

// Releases a grid or list node and everything below it; null does nothing.
void release_node(rendering_object_class* node);
