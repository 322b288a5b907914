// The benchmark scenes keep the colours they give their shapes: shapes that
// share a surface share its base colour, so the floor has a surface of its
// own and its colour never reaches the spheres.

#include <gtest/gtest.h>

#include "bench/support/bench_scenes.h"
#include "scene/child_range.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/shape_kind.h"
#include "scene/texture_class.h"

TEST(bench_scene_colours, s1_spheres_keep_their_colour_over_a_floor_of_another)
{
    surface_start_up();
    figure_class figure;
    const bench_scene scene = make_bench_scene(1);
    fill_bench_figure(figure, scene, false);
    const rgb sphere_colour = scene.surfaces[size_t(scene.spheres[0].surface)].color;
    const rgb floor_colour = scene.surfaces[size_t(scene.meshes[0].surface)].color;
    ASSERT_NE(sphere_colour, floor_colour);
    int32_t coloured_spheres = 0, coloured_floors = 0;
    for (shape_class* shape : children(figure.root_part.get())) {
        if (shape->kind() == shape_kind_sphere)
            coloured_spheres += shape->base_color == sphere_colour;
        else if (shape->kind() == shape_kind_polygon_mesh)
            coloured_floors += shape->base_color == floor_colour;
    }
    EXPECT_EQ(coloured_spheres, 1000);
    EXPECT_EQ(coloured_floors, 1);
}
