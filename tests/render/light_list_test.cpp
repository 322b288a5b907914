/*
 * Checks build_light_list, which fills a renderer's lights from the figure's distant lights, light
 * shapes and closed lines with an area light intensity. The fixture switches every distant light
 * off and adds point lights and square area loops under chosen parts. build() makes a new renderer
 * on each call, so each test reads a freshly built list. The tests cover the intensity cutoff and
 * listing order, scaling by light joints, placement by parent transforms, the reference a record
 * keeps on its shape, the choice of shadow maps, radiosity, area light geometry, exclusion by
 * render flags, and the error thrown on an unknown shape.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "render/light_list.h"
#include "render/renderer_class.h"
#include "render/rendering_light_class.h"
#include "scene/figure_class.h"
#include "scene/insert_class.h"
#include "scene/joint_class.h"
#include "scene/light_class.h"
#include "scene/shape_edits.h"
#include "support/expect_zolve_error.h"
#include "support/part_tree.h"

namespace {

struct light_list_test : ::testing::Test, part_tree_builder {
    figure_class figure;

    // Every distant light starts at zero intensity, so a test lists only the distant lights it
    // turns on; owner points the part_tree_builder helpers at this figure.
    light_list_test()
    {
        owner = &figure;
        for (distant_light_record& light : figure.distant_lights)
            light.intensity = 0.0f;
    }
    part_class* root() { return figure.root_part.get(); }

    light_class* add_light(part_class* parent, float intensity)
    {
        auto* light = new light_class(&figure);
        light->intensity = intensity;
        light->position = vec3(0, 10, 0);
        parent->insert_child(light, -1);
        return light;
    }
    line_class* add_area_line(part_class* parent, float intensity)
    {
        // A 2 by 2 square loop at height 5 whose corners centre on (1, 5, 1); it must be closed to
        // become an area light.
        line_class* line = add_line(parent, {{0, 5, 0}, {2, 5, 0}, {2, 5, 2}, {0, 5, 2}});
        line->control_points.set_closed(true);
        line->area_light_intensity = intensity;
        line->area_light_specular = 0.7f;
        return line;
    }
    // A fresh list from a fresh renderer.
    list_template<rendering_light_class>& build()
    {
        // Replacing the renderer drops the previous one and its list, which releases the
        // references its records held on shapes; the reference count test depends on this.
        renderer.reset(new renderer_class(&figure));
        build_light_list(*renderer);
        return renderer->lights;
    }

    std::unique_ptr<renderer_class> renderer;
};

}  // namespace

TEST_F(light_list_test, distant_lights_above_the_threshold_are_listed_in_order)
{
    // 0.0002 is left out but 0.00021 is listed, so the cutoff lies between them; the records
    // follow array order, 4 then 6.
    figure.distant_lights[3].intensity = 0.0002f;
    figure.distant_lights[4].intensity = 0.00021f;
    figure.distant_lights[6].intensity = 0.5f;
    figure.distant_lights[6].ambient = 0.3f;
    figure.distant_lights[6].shadow_map_size_override = 1;
    figure.distant_lights[6].shadow_map_size = 64;
    list_template<rendering_light_class>& lights = build();
    ASSERT_EQ(lights.count, 2);
    EXPECT_EQ(lights[0].distant_source, &figure.distant_lights[4]);
    EXPECT_EQ(lights[1].distant_source, &figure.distant_lights[6]);
    EXPECT_TRUE(lights[1].distant);
    EXPECT_FALSE(lights[1].square);
    EXPECT_FLOAT_EQ(lights[1].ambient, 0.3f);
    // The eye intensity is the intensity less its ambient share: 0.5 × (1 − 0.3) = 0.35.
    EXPECT_FLOAT_EQ(lights[1].eye_intensity, 0.7f * 0.5f);
    EXPECT_EQ(lights[1].shadow_map_size, 64u);
    EXPECT_EQ(lights[0].shadow_map_size, 512u);  // the setting's
}

TEST_F(light_list_test, light_joints_scale_the_intensity)
{
    struct row {
        float outer, inner;
        int32_t listed;
    };
    // The light's intensity is multiplied by each light joint above it: 2 × 0.5 gives back 1.0, a
    // zero joint removes the light, and 1 × 0.0002 leaves it at the cutoff, where it is not
    // listed.
    const row rows[] = {{2.0f, 0.5f, 1}, {0.0f, 1.0f, 0}, {1.0f, 0.0002f, 0}};
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.outer << " x " << r.inner);
        part_class* outer = add_part(root());
        outer->joint.set_type(false, joint_light);
        outer->joint.set_scalar(r.outer);
        part_class* inner = add_part(outer);
        inner->joint.set_type(false, joint_light);
        inner->joint.set_scalar(r.inner);
        add_light(inner, 1.0f);
        list_template<rendering_light_class>& lights = build();
        ASSERT_EQ(lights.count, r.listed);
        if (r.listed) {
            EXPECT_FLOAT_EQ(lights[0].intensity, 1.0f);
        }
        // Unlinking the outer part removes this row's branch, so the next row starts from the bare
        // root.
        outer->unlink();
    }
}

TEST_F(light_list_test, a_light_shape_is_placed_by_its_part_and_keeps_its_shape_alive)
{
    part_class* part = add_part(root());
    // The part's translation of 5 in x moves the light's (0, 10, 0) to (5, 10, 0); the direction
    // (0, −2, 0) is listed normalised as (0, −1, 0).
    part->transformation = mat4(vec3(5, 0, 0));
    light_class* shape = add_light(part, 3.0f);
    shape->spotlight = 1;
    shape->direction = vec3(0, -2, 0);
    shape->angle = 20.0f;
    // With 0.5, the colour (1, 0.5, 0) is listed as (0.5, 0.25, 0).
    set_shape_base_color(shape, rgb(1, 0.5f, 0), 0.5f);
    shape->shadows.map_bias_enabled = 1;
    shape->shadows.map_bias = 0.5f;
    figure.current_rendering_settings().method = 2;
    list_template<rendering_light_class>& lights = build();
    ASSERT_EQ(lights.count, 1);
    const rendering_light_class& light = lights[0];
    EXPECT_FALSE(light.distant);
    EXPECT_TRUE(light.spot);
    EXPECT_EQ(light.position, vec3(5, 10, 0));
    EXPECT_EQ(light.axis, vec3(0, -1, 0));
    EXPECT_EQ(light.color, rgb(0.5f, 0.25f, 0));
    EXPECT_FLOAT_EQ(light.angle, 20.0f);
    EXPECT_FLOAT_EQ(light.ambient, 0.0f);
    EXPECT_FLOAT_EQ(light.shadow_map_bias, 0.5f);
    EXPECT_EQ(light.light_shape.get(), shape);
    // The record holds its own reference, so the shape outlives the unlinking of its part;
    // rebuilding releases the old record's reference and leaves only keep.
    shared_pointer_template<light_class> keep(shape);
    part->unlink();
    EXPECT_EQ(shape->reference_count, 2);  // ours and the record's
    build();
    EXPECT_EQ(shape->reference_count, 1);
}

TEST_F(light_list_test, the_method_alone_decides_shadow_maps)
{
    figure.distant_lights[0].intensity = 1.0f;
    figure.distant_lights[0].shadow_type = 2;
    light_class* shape = add_light(root(), 1.0f);
    shape->shadows.shadow_type = 2;
    // Shadow type 2 on both kinds of light gives a shadow map only under method 2; under methods 0
    // and 1 the same lights use ray shadows.
    for (int32_t method : {0, 1, 2}) {
        SCOPED_TRACE(method);
        figure.current_rendering_settings().method = method;
        list_template<rendering_light_class>& lights = build();
        ASSERT_EQ(lights.count, 2);
        for (const rendering_light_class& light : lights)
            EXPECT_EQ(light.shadow_map, method == 2);
        EXPECT_EQ(renderer->any_shadow_map, method == 2);
        EXPECT_EQ(renderer->any_ray_shadow, method != 2);
    }
}

TEST_F(light_list_test, radiosity_drops_the_ambient_share_and_the_cutoff_at_the_eye)
{
    figure.distant_lights[0].intensity = 1.0f;
    figure.distant_lights[0].ambient = 0.2f;
    add_light(root(), 1.0f)->square = 1;  // 10 from the eye: beyond 6 x its intensity
    figure.current_rendering_settings().radiosity = true;
    list_template<rendering_light_class>& lights = build();
    ASSERT_EQ(lights.count, 2);
    EXPECT_FLOAT_EQ(lights[0].ambient, 0.0f);
    // With radiosity the light 10 from the eye keeps 1 / 10² = 0.01 at the eye instead of being
    // cut to zero.
    EXPECT_FLOAT_EQ(lights[1].eye_intensity, 0.01f);
    figure.current_rendering_settings().radiosity = false;
    EXPECT_FLOAT_EQ(build()[1].eye_intensity, 0.0f);
}

TEST_F(light_list_test, closed_lines_with_an_area_light_intensity_become_area_lights)
{
    add_area_line(root(), 0.0f);
    // One line has no intensity and one is open; only the closed, lit line is listed.
    add_area_line(root(), 2.0f)->control_points.set_closed(false);
    line_class* lit = add_area_line(root(), 2.0f);
    list_template<rendering_light_class>& lights = build();
    ASSERT_EQ(lights.count, 1);
    const rendering_light_class& light = lights[0];
    EXPECT_TRUE(light.is_area_light());
    EXPECT_TRUE(light.spot);
    EXPECT_EQ(light.angle, 0.0f);
    EXPECT_EQ(light.line_shape.get(), lit);
    // The position is the centre of the square's corners: ((0 + 2) / 2, 5, (0 + 2) / 2).
    EXPECT_EQ(light.position, vec3(1, 5, 1));
    EXPECT_FLOAT_EQ(light.intensity, 2.0f);
    EXPECT_FLOAT_EQ(light.specular, 0.7f);
    EXPECT_TRUE(light.sampler.fills_box);
    // The loop's plane normal points down (x then z); the light faces against it.
    EXPECT_NEAR(light.axis.y, 1.0f, 1e-6f);
    // Flipping the line turns its light to face down.
    lit->flipped = 1;
    EXPECT_NEAR(build()[0].axis.y, -1.0f, 1e-6f);
}

TEST_F(light_list_test, shapes_left_out_of_the_rendering_add_nothing)
{
    // Render flag 1 leaves the light out of the list.
    add_light(root(), 1.0f)->render_flags = 1;
    EXPECT_EQ(build().count, 0);
}

TEST_F(light_list_test, a_shape_of_no_known_kind_stops_the_walk)
{
    // The walk has no case for an insert, so build_light_list throws instead of skipping it; a
    // local renderer is used because no list is returned.
    root()->insert_child(new insert_class(&figure), -1);
    renderer_class renderer(&figure);
    try {
        build_light_list(renderer);
        FAIL() << "no error";
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, 414);
        EXPECT_EQ(std::string(error.location).rfind("source/DRAWC ", 0), 0u);
    }
}
