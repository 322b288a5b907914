// Joint parts in the modelling window: glyphs, bones, handles and the
// sibling flag.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/math_constants.h"
#include "foundation/matrix_builders.h"
#include "foundation/quaternion.h"
#include "scene/joint_class.h"
#include "scene/keyframe_class.h"
#include "scene/pane_transforms.h"
#include "scene/shape_specifier.h"
#include "scene/sphere_class.h"
#include "scene/view_projection.h"
#include "scene/world_matrices.h"
#include "views/modelling_window_fixture.h"

namespace {

// Masks off the top byte so that pixel comparisons use RGB only.
constexpr uint32_t rgb_mask = 0x00FFFFFFu;

class joint_wireframe_test : public modelling_window_test {
protected:
    // Adds a rotator whose axis runs from a to b. Unlike the rotator in the IK test, it sets no
    // limits and adds no bone line.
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
    // Projects a world point into the top pane (pane 1) and rounds it to the nearest pixel.
    void top_pixel(const vec3& p, int32_t& x, int32_t& y)
    {
        float out[2];
        world_to_top_pixel(*figure_, p, false, out);
        x = static_cast<int32_t>(std::lround(out[0]));
        y = static_cast<int32_t>(std::lround(out[1]));
    }
    // Adds a ball joint directly under the root part, with its joint point at at.
    part_class* ball_joint(const vec3& at)
    {
        part_class* ball = add(new part_class(figure_));
        ball->joint.set_type(false, joint_ball);
        ball->joint.points[0] = at;
        return ball;
    }
    // Picks a handle in the top pane within 3 pixels and returns the specifier's elements. The
    // vector is empty when no handle is found.
    std::vector<int32_t> handle_at(const vec3& p)
    {
        int32_t x, y;
        top_pixel(p, x, y);
        const shape_specifier found = figure_->pick_handle(1, x, y, 3);
        return std::vector<int32_t>(found.begin(), found.end());
    }
    // The point must lie inside the top pane with room for a background sample 30 pixels above it.
    // If the point is outside, the expectation records a failure and the helper returns false
    // without reading pixels. It reports drawn when any of the three pixels in the vertical column
    // differs from that background.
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
    // The first axis spans x -500..500 and the second spans 1000..1800. The bone between their
    // centres, 0 and 1400, passes x 700.
    part_class* first = rotator(nullptr, {-500, 0, 0}, {500, 0, 0});
    part_class* second = rotator(first, {1000, 0, 0}, {1800, 0, 0});
    auto* sphere = add(new sphere_class(figure_), second);
    // The test expects this sphere's outline at (1400, 0, 1000), 200 short of its centre's z of
    // 1200.
    sphere->transformation = scaling_matrix({200, 200, 200}) * translation_matrix({1400, 0, 1200});
    repaint();
    save("joint_chain");
    EXPECT_TRUE(drawn_at({-480, 0, 0}));  // the first axis
    EXPECT_TRUE(drawn_at({700, 0, 0}));  // the bone between the centres
    EXPECT_TRUE(drawn_at({1600, 0, 0}));  // the second axis

    // Hidden, the second draws no glyph and no bone; its child still draws.
    second->hidden = 1;
    // With the second joint hidden, its axis and the bone to it disappear, yet the sphere beneath
    // it still draws.
    repaint();
    EXPECT_FALSE(drawn_at({700, 0, 0}));
    EXPECT_FALSE(drawn_at({1600, 0, 0}));
    EXPECT_TRUE(drawn_at({1400, 0, 1000}));
    second->hidden = 0;

    select(first);
    repaint();
    save("joint_chain_selected");
    int32_t x, y;
    // Selected, the first joint's two axis points are handles. Within 5 pixels, points 0 and 1
    // give specifiers ending in 3 and 4.
    top_pixel({-500, 0, 0}, x, y);
    const shape_specifier first_point = figure_->pick_handle(1, x, y, 5);
    EXPECT_EQ(std::vector<int32_t>(first_point.begin(), first_point.end()), (std::vector<int32_t>{1, -2, 0, 3}));
    top_pixel({500, 0, 0}, x, y);
    const shape_specifier second_point = figure_->pick_handle(1, x, y, 5);
    EXPECT_EQ(std::vector<int32_t>(second_point.begin(), second_point.end()), (std::vector<int32_t>{1, -2, 0, 4}));
    // With no pending operation the tool shows no handles. The picture is saved for a look only.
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
    // The slider runs along x from 0 to 1000 with its value at half.
    slider->joint.set_scalar(0.5f);
    auto* sibling = add(new sphere_class(figure_));
    sibling->transformation = scaling_matrix({300, 300, 300}) * translation_matrix({500, 0, -600});
    const vec3 edge{500, 0, -300};
    // The sibling sphere's edge, moved by the slider's matrix at value 1.0. The assertion keeps
    // the two probes more than 200 apart, so "drawn here, not there" can tell them apart.
    const vec3 moved_edge = transform_point(edge, part_joint_matrix(slider, 1.0f));
    ASSERT_GT(vec3_length(moved_edge - edge), 200.0f);
    repaint();
    EXPECT_TRUE(drawn_at(edge));
    EXPECT_FALSE(drawn_at(moved_edge));
    // The flat_joint flag makes the slider move the siblings after it. The edge then draws at the
    // moved place, not at its own.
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
    // Three motion points, each with in and out handles of ±300 along z, so the path between them
    // curves.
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
    // With only two points left, the path is a straight segment that passes (-480, 0, 0).
    ball->joint.motion.points.pop_back();
    window_->redraw();
    run_until_idle();
    // Two points: one straight segment.
    EXPECT_TRUE(drawn_at({-480, 0, 0}));
}

TEST_F(joint_wireframe_test, a_ball_joint_draws_turned_axes_and_a_sphere_at_its_offset_point)
{
    part_class* ball = ball_joint({-600, 0, 0});
    // The offset moves the glyph's centre to (-600, 0, 300). The size of 400 gives the sphere
    // glyph a radius of 200.
    ball->joint.value.offset = {0, 0, 300};
    ball->joint.size_value = 400.0f;
    repaint();
    save("joint_ball");
    const vec3 centre{-600, 0, 300};
    EXPECT_TRUE(drawn_at(centre + vec3{300, 0, 0}));  // the x axis line
    EXPECT_FALSE(drawn_at(vec3{-300, 0, 0}));         // not at the joint point itself
    // The sphere glyph at half the size: a corner of its circle in the xz plane.
    const float corner = 200.0f * std::sin(pi_float / 4.0f);
    EXPECT_TRUE(drawn_at(centre + vec3{corner, 0, corner}));

    // Turned an eighth about y, the axes run along the diagonals.
    const float half = pi_float / 8.0f;
    // A quaternion of (cos π/8, 0, sin π/8, 0) turns by π/4 about y. The probes at (250, 0, ±250)
    // from the centre lie on both diagonals.
    ball->joint.value.rotation = quaternion(std::cos(half), 0, std::sin(half), 0);
    repaint();
    EXPECT_FALSE(drawn_at(centre + vec3{300, 0, 0}));
    EXPECT_TRUE(drawn_at(centre + vec3{250, 0, 250}));
    EXPECT_TRUE(drawn_at(centre + vec3{250, 0, -250}));
}

TEST_F(joint_wireframe_test, motion_points_and_the_ball_point_are_handles_each_by_its_own_selection)
{
    part_class* ball = ball_joint({-600, 0, 0});
    ball->joint.value.offset = {0, 0, 500};
    // The key frame is created at time 0 for the ball part; it is attached to a motion point
    // further down.
    keyframe_class key(0.0, ball, true);
    for (float x : {0.0f, 600.0f, 1200.0f}) {
        motion_point_class m;
        m.value.offset = {x, 0, -500};
        ball->joint.motion.points.push_back(m);
    }
    select(ball);
    repaint();
    save("joint_ball_handles");
    // The ball point's handle ends in element 0. The motion points at x 0 and 600 answer as 2 and
    // 3 in the third element.
    EXPECT_EQ(handle_at({-600, 0, 500}), (std::vector<int32_t>{1, -2, 0, 0}));
    EXPECT_EQ(handle_at({0, 0, -500}), (std::vector<int32_t>{1, -2, 2, 0}));
    EXPECT_EQ(handle_at({600, 0, -500}), (std::vector<int32_t>{1, -2, 3, 0}));
    // The second point's key frame is selected: an active handle, found first.
    ball->joint.motion.points[1].keyframe = &key;
    EXPECT_EQ(handle_at({0, 0, -500}), (std::vector<int32_t>{1, -2, 2, 0}));
    // With no pending operation the same spot yields no handle at all.
    tool_->pending = false;
    EXPECT_TRUE(handle_at({0, 0, -500}).empty());
}

class camera_joint_test : public joint_wireframe_test {
protected:
    // Adds a camera joint with its eye at (1200, 600, 1000), looking at the origin.
    part_class* camera_joint()
    {
        part_class* part = add(new part_class(figure_));
        part->make_camera_joint();
        part->camera.set_eye({1200, 600, 1000}, false);
        part->camera.look_at({0, 0, 0}, false);
        return part;
    }
    // A point on the way from the eye to the centre of the near rectangle.
    vec3 sight_point(const part_class* part, float share)
    {
        const vec3 eye = part->camera.eye_point();
        const vec3 to = part->camera.target_point() - eye;
        // Share scales a tenth of the eye-to-target vector: 0.5 gives a point 5% of the way from
        // the eye, and 1.0 gives 10%.
        return eye + to.scaled(0.1f * share);
    }
    // Collects the RGB of every pixel in the pane's rectangle, row by row.
    std::vector<uint32_t> pane_pixels(int32_t pane)
    {
        const rectangle r = figure_->pane_rect(pane);
        const pixel_buffer p = window_pixels(window_->host_window());
        std::vector<uint32_t> out;
        for (int32_t y = r.top; y < r.bottom; ++y)
            for (int32_t x = r.left; x < r.right; ++x)
                out.push_back(p.at(x, y) & rgb_mask);
        return out;
    }
};

TEST_F(camera_joint_test, a_camera_joint_draws_its_volume_and_sight_line_from_the_eye)
{
    part_class* camera = camera_joint();
    const vec3 eye = camera->camera.eye_point();
    repaint();
    // With neither flag set, nothing draws at the eye or along the sight line.
    EXPECT_FALSE(drawn_at(eye));
    EXPECT_FALSE(drawn_at(sight_point(camera, 0.5f)));

    camera->camera.show_sight = 1;
    repaint();
    EXPECT_TRUE(drawn_at(sight_point(camera, 0.5f)));
    camera->camera.show_sight = 0;

    camera->camera.show_volume = 1;
    repaint();
    save("joint_camera_volume");
    EXPECT_TRUE(drawn_at(eye));  // the four rays meet there
    EXPECT_FALSE(drawn_at(sight_point(camera, 0.5f)));  // inside the volume, no line

    // The perspective pane looks through it: not drawn there, still in the others.
    figure_->camera_joint = camera;
    update_view_matrices(*figure_);
    repaint();
    const std::vector<uint32_t> with_volume = pane_pixels(3);
    EXPECT_TRUE(drawn_at(eye));
    camera->camera.show_volume = 0;
    repaint();
    EXPECT_EQ(pane_pixels(3), with_volume);
    figure_->camera_joint = nullptr;
}

TEST_F(camera_joint_test, a_selected_camera_shows_its_eye_and_centre_handles_with_the_volume)
{
    part_class* camera = camera_joint();
    select(camera);
    // The eye handle appears only once the volume is shown. The eye then picks as element 0 and
    // the sight point at share 1.0 picks as element 19.
    EXPECT_TRUE(handle_at(camera->camera.eye_point()).empty());
    camera->camera.show_volume = 1;
    EXPECT_EQ(handle_at(camera->camera.eye_point()), (std::vector<int32_t>{1, -2, 0, 0}));
    EXPECT_EQ(handle_at(sight_point(camera, 1.0f)), (std::vector<int32_t>{1, -2, 0, 19}));
}

}  // namespace
