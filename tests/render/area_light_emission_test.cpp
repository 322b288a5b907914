/*
 * Checks when a line counts as a shown area light and what colour it emits. A line needs both a
 * non-zero intensity and its visible flag, and a part never counts. The emitted colour is checked
 * against worked numbers, and it doubles when the figure's radiosity diffuse goes from the 0.9 in
 * the formula to 0.45.
 */
#include <gtest/gtest.h>

#include "render/area_light_emission.h"
#include "scene/figure_class.h"
#include "scene/joint_class.h"
#include "scene/shape_edits.h"
#include "support/part_tree.h"

// Each step adds one condition, so the result turns true only once the intensity and the visible
// flag are both set.
TEST(area_light_emission, only_a_shown_area_light_emits)
{
    figure_class figure;
    part_tree_builder tree{&figure};
    line_class* line = tree.add_line(figure.root_part.get(), {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    EXPECT_FALSE(is_visible_area_light(line));
    line->area_light_intensity = 10.0f;
    EXPECT_FALSE(is_visible_area_light(line));
    line->area_light_visible = 1;
    EXPECT_TRUE(is_visible_area_light(line));
    EXPECT_FALSE(is_visible_area_light(figure.root_part.get()));
}

TEST(area_light_emission, the_colour_grows_with_the_intensity_squared_over_the_area)
{
    figure_class figure;
    part_tree_builder tree{&figure};
    part_class* joint = tree.add_part(figure.root_part.get());
    joint->joint.set_type(false, joint_light);
    joint->joint.set_scalar(2.0f);
    line_class* line = tree.add_line(joint, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    line->area_light_intensity = 10.0f;
    set_shape_base_color(line, rgb(1, 0.5f, 0), 2.0f);
    // 2 x 100 / pi x 1e-5 / (4 x 1e-6) / 0.9 x 2^2
    const rgb c = area_light_emitted_color(line, 4.0f);
    // The base colour is (1, 0.5, 0), so the green channel is exactly half the red one and blue
    // stays 0.
    EXPECT_NEAR(c.x, 707.3553f, 0.01f);
    EXPECT_NEAR(c.y, 353.6777f, 0.01f);
    EXPECT_EQ(c.z, 0.0f);
    figure.radiosity.diffuse = 0.45f;
    EXPECT_NEAR(area_light_emitted_color(line, 4.0f).x, 2.0f * 707.3553f, 0.02f);
}
