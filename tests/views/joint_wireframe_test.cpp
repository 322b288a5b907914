// Joint parts in the modelling window: glyphs, bones, handles and the
// sibling flag.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/matrix_builders.h"
#include "scene/joint_class.h"
#include "scene/pane_transforms.h"
#include "scene/shape_specifier.h"
#include "scene/sphere_class.h"
#include "scene/world_matrices.h"
#include "views/modelling_window_fixture.h"

namespace {

constexpr uint32_t rgb_mask = 0x00FFFFFFu;

class joint_wireframe_test : public modelling_window_test {
protected:
    part_class* rotator(part_class* parent, const vec3& a, const vec3& b)
    {
        auto* part = add(new part_class(figure_), parent);
        part->joint.set_type(false, joint_rotator);
        part->joint.points[0] = a;
        part->joint.points[1] = b;
        return part;
    }
    void repaint()
    {
        window_->redraw();
        run_until_idle();
    }
    void top_pixel(const vec3& p, int32_t& x, int32_t& y)
    {
        float out[2];
        world_to_top_pixel(*figure_, p, false, out);
        x = static_cast<int32_t>(std::lround(out[0]));
        y = static_cast<int32_t>(std::lround(out[1]));
    }
    bool drawn_at(const vec3& p)
    {
        int32_t x, y;
        top_pixel(p, x, y);
        const rectangle top = figure_->pane_rect(1);
        EXPECT_TRUE(x > top.left && x < top.right && y - 30 > top.top && y + 1 < top.bottom) << x << ", " << y;
        if (!(x > top.left && x < top.right && y - 30 > top.top && y + 1 < top.bottom))
            return false;
        const pixel_buffer pixels = window_pixels(window_->host_window());
        const uint32_t background = pixels.at(x, y - 30) & rgb_mask;
        for (int dy = -1; dy <= 1; ++dy)
            if ((pixels.at(x, y + dy) & rgb_mask) != background)
                return true;
        return false;
    }
};

TEST_F(joint_wireframe_test, a_chain_of_rotators_draws_axes_bones_and_picks_its_handles)
{
    part_class* first = rotator(nullptr, {-500, 0, 0}, {500, 0, 0});
    part_class* second = rotator(first, {1000, 0, 0}, {1800, 0, 0});
    auto* sphere = add(new sphere_class(figure_), second);
    sphere->transformation = scaling_matrix({200, 200, 200}) * translation_matrix({1400, 0, 1200});
    repaint();
    save("joint_chain");
    EXPECT_TRUE(drawn_at({-480, 0, 0}));  // the first axis
    EXPECT_TRUE(drawn_at({700, 0, 0}));  // the bone between the centres
    EXPECT_TRUE(drawn_at({1600, 0, 0}));  // the second axis

    // Hidden, the second draws no glyph and no bone; its child still draws.
    second->hidden = 1;
    repaint();
    EXPECT_FALSE(drawn_at({700, 0, 0}));
    EXPECT_FALSE(drawn_at({1600, 0, 0}));
    EXPECT_TRUE(drawn_at({1400, 0, 1000}));
    second->hidden = 0;

    select(first);
    repaint();
    save("joint_chain_selected");
    int32_t x, y;
    top_pixel({-500, 0, 0}, x, y);
    const shape_specifier first_point = figure_->pick_handle(1, x, y, 5);
    EXPECT_EQ(std::vector<int32_t>(first_point.begin(), first_point.end()), (std::vector<int32_t>{1, -2, 0, 3}));
    top_pixel({500, 0, 0}, x, y);
    const shape_specifier second_point = figure_->pick_handle(1, x, y, 5);
    EXPECT_EQ(std::vector<int32_t>(second_point.begin(), second_point.end()), (std::vector<int32_t>{1, -2, 0, 4}));
    tool_->pending = false;
    repaint();
    save("joint_chain_selected_selection_tool");
}

TEST_F(joint_wireframe_test, a_joint_with_the_sibling_flag_moves_the_siblings_after_it)
{
    part_class* slider = add(new part_class(figure_));
    slider->joint.set_type(false, joint_slider);
    slider->joint.points[0] = {0, 0, 0};
    slider->joint.points[1] = {1000, 0, 0};
    slider->joint.set_scalar(0.5f);
    auto* sibling = add(new sphere_class(figure_));
    sibling->transformation = scaling_matrix({300, 300, 300}) * translation_matrix({500, 0, -600});
    const vec3 edge{500, 0, -300};
    const vec3 moved_edge = transform_point(edge, part_joint_matrix(slider, 1.0f));
    ASSERT_GT(vec3_length(moved_edge - edge), 200.0f);
    repaint();
    EXPECT_TRUE(drawn_at(edge));
    EXPECT_FALSE(drawn_at(moved_edge));
    slider->joint.flat_joint = 1;
    repaint();
    save("joint_sibling_flag");
    EXPECT_FALSE(drawn_at(edge));
    EXPECT_TRUE(drawn_at(moved_edge));
}

TEST_F(joint_wireframe_test, a_ball_joint_draws_its_motion_path_from_the_joint_point)
{
    part_class* ball = add(new part_class(figure_));
    ball->joint.set_type(false, joint_ball);
    ball->joint.points[0] = {-600, 0, 0};
    for (float x : {0.0f, 600.0f, 1200.0f}) {
        motion_point_class m;
        m.value.offset = {x, 0, 0};
        m.offset_in_handle = {0, 0, -300};
        m.offset_out_handle = {0, 0, 300};
        ball->joint.motion.points.push_back(m);
    }
    window_->redraw();
    run_until_idle();
    save("joint_ball_motion_path");
    // Curved: the path bows away from the straight line between the points.
    EXPECT_FALSE(drawn_at({-480, 0, 0}));
    EXPECT_TRUE(drawn_at({-600, 0, 0}));
    ball->joint.motion.points.pop_back();
    window_->redraw();
    run_until_idle();
    // Two points: one straight segment.
    EXPECT_TRUE(drawn_at({-480, 0, 0}));
}

}  // namespace
