/*
 * Tests for surfaces, which are the textures attached to shapes. They cover the shared default
 * surface that stands in for shapes without one, finding the figure that owns a surface, and the
 * matrices that place a surface's layers. They also cover handing pictures in and out of a layer
 * through reference-counted image interfaces, and the colour the renderer reads at a surface
 * point. Every test builds its shapes under the fixture's own figure, so owner lookups and unit
 * settings come from that figure.
 */
#include "scene/texture_class.h"

#include <gtest/gtest.h>

#include "interfaces/image_interface.h"
#include "platform/offscreen_class.h"
#include "scene/figure_class.h"
#include "scene/image_interface_query.h"
#include "scene/mapping_class.h"
#include "scene/master_surface_class.h"
#include "scene/surface_color.h"
#include "scene/tree_links.h"
#include "support/expect_zolve_error.h"
#include "support/math_test_support.h"
#include "support/part_tree.h"

namespace {

// Fixture that points the tree builder's owner at its own figure, so every part and sphere it adds
// belongs to that figure.
struct surface_test : ::testing::Test, part_tree_builder {
    figure_class figure;
    surface_test() { owner = &figure; }
    part_class* root() { return figure.root_part.get(); }
};

}  // namespace

TEST_F(surface_test, start_up_makes_one_default_surface_for_shapes_without_one)
{
    // A second start-up must reuse the first default surface rather than make another, so the
    // pointer is compared after calling it twice.
    surface_start_up();
    texture_class* fallback = default_surface();
    ASSERT_NE(fallback, nullptr);
    surface_start_up();
    EXPECT_EQ(default_surface(), fallback);
    // The fallback applies only while neither the sphere nor its part carries a surface; a surface
    // on the enclosing part wins over it.
    part_class* part = add_part(root());
    sphere_class* ball = add_sphere(part);
    EXPECT_EQ(effective_surface(ball), fallback);
    part->surface.assign(new texture_class());
    EXPECT_EQ(effective_surface(ball), part->surface.get());
}

TEST_F(surface_test, the_owning_figure_is_found_through_the_open_figures)
{
    sphere_class* ball = add_sphere(add_part(root()));
    ball->surface.assign(new texture_class());
    EXPECT_EQ(ball->surface->owning_figure(), &figure);
    shared_pointer_template<texture_class> unused(new texture_class());
    // A surface that no shape in an open figure holds has no owner, so the lookup raises error 414
    // at the location "texture 15" instead of returning null.
    expect_zolve_error(414, "texture 15", [&] { unused->owning_figure(); });
}

TEST_F(surface_test, layers_follow_the_shape_only_with_texture_transformation)
{
    part_class* part = add_part(root());
    part->transformation = mat4(vec3(10, 0, 0));
    sphere_class* ball = add_sphere(part);
    ball->surface.assign(new texture_class());
    mapping_class& layer = ball->surface->layers[0];
    layer.set_matrix(mat4(vec3(0, 0, 5)));
    // The part's translation of 10 in x carries the texture frame, and the layer's own move of 5
    // in z comes out as -5 in world space.
    EXPECT_EQ(transform_point(vec3(), texture_frame_matrix(ball)), vec3(10, 0, 0));
    EXPECT_EQ(transform_point(vec3(), layer.layer_to_world_matrix(ball)), vec3(10, 0, -5));
    expect_near(mapping_class::view_frame_matrix(ball), texture_frame_matrix(ball) * figure.view_matrix());
    // Clearing this switch bit turns the texture frame into the identity, so the layer drops the
    // part's move and keeps only its own -5 in z.
    ball->surface->switches &= ~0x80;
    expect_near(texture_frame_matrix(ball), mat4());
    EXPECT_EQ(transform_point(vec3(), layer.layer_to_world_matrix(ball)), vec3(0, 0, -5));
}

TEST_F(surface_test, a_new_master_surface_measures_its_layers_in_the_figure_unit)
{
    figure.settings.units[0].unit = 2;  // metres: 0.001 units a millimetre
    shared_pointer_template<shape_class> master(new_master_surface(&figure, nullptr, "Steel"));
    ASSERT_TRUE(master->surface);
    // The created surface's first layer is expected at 4000, a thousand times the 4 expected of a
    // surface handed in, which matches the 0.001 units per millimetre set above.
    EXPECT_FLOAT_EQ(master->surface->layers[0].mapping_scale, 4000.0f);
    shared_pointer_template<texture_class> given(new texture_class());
    shared_pointer_template<shape_class> shared(new_master_surface(&figure, given.get(), nullptr));
    EXPECT_EQ(given->layers[0].mapping_scale, 4.0f);
}

TEST_F(surface_test, layers_take_and_hand_out_pictures_through_image_interfaces)
{
    mapping_class layer;
    layer.set_pattern_kind(pattern_kind_image);
    EXPECT_EQ(layer.get_image(), nullptr);
    shared_pointer_template<offscreen_class> picture(new offscreen_class(30, 20));
    image_interface* given = new image_interface(picture.get());
    // The caller's AddRef and Release bracket set_image, so the picture only stays alive if the
    // layer takes its own hold on it.
    given->AddRef();
    layer.set_image(given);
    given->Release();
    EXPECT_EQ(layer.mapping_image.get(), picture.get());
    // Setting a picture also sets the layer's area to the whole picture, 30 by 20, and makes the
    // picture build a thumbnail.
    EXPECT_EQ(layer.area, (rectangle{0, 0, 30, 20}));
    ASSERT_NE(picture->thumbnail(), nullptr);
    image_interface* handed = layer.get_image();
    ASSERT_NE(handed, nullptr);
    EXPECT_EQ(handed->image(), picture.get());
    // get_image hands out an interface the caller must Release.
    handed->Release();
    layer.set_image(nullptr);
    EXPECT_FALSE(layer.mapping_image);
    // After the layer lets go, only the test's pointer holds the picture, so its count is back at
    // 1.
    EXPECT_EQ(picture->reference_count, 1);
}

TEST_F(surface_test, surface_colour_comes_from_the_renderer_evaluation)
{
    sphere_class* ball = add_sphere(root());
    ball->base_color = rgb(0.5f, 0.25f, 1.0f);
    ball->surface.assign(new texture_class());
    // With no surface parameters the colour is the shape's base colour.
    EXPECT_EQ(surface_color_at_point(&figure, ball, nullptr, nullptr, 0, vec3()), ball->base_color);
    // A diffuse image layer over the whole surface shows its picture.
    auto* picture = new offscreen_class(2, 2);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 2; ++x)
            picture->set_color(x, y, rgb(1, 0, 0));
    mapping_class& layer = ball->surface->layers[0];
    layer.set_kind(pattern_kind_image);
    layer.assign_picture(picture);
    const float parameters[2] = {0.5f, 0.5f};
    // Two parameters (0.5, 0.5) pick a point inside the all-red 2 by 2 picture, so the image
    // layer's red replaces the base colour.
    EXPECT_EQ(surface_color_at_point(&figure, ball, parameters, nullptr, 2, vec3()), rgb(1, 0, 0));
}
