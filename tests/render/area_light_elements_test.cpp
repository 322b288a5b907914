#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>

#include "compat/manual_clock.h"
#include "render/area_light_emission.h"
#include "render/build_raytracing_elements.h"
#include "render/raytrace/raytracing_element_store.h"
#include "render/renderer_class.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/shape_edits.h"
#include "support/line_through.h"
#include "support/sweep_test_support.h"

namespace {

struct area_light_elements_test : ::testing::Test {
    area_light_elements_test() { install_manual_clock(1000); }
    ~area_light_elements_test() override { uninstall_manual_clock(); }
};

// A figure of its own for one row of a table.
struct light_scene {
    light_scene() { figure.rendering_active.set(); }

    // A shown area light over the square of the given side, with a fifth point
    // so the line is no plain quadrilateral.
    line_class* add_light(float side)
    {
        line_class* line = line_through(
            {vec3(0, 0, 0), vec3(side, 0, 0), vec3(side, side, 0), vec3(side / 2, side, 0), vec3(0, side, 0)}, true,
            &figure);
        line->area_light_intensity = 1.0f;
        line->area_light_visible = 1;
        set_shape_base_color(line, rgb(1, 1, 1), 1.0f);
        figure.root_part->insert_child(line, -1);
        return line;
    }
    const raytracing_element_list& build()
    {
        renderer.emplace(&figure);
        build_raytracing_elements(*renderer);
        return renderer->context.elements->elements();
    }

    figure_class figure;
    std::optional<renderer_class> renderer;
};

}  // namespace

// The emitted colour scales with the light's own outline: an extruded light
// must not take the area of the light converted before it.
TEST_F(area_light_elements_test, the_caps_of_an_extruded_area_light_emit_for_its_own_outline)
{
    for (const bool after_another : {true, false}) {
        SCOPED_TRACE(after_another ? "after a larger light" : "alone");
        light_scene scene;
        if (after_another)
            scene.add_light(10.0f);
        line_class* swept = scene.add_light(1.0f);
        extrude(swept, vec3(0, 0, 2));
        const rgb expected = area_light_emitted_color(swept, 1.0f);
        int32_t emitters = 0;
        for (const raytracing_element_class* e : scene.build()) {
            if (e->shape() != swept || !e->emitter)
                continue;
            ++emitters;
            EXPECT_NEAR(e->emitter_color.x, expected.x, expected.x * 1e-4f);
        }
        EXPECT_GE(emitters, 2);  // both caps
    }
}

// A hidden area light shows nothing, whatever its sweep.
TEST_F(area_light_elements_test, a_hidden_area_light_makes_nothing_even_when_extruded)
{
    for (const bool visible : {true, false}) {
        SCOPED_TRACE(visible ? "visible" : "hidden");
        light_scene scene;
        line_class* swept = scene.add_light(1.0f);
        swept->area_light_visible = visible ? 1 : 0;
        extrude(swept, vec3(0, 0, 2));
        if (visible) {
            EXPECT_GT(scene.build().count, 2);
        }
        else
            EXPECT_EQ(scene.build().count, 0);
    }
}
