/*
 * Runs run_setup_ti over small part trees and checks what it leaves behind: each surface's
 * active_terms, including the default surface that shapes without their own use, the figure's
 * any_back_light flag, and the texture_space_matrix of a part whose child has a surface. The last
 * test checks flat_preview_color, the single colour that shows a shape lit by the figure's first
 * distant light.
 */
#include <gtest/gtest.h>

#include "render/shading/flat_preview_color.h"
#include "render/shading/hit_surface.h"
#include "render/shading/setup_ti_class.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/shape_edits.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "scene/world_matrices.h"
#include "support/math_test_support.h"
#include "support/part_tree.h"

namespace {

// part_tree_builder supplies add_part, add_sphere and default_surface; owner must point at the
// figure before any of them is used.
struct setup_ti_test : ::testing::Test, part_tree_builder {
    setup_ti_test()
    {
        surface_start_up();
        owner = &figure;
    }
    part_class* root() { return figure.root_part.get(); }

    figure_class figure;
};

TEST_F(setup_ti_test, surfaces_learn_their_terms_and_parts_the_frame_of_their_surfaced_child)
{
    part_class* moved = add_part(root());
    moved->transformation = mat4(vec3(10.0f, 0.0f, 0.0f));
    sphere_class* ball = add_sphere(moved);
    ball->new_surface();
    ball->surface->back_light = 1.0f;
    ball->surface->glow = 0.5f;
    sphere_class* plain = add_sphere(moved);  // no surface of its own: no frame
    (void)plain;
    // Cleared by hand so the test can see run_setup_ti set it.
    figure.any_back_light = 0;

    run_setup_ti(&figure);
    // The highlight term appears although the test sets no highlight, from the surface's default.
    EXPECT_EQ(ball->surface->active_terms, term_back_light | term_glow | term_highlight);
    EXPECT_EQ(figure.any_back_light, 1);
    // The part's matrix is the inverse of its surfaced child's world matrix, so world points land
    // in that shape's own frame.
    expect_near(moved->texture_space_matrix, shape_world_matrix(ball).inverse());
    // The point (10, 0, 0) of the world is the shape's origin in texture space.
    expect_near(transform_point(vec3(10, 0, 0), moved->texture_space_matrix), vec3());

    // Without back light anywhere the flag is cleared again.
    ball->surface->back_light = 0.0f;
    run_setup_ti(&figure);
    EXPECT_EQ(figure.any_back_light, 0);
    EXPECT_EQ(ball->surface->active_terms, term_glow | term_highlight);
}

TEST_F(setup_ti_test, the_default_surface_shading_unowned_shapes_gets_its_terms_too)
{
    add_sphere(root());
    default_surface()->active_terms = 0;
    run_setup_ti(&figure);
    EXPECT_EQ(default_surface()->active_terms, term_highlight);
}

TEST_F(setup_ti_test, the_quick_colour_is_the_first_strong_term_lit_by_the_first_distant_light)
{
    sphere_class* ball = add_sphere(root());
    ball->new_surface();
    set_shape_base_color(ball, rgb(1.0f, 0.5f, 0.0f), 1.0f);
    distant_light_record& light = figure.distant_lights[0];
    light.direction = vec3(0, 0, 1);
    light.ambient = 0.2f;

    // Facing the light, the base colour comes back whole.
    expect_near(flat_preview_color(ball, vec3(0, 0, 1)), rgb(1.0f, 0.5f, 0.0f));
    // Facing away: the ambient part.
    expect_near(flat_preview_color(ball, vec3(0, 0, -1)), rgb(0.2f, 0.1f, 0.0f));
    ball->surface->switches |= surface_no_shading;
    // surface_no_shading drops the lighting, so even facing away the full base colour is returned.
    expect_near(flat_preview_color(ball, vec3(0, 0, -1)), rgb(1.0f, 0.5f, 0.0f));

    ball->surface->glow = 0.6f;
    ball->surface->glow_color = rgb(0, 1, 0);
    ball->surface->transparency = 0.6f;
    ball->surface->transparency_color = rgb(0, 0, 1);
    // With glow and transparency both at 0.6, the transparency colour wins over both the glow and
    // the base colour.
    expect_near(flat_preview_color(ball, vec3(0, 0, -1)), rgb(0, 0, 1));
}

}  // namespace
