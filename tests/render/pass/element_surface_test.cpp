#include <gtest/gtest.h>

#include "render/pass/ray_tracing_thread.h"
#include "scene/line_class.h"
#include "render/pass/pass_test_scene.h"

namespace {

// A square curved-surface patch across -z at the depth, one unit each way:
// the conversion makes it facets of a grid, which keep their surface's
// shape with the grid rather than in each facet.
part_class* add_patch(figure_class& figure, float z, texture_class* surface)
{
    auto* patch = new part_class(&figure);
    patch->part_type = 1;
    patch->surface = surface;
    figure.root_part->insert_child(patch, -1);
    for (float y : {-1.0f, 1.0f}) {
        auto* line = new line_class(&figure);
        line->control_points.append(control_point_class(vec3(-1, y, z)));
        line->control_points.append(control_point_class(vec3(1, y, z)));
        patch->insert_child(line, -1);
    }
    return patch;
}

}  // namespace

TEST(element_surface_test, a_grid_facet_whose_surface_casts_no_shadow_lets_shadow_rays_through)
{
    struct row {
        uint8_t switches;
        rgb visibility;
    };
    const row rows[] = {{0, rgb(0, 0, 0)}, {surface_dont_cast_shadow, rgb(1, 1, 1)}};
    for (const row& r : rows) {
        SCOPED_TRACE(int(r.switches));
        pass_test_scene scene;
        auto* surface = new texture_class();
        surface->switches = r.switches;
        add_patch(scene.figure, -6.0f, surface);
        scene.light_towards({0, 0, 1}).shadow = 1.0f;
        ray_tracing_thread thread(scene.set_up());
        light_query query;
        query.point = vec3(0, 0, -9);
        query.normal = vec3(0, 0, 1);
        query.geometric_normal = vec3(0, 0, 1);
        query.states = &scene.states;
        EXPECT_EQ(thread.light_visibility(query, 0), r.visibility);
    }
}
