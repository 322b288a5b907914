// The benchmark scenes keep the colours they give their shapes: shapes that
// share a surface share its base colour, so the floor has a surface of its
// own and its colour never reaches the spheres.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "bench/support/bench_rendering.h"
#include "bench/support/bench_scenes.h"
#include "render/light_list.h"
#include "render/renderer_class.h"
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

// The point light reaches the renderer white (a light without a colour of its
// own would take the root part's value of 0), and POV-Ray's unfading light
// is as bright as ours at the scene's centre.
TEST(bench_scene_colours, the_point_light_is_white_and_as_bright_in_both_scenes_at_the_centre)
{
    for (int32_t number : {1, 2, 3}) {
        SCOPED_TRACE(number);
        const bench_scene scene = make_bench_scene(number, 8);
        bench_render_options options;
        options.width = 16;
        options.height = 12;
        bench_rendering rendering(scene, options);
        renderer_class& renderer = rendering.prepare();
        build_light_list(renderer);
        const rendering_light_class* point = nullptr;
        for (const rendering_light_class& light : renderer.lights)
            if (!light.distant)
                point = &light;
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->color, rgb(1.0f, 1.0f, 1.0f));

        vec3 direction;
        const float ours = point->intensity_at(vec3(0.0f, 0.0f, 0.0f), direction, true, false, 0);
        ASSERT_GT(ours, 0.0f);
        const std::string pov = bench_scene_pov(scene, options, renderer);
        const size_t light = pov.find("light_source {\n  <1500, 3000, 2500> color rgb ");
        ASSERT_NE(light, std::string::npos);
        const float theirs = std::strtof(pov.c_str() + pov.find("rgb ", light) + 4, nullptr);
        EXPECT_NEAR(theirs, ours, 1e-6f);
    }
}
