#pragma once
// Small builders for the acceleration-grid tests: boxes, elements with their
// boxes, a renderer over a figure that renders, and a look at a built tree.

#include <string>

#include "compat/manual_clock.h"
#include "element_test_support.h"
#include "render/raytrace/raytracing_grid_class.h"
#include "render/raytrace/raytracing_list_class.h"
#include "render/renderer_class.h"
#include "scene/figure_class.h"

// A sphere whose box is the cube about the centre.
inline sphere_element_class sphere_with_box(const vec3& centre, float radius)
{
    sphere_element_class s = make_sphere(centre, radius);
    const vec3 r(radius, radius, radius);
    s.box = box_of(centre - r, centre + r);
    return s;
}

// A renderer of a figure that is rendering, on a clock that tests move.
struct grid_renderer_fixture : ::testing::Test {
    grid_renderer_fixture()
    {
        install_manual_clock(1000);
        figure.rendering_active.set();
    }
    ~grid_renderer_fixture() override { uninstall_manual_clock(); }

    figure_class figure;
    renderer_class renderer{&figure};
};

inline const rendering_object_class* cell_node(const raytracing_grid_class& grid, int32_t ix, int32_t iy, int32_t iz)
{
    return grid.cells[grid.grid_cell_at(ix, iy, iz)];
}

inline int32_t list_count(const rendering_object_class* node)
{
    return node && node->kind() == rendering_kind_list ? static_cast<const raytracing_list_class*>(node)->count : 0;
}

// The tree as text: a grid is "nx x ny x nz[cells]", a list its count, null "-".
inline std::string describe_tree(const rendering_object_class* node)
{
    if (!node)
        return "-";
    if (node->kind() == rendering_kind_list)
        return std::to_string(static_cast<const raytracing_list_class*>(node)->count);
    const auto* grid = static_cast<const raytracing_grid_class*>(node);
    std::string text = std::to_string(grid->nx) + "x" + std::to_string(grid->ny) + "x" + std::to_string(grid->nz) + "[";
    for (int32_t s = 0; s < grid->cell_count(); ++s)
        text += (s ? " " : "") + describe_tree(grid->cells[s]);
    return text + "]";
}
