// The scan-line benchmark's scenes keep the colours they give their shapes.

#include <gtest/gtest.h>

#include "bench/bench_scenes.h"
#include "scene/child_range.h"
#include "scene/shape_kind.h"

TEST(bench_scene_colours, s1_spheres_stay_orange_over_a_grey_floor)
{
    figure_class figure;
    build_bench_scene(figure, bench_scene::s1_spheres);
    int32_t orange_spheres = 0, grey_floors = 0;
    for (shape_class* shape : children(figure.root_part.get())) {
        if (shape->kind() == shape_kind_sphere)
            orange_spheres += shape->base_color == rgb(0.8f, 0.5f, 0.3f);
        else if (shape->kind() == shape_kind_line)
            grey_floors += shape->base_color == rgb(0.7f, 0.7f, 0.7f);
    }
    EXPECT_EQ(orange_spheres, 1000);
    EXPECT_EQ(grey_floors, 1);
}
