/*
 * Builds an area light from a closed square outline at y = 5 and a closed square hole inside it,
 * then checks what build_light_list makes of them. The result must be a single light whose sampler
 * centroid is the middle of the square. Its inside test, run in the light's plane, must hold for
 * points on the ring and fail in the hole and outside.
 */
#include <gtest/gtest.h>

#include "foundation/geometry.h"
#include "render/light_list.h"
#include "render/renderer_class.h"
#include "render/rendering_light_class.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "support/part_tree.h"

// A 4 x 4 area light at y = 5 with a 2 x 2 hole in its middle: the light's one
// polygon holds both outlines, and the inside test must still see the ring.
TEST(holed_area_light, the_inside_test_sees_the_ring_and_the_centroid_is_its_middle)
{
    figure_class figure;
    // Distant lights are darkened, so the area light is the only light listed.
    for (distant_light_record& light : figure.distant_lights)
        light.intensity = 0.0f;
    part_tree_builder build{&figure};
    line_class* outer = build.add_line(figure.root_part.get(), {{0, 5, 0}, {4, 5, 0}, {4, 5, 4}, {0, 5, 4}});
    outer->control_points.set_closed(true);
    outer->area_light_intensity = 1.0f;
    // The hole is traced the other way round from the outline.
    line_class* hole = build.add_line(figure.root_part.get(), {{1, 5, 1}, {1, 5, 3}, {3, 5, 3}, {3, 5, 1}});
    hole->control_points.set_closed(true);
    hole->hole = 1;

    renderer_class renderer(&figure);
    build_light_list(renderer);
    // The hole joins the outline's light rather than adding a second one.
    ASSERT_EQ(renderer.lights.count, 1);
    const area_light_sampler& sampler = renderer.lights[0].sampler;
    // The ring is symmetric about (2, 5, 2), so cutting the hole leaves the centroid in the
    // middle.
    EXPECT_NEAR(vec3_length(sampler.centroid - vec3(2, 5, 2)), 0.0f, 1e-5f);
    struct row {
        float x, z;
        bool inside;
    };
    // The first six points lie on the ring between the squares, (2, 2) and (1.5, 2.5) lie in the
    // hole, and x = 5 and x = -1 lie outside.
    const row rows[] = {{0.2f, 2.0f, true},  {0.2f, 0.5f, true}, {2.0f, 0.5f, true}, {3.5f, 2.0f, true},
                        {2.0f, 3.5f, true},  {0.5f, 3.5f, true}, {2.0f, 2.0f, false}, {1.5f, 2.5f, false},
                        {5.0f, 2.0f, false}, {-1.0f, 2.0f, false}};
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "(" << r.x << ", " << r.z << ")");
        // Each point is mapped into the sampler's plane first; only the x and y of the result feed
        // the 2D test.
        const vec3 q = transform_point(vec3(r.x, 5.0f, r.z), sampler.to_plane);
        EXPECT_EQ(point_in_polygon_2d(vec2(q.x, q.y), sampler.plane_points.count, sampler.plane_points.data()),
                  r.inside);
    }
}
