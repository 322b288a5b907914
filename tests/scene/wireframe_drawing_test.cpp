#include <gtest/gtest.h>

#include <cmath>

#include "compat/gl/gl_test_support.h"
#include "foundation/errors.h"
#include "foundation/math_constants.h"
#include "foundation/preference_values.h"
#include "platform/gl_scopes.h"
#include "scene/disk_class.h"
#include "scene/joint_class.h"
#include "scene/line_class.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/shape_modification_class.h"
#include "scene/sphere_class.h"
#include "scene/wireframe_drawing.h"

namespace {

class sized_window : public pane_repaint_notice {
public:
    sized_window(int32_t width, int32_t height) : width_(width), height_(height) {}
    void invalidate_panes(int32_t) override {}
    window_place client_place() const override
    {
        window_place place;
        place.size = {width_, height_};
        return place;
    }

private:
    int32_t width_, height_;
};

// A new figure laid out in an 800 x 600 window, drawn into a white buffer.
class wireframe_fixture : public testing::Test {
protected:
    void SetUp() override
    {
        figure_.figure_window.owned_pointer_reset(new sized_window(800, 600));
        figure_.layout_panes();
        figure_.update_pane_transforms();
        figure_.selection.count = 0;
        context_ = create_gl_context(gl_window_pixel_format);
        ASSERT_TRUE(make_gl_context_current(&target_.drawable, context_));
        glDrawBuffer(GL_FRONT);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void TearDown() override
    {
        make_gl_context_current(nullptr, nullptr);
        delete_gl_context(context_);
        preference_values = preference_values_record{};
    }
    sphere_class* add_sphere(float radius)
    {
        auto* sphere = new sphere_class(&figure_);
        sphere->transformation = mat4(radius);
        figure_.root_part->insert_child(sphere, -1);
        return sphere;
    }
    void draw()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        figure_.draw_wireframes(-1);
        glFinish();
    }
    uint32_t pixel(int x, int y) { return target_.pixels.at(x, y) | 0xFF000000u; }
    // Whether any pixel within one of (x, y) has the colour.
    bool near(int x, int y, uint32_t colour)
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (pixel(x + dx, y + dy) == colour)
                    return true;
        return false;
    }

    figure_class figure_;
    test_drawable target_{800, 600, 0, true};
    gl_context* context_ = nullptr;
};

constexpr uint32_t inactive_grey = 0xFFD9D9D9u;  // 0.85

TEST_F(wireframe_fixture, a_sphere_draws_its_circle_through_the_pane_points)
{
    add_sphere(1000.0f);
    draw();
    // Top pane: the world origin on (210, 145), 100 pixels a radius.
    EXPECT_TRUE(near(310, 145, inactive_grey));
    EXPECT_TRUE(near(110, 145, inactive_grey));
    EXPECT_TRUE(near(210, 45, inactive_grey));
    EXPECT_EQ(pixel(280, 215), opaque_white);
    // Front pane: the origin on (210, 439).
    EXPECT_TRUE(near(310, 439, inactive_grey));
    // Nothing outside the panes of the mask.
    glClear(GL_COLOR_BUFFER_BIT);
    figure_.draw_wireframes(2);
    glFinish();
    EXPECT_TRUE(near(310, 145, inactive_grey));
    EXPECT_FALSE(near(310, 439, inactive_grey));
}

TEST_F(wireframe_fixture, colored_wireframes_keep_the_hue_at_two_values)
{
    struct row {
        int32_t mode;
        bool selected;
        uint32_t colour;
    };
    const row rows[] = {
        {2, true, 0xFFFF8000u},   // (1, 0.5, 0)
        {2, false, 0xFF663300u},  // (0.4, 0.2, 0)
        {0, false, inactive_grey},
        {0, true, opaque_black},
    };
    sphere_class* sphere = add_sphere(1000.0f);
    sphere->base_color = {0.5f, 0.25f, 0.0f};
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.mode << " " << r.selected);
        preference_values.colored_wireframe = r.mode;
        figure_.selection.count = 0;
        if (r.selected)
            figure_.selection.append(sphere);
        draw();
        EXPECT_TRUE(near(310, 145, r.colour));
        const rgb c = wireframe_color(sphere, 0, r.selected, false);
        EXPECT_NEAR(c.x * 255.0f, static_cast<float>((r.colour >> 16) & 0xFF), 1.0f);
        EXPECT_NEAR(c.y * 255.0f, static_cast<float>((r.colour >> 8) & 0xFF), 1.0f);
    }
}

TEST_F(wireframe_fixture, a_selected_shape_draws_only_in_the_selected_pass)
{
    sphere_class* sphere = add_sphere(1000.0f);
    figure_.selection.append(sphere);
    sphere->selected_mark = 1;
    glClear(GL_COLOR_BUFFER_BIT);
    sphere->draw_wireframe(mat4_identity, 0xF | wireframe_body | wireframe_skip_selected);
    glFinish();
    EXPECT_FALSE(near(310, 145, opaque_black));
    draw();
    EXPECT_TRUE(near(310, 145, opaque_black));
}

TEST_F(wireframe_fixture, the_scene_extent_is_what_the_wireframes_show)
{
    add_sphere(1000.0f)->transformation.m[3][0] = 500.0f;
    auto* disk = new disk_class(&figure_);
    disk->transformation = mat4(200.0f);
    figure_.root_part->insert_child(disk, -1);
    for (uint8_t arrays : {0, 1}) {
        SCOPED_TRACE(arrays);
        preference_values.vertex_array = arrays;
        figure_.measure_scene_extent();
        EXPECT_NEAR(figure_.scene_extent.minimum.x, -500.0f, 0.01f);
        EXPECT_NEAR(figure_.scene_extent.maximum.x, 1500.0f, 0.01f);
        EXPECT_NEAR(figure_.scene_extent.maximum.y, 1000.0f, 0.01f);
        EXPECT_EQ(measuring_mode, 0);
    }
}

TEST_F(wireframe_fixture, a_sweep_of_an_unknown_kind_is_refused_and_the_colour_comes_back)
{
    auto* disk = new disk_class(&figure_);
    disk->transformation = mat4(200.0f);
    disk->sweep.assign(new shape_modification_class);
    disk->sweep->kind = 3;
    figure_.root_part->insert_child(disk, -1);
    glColor3f(0, 1, 0);
    EXPECT_THROW(figure_.draw_wireframes(-1), zolve_error);
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[1], 1.0f);
    EXPECT_EQ(colour[0], 0.0f);
}

TEST_F(wireframe_fixture, a_full_revolve_draws_eight_profiles_and_closed_circles)
{
    // A disk in the xz plane at x 400, revolved about the y axis: its
    // profiles pass through the top pane at x 200 to 600 in every direction.
    auto* disk = new disk_class(&figure_);
    disk->transformation = mat4(100.0f);
    disk->transformation.m[3][0] = 400.0f;
    disk->sweep.assign(new shape_modification_class);
    disk->sweep->kind = 2;
    disk->sweep->start_angle = 0.0f;
    disk->sweep->end_angle = 2.0f * pi_float;
    // The revolve frame turns world y onto the frame's z axis.
    const mat4 frame(1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1);
    for (int i = 0; i < 16; ++i)
        disk->sweep->shape_block[i] = frame.element(i);
    disk->sweep->inverse_block = frame.inverse();
    figure_.root_part->insert_child(disk, -1);
    draw();
    // Around the y axis the circles pass x 500 at every angle; in the top
    // pane (x, z) the outer circle crosses z = 0 at x = +-500.
    EXPECT_TRUE(near(260, 145, inactive_grey));
    EXPECT_TRUE(near(160, 145, inactive_grey));
    EXPECT_TRUE(near(210, 95, inactive_grey));
}

}  // namespace

namespace {

// A quarter-turn rotator about the line through (1000, 0, 0) along z, and a
// sphere of radius 200 bound to it, kept (as the model keeps skinned shapes)
// where the joint puts it, at (1500, 0, 0); its rest pose is a quarter turn
// back, at x = 1000.
TEST_F(wireframe_fixture, skinned_shapes_draw_deformed_and_measure_in_their_rest_pose)
{
    auto* joint = new part_class(&figure_);
    figure_.root_part->insert_child(joint, -1);
    joint->joint.set_type(false, joint_rotator);
    joint->joint.points[0] = {1000, 0, 0};
    joint->joint.points[1] = {1000, 0, 1000};
    joint->joint.set_scalar(0.5f);
    sphere_class* sphere = add_sphere(200.0f);
    sphere->transformation.m[3][0] = 1500.0f;
    sphere->skin_bindings.append(joint, 1.0f);

    figure_.measure_scene_extent();
    EXPECT_NEAR(figure_.scene_extent.minimum.x, 800.0f, 0.5f);
    EXPECT_NEAR(figure_.scene_extent.maximum.x, 1200.0f, 0.5f);
    EXPECT_EQ(sphere->transformation.m[3][0], 1500.0f);

    // The front pane shows it deformed: centre 150 pixels right of (210, 439).
    draw();
    EXPECT_TRUE(near(380, 439, inactive_grey));
    EXPECT_FALSE(near(320, 439, inactive_grey));
}

}  // namespace

namespace {

TEST_F(wireframe_fixture, an_area_light_line_shows_its_direction)
{
    auto* line = new line_class(&figure_);
    for (vec3 p : {vec3(-500, 0, -500), vec3(500, 0, -500), vec3(500, 0, 500), vec3(-500, 0, 500)})
        line->append_control_point(p);
    line->set_closed(true);
    figure_.root_part->insert_child(line, -1);
    figure_.measure_scene_extent();
    EXPECT_EQ(figure_.scene_extent.extent().y, 0.0f);
    line->area_light_intensity = 1.0f;
    figure_.measure_scene_extent();
    EXPECT_GT(figure_.scene_extent.extent().y, 0.0f);
    draw();  // the segment and its tip, in every pane
}

}  // namespace
