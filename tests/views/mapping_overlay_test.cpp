// The size outline of a mapping layer, drawn over the scene in every pane
// while the figure holds it as its overlay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "foundation/matrix_builders.h"
#include "platform/gl_scopes.h"
#include "platform/offscreen_class.h"
#include "scene/mapping_class.h"
#include "scene/mapping_layer_list.h"
#include "scene/pane_transforms.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "toolwindows/mapping_layers.h"
#include "views/modelling_window_fixture.h"

namespace {

// Masks off the top byte so that pixel comparisons use RGB only.
constexpr uint32_t rgb_mask = 0x00FFFFFFu;

class mapping_overlay_test : public modelling_window_test {
protected:
    // A selected sphere of radius 100 whose first layer is a check pattern of size 2.
    mapping_class& selected_check_layer()
    {
        auto* sphere = add(new sphere_class(figure_));
        sphere->transformation = scaling_matrix({100, 100, 100});
        sphere->surface.assign(new texture_class);
        select(sphere);
        mapping_class& layer = *sphere->surface->layers.at(0);
        layer.pattern_kind = pattern_kind_check;
        layer.mapping_size = 1.0f;
        layer.mapping_scale = 2.0f;
        return layer;
    }
    // Reports drawn when any pixel in the 3 × 3 block around the projected point differs from the
    // pixel 30 right and 30 down of it.
    bool drawn_near(const vec3& p)
    {
        float out[2];
        world_to_top_pixel(*figure_, p, false, out);
        const int32_t x = static_cast<int32_t>(std::lround(out[0]));
        const int32_t y = static_cast<int32_t>(std::lround(out[1]));
        const pixel_buffer pixels = window_pixels(window_->host_window());
        bool drawn = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                drawn |= (pixels.at(x + dx, y + dy) & rgb_mask) != (pixels.at(x + 30, y + 30) & rgb_mask);
        return drawn;
    }
};

TEST_F(mapping_overlay_test, a_pattern_layer_shows_a_cube_of_its_size_round_the_cursor)
{
    mapping_class& layer = selected_check_layer();
    {
        // The overlay is held only while the scope lives. After the scope ends the pointer is null
        // and the outline is gone from the next paint.
        mapping_overlay_scope held(figure_, &layer);
        ASSERT_NE(figure_->overlay_drawable.get(), nullptr);
        window_->redraw();
        run_until_idle();
        save("mapping_size_cube");
        // Opposite corners of the cube at ±400 on x and z, centred on the cursor at the origin.
        EXPECT_TRUE(drawn_near({400, 0, 400}));
        EXPECT_TRUE(drawn_near({-400, 0, -400}));
    }
    EXPECT_EQ(figure_->overlay_drawable.get(), nullptr);
    window_->redraw();
    run_until_idle();
    EXPECT_FALSE(drawn_near({400, 0, 400}));
}

TEST_F(mapping_overlay_test, measured_the_outlines_widen_the_box_instead_of_drawing)
{
    mapping_class& layer = selected_check_layer();
    // With the cursor at x 50 the box shifts along x only, from -400..400 to -350..450. y and z
    // stay at ±400.
    figure_->cursor.position = {50, 0, 0};
    mapping_drawable_class cube(figure_, &layer);
    {
        // Inside the measuring scope, drawing widens measured_box instead of putting pixels on
        // screen. The box is checked before the scope ends.
        measuring_scope measuring;
        cube.draw(15);
        EXPECT_FALSE(measured_box.empty);
        EXPECT_NEAR(measured_box.minimum.x, -350.0f, 0.01f);
        EXPECT_NEAR(measured_box.maximum.x, 450.0f, 0.01f);
        EXPECT_NEAR(measured_box.minimum.y, -400.0f, 0.01f);
        EXPECT_NEAR(measured_box.maximum.z, 400.0f, 0.01f);
    }

    // A picture laid along z outlines its area times the layer's size.
    shared_pointer_template<offscreen_class> picture(new offscreen_class(30, 20, 32));
    layer.set_kind(pattern_kind_image);
    layer.assign_picture(picture.get());
    layer.projections[pattern_kind_image] = mapping_projection_z;
    mapping_drawable_class outline(figure_, &layer);
    {
        measuring_scope measuring;
        outline.draw(15);
        const vec3 far = transform_point({60, 40, 0}, outline.matrix);
        const vec3 near = transform_point({0, 0, 0}, outline.matrix);
        EXPECT_NEAR(measured_box.minimum.x, std::min(far.x, near.x), 0.01f);
        EXPECT_NEAR(measured_box.maximum.x, std::max(far.x, near.x), 0.01f);
        EXPECT_NEAR(measured_box.maximum.y, std::max(far.y, near.y), 0.01f);
    }
}

}  // namespace
