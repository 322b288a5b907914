// The texture-mapping tool's gizmo: drawn in the panes and picked.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/matrix_builders.h"
#include "scene/mapping_class.h"
#include "scene/mapping_layer_list.h"
#include "scene/pane_transforms.h"
#include "scene/shape_specifier.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "views/modelling_window_fixture.h"

namespace {

// Masks off the top byte so that pixel comparisons use RGB only.
constexpr uint32_t rgb_mask = 0x00FFFFFFu;

class mapping_gizmo_test : public modelling_window_test {
protected:
    // Adds a sphere scaled to radius 100, gives it a new texture and selects it. The first layer
    // is then set to the given kind and projection, with size 1 and scale 2.
    mapping_class& layer_of_selected_sphere(int32_t kind, int32_t projection)
    {
        auto* sphere = add(new sphere_class(figure_));
        sphere->transformation = scaling_matrix({100, 100, 100});
        sphere->surface.assign(new texture_class);
        select(sphere);
        mapping_class& layer = *sphere->surface->layers.at(0);
        layer.pattern_kind = kind;
        layer.projections[kind] = projection;
        layer.mapping_size = 1.0f;
        layer.mapping_scale = 2.0f;
        return layer;
    }
    void top_pixel(const vec3& p, int32_t& x, int32_t& y)
    {
        float out[2];
        world_to_top_pixel(*figure_, p, false, out);
        x = static_cast<int32_t>(std::lround(out[0]));
        y = static_cast<int32_t>(std::lround(out[1]));
    }
    // Picks a gizmo handle in the top pane within 5 pixels and returns its elements; the vector is
    // empty when nothing is found.
    std::vector<int32_t> gizmo_handle_at(const vec3& p)
    {
        int32_t x, y;
        top_pixel(p, x, y);
        const shape_specifier s = figure_->pick_gizmo_handle(1, x, y, 5);
        return std::vector<int32_t>(s.begin(), s.end());
    }
};

TEST_F(mapping_gizmo_test, a_round_gizmo_is_a_circle_of_200_times_its_sizes_with_seven_handles)
{
    layer_of_selected_sphere(pattern_kind_check, mapping_projection_sphere);
    // The rim lies at 200 × size 1 × scale 2 = 400. Handle 6 sits on the +x rim, 0 at the centre
    // and 9 on the -z rim. Halfway out, at x 200, there is no handle.
    EXPECT_EQ(gizmo_handle_at({400, 0, 0}), std::vector<int32_t>{6});
    EXPECT_EQ(gizmo_handle_at({0, 0, 0}), std::vector<int32_t>{0});
    EXPECT_EQ(gizmo_handle_at({0, 0, -400}), std::vector<int32_t>{9});
    EXPECT_EQ(gizmo_handle_at({200, 0, 0}), std::vector<int32_t>{});
    int32_t x, y;
    top_pixel({400, 0, 0}, x, y);
    // The rim point also counts as a hit on the gizmo as a whole.
    EXPECT_TRUE(figure_->hit_mapping_gizmo(1, x, y));

    // The body shows while the tool is in texture-mapping mode.
    tool_->mapping = true;
    window_->redraw();
    run_until_idle();
    save("gizmo_round");
    // (283, 0, 283) lies on the 400 circle, since 400·sin(π/4) ≈ 283. The 3 × 3 block around it is
    // compared with a pixel 30 right and 30 down.
    top_pixel({283, 0, 283}, x, y);
    const pixel_buffer pixels = window_pixels(window_->host_window());
    bool drawn = false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            drawn |= (pixels.at(x + dx, y + dy) & rgb_mask) != (pixels.at(x + 30, y + 30) & rgb_mask);
    EXPECT_TRUE(drawn);
}

TEST_F(mapping_gizmo_test, a_box_gizmo_names_every_axis_point_5_and_a_wrapped_picture_has_none)
{
    mapping_class& layer = layer_of_selected_sphere(pattern_kind_check, mapping_projection_wrap);
    // For the wrap projection of a pattern, both axis points probed answer as handle 5.
    EXPECT_EQ(gizmo_handle_at({-400, 0, 0}), std::vector<int32_t>{5});
    EXPECT_EQ(gizmo_handle_at({0, 0, 400}), std::vector<int32_t>{5});
    tool_->mapping = true;
    window_->redraw();
    run_until_idle();
    save("gizmo_box");

    // An image kind with the same wrap projection offers no handles, not even at the centre.
    layer.pattern_kind = pattern_kind_image;
    layer.projections[pattern_kind_image] = mapping_projection_wrap;
    EXPECT_EQ(gizmo_handle_at({-400, 0, 0}), std::vector<int32_t>{});
    EXPECT_EQ(gizmo_handle_at({0, 0, 0}), std::vector<int32_t>{});
}

}  // namespace
