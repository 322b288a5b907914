// The scene interface's editing commands: numeric Move and Copy, Repeat,
// Move > Clear and Round Edge, on a figure of spheres.

#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "foundation/errors.h"
#include "foundation/matrix_builders.h"
#include "interfaces/interface_factories.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/scene_interface.h"
#include "platform/command_state_buffer.h"
#include "scene/repeat_class.h"
#include "scene/world_matrices.h"
#include "support/expect_zolve_error.h"
#include "support/interface_fixture.h"
#include "support/modified_document.h"
#include "tools/click_handler_class.h"

namespace {

// Runs the scene interface's editing commands on a figure that holds one sphere, "ball", which
// each test starts with selected. Results are read back through world positions, the undo
// manager's step count and the number of children under the root part. Move and Copy record their
// kind in figure.repeat, and repeat_transformation uses that kind to replay the last command. A
// tool that reports a pending operation blocks the repeat.
struct scene_editing : interface_test {
    modified_document document;
    interface_pointer_template<scene_interface> scene{make_scene_interface(&figure)};
    sphere_class* ball = add_sphere(root(), "ball");

    scene_editing()
    {
        figure.document = &document;
        figure.selection = shape_list::from_shape(ball);
    }
    // The document member is destroyed before the base fixture's figure, so the pointer is cleared
    // here to keep the figure from holding a dangling one.
    ~scene_editing() override { figure.document = nullptr; }
    // Where the shape's own transformation puts its origin in the world.
    static vec3 position(shape_class* shape)
    {
        // The translation sits in m[3][0..2] of the composed matrix, so a ball moved by (2,0,0)
        // under the identity root reads back as (2,0,0).
        const mat4 m = shape->transformation * shape_world_matrix(shape);
        return vec3(m.m[3][0], m.m[3][1], m.m[3][2]);
    }
    // Tests compare this before and after a command to count the undo steps it added.
    int32_t steps() const { return figure.undo_manager.step_count(); }
    size_t child_count() { return children(root()).size(); }
};

// A tool with an operation pending, as the modify tool has.
struct pending_tool : click_handler_class {
    // The tool installs itself on construction, so creating one is enough for the figure to see a
    // pending operation.
    explicit pending_tool(figure_class* owner) : click_handler_class(owner) { install(); }
    bool has_pending_operation() override { return true; }
};

}  // namespace

TEST_F(scene_editing, move_transform_builds_its_matrix_with_the_scale_kept_off_zero)
{
    // With every argument null the built matrix is the identity, so the x scale entry stays 1.
    scene->move_transform(nullptr, nullptr, nullptr, nullptr);
    EXPECT_FLOAT_EQ(ball->transformation.m[0][0], 1.0f);
    EXPECT_EQ(figure.repeat.kind, repeat_class::moved);
    EXPECT_TRUE(figure.is_modified());

    // A zero x scale is replaced by 0.0002 so the matrix stays invertible, while the y scale of 1
    // is kept.
    const vec3 flat(0, 1, 1);
    scene->move_transform(nullptr, &flat, nullptr, nullptr);
    EXPECT_FLOAT_EQ(ball->transformation.m[0][0], 0.0002f);
    EXPECT_FLOAT_EQ(ball->transformation.m[1][1], 1.0f);
}

TEST_F(scene_editing, a_rotation_turns_about_the_centre)
{
    // The ball goes to (10,5,0), then turns 90 degrees on the first axis about (10,0,0); the
    // 5-unit y offset swings into z, giving (10,0,±5), so only the size of z is checked.
    const vec3 start(10, 5, 0);
    scene->move_transform(nullptr, nullptr, nullptr, &start);
    const vec3 centre(10, 0, 0), quarter(90, 0, 0);
    scene->move_transform(&centre, nullptr, &quarter, nullptr);
    const vec3 p = position(ball);
    EXPECT_NEAR(p.x, 10.0f, 1e-4);
    EXPECT_NEAR(p.y, 0.0f, 1e-4);
    EXPECT_NEAR(std::abs(p.z), 5.0f, 1e-4);
}

TEST_F(scene_editing, copy_transform_selects_the_moved_copies_and_leaves_the_source)
{
    const vec3 offset(0, 0, 7);
    scene->copy_transform(nullptr, nullptr, nullptr, &offset);
    ASSERT_EQ(child_count(), 2u);
    // The source stays at z 0 and the selection moves to the single copy at z 7.
    EXPECT_EQ(position(ball).z, 0.0f);
    ASSERT_EQ(figure.selection.count, 1);
    EXPECT_NE(figure.first_selected(), ball);
    EXPECT_FLOAT_EQ(position(figure.first_selected()).z, 7.0f);
    EXPECT_EQ(figure.repeat.kind, repeat_class::copied);
    EXPECT_TRUE(figure.is_modified());
}

TEST_F(scene_editing, repeating_a_move_applies_its_power_in_one_undo_step)
{
    const vec3 offset(2, 0, 0);
    // A move of 2 in x, then three repeats, gives 2 + 3×2 = 8; one undo goes back to 2, so the
    // three rounds form one step.
    scene->move_transform(nullptr, nullptr, nullptr, &offset);
    const int32_t before = steps();
    scene->repeat_transformation(3);
    EXPECT_FLOAT_EQ(position(ball).x, 8.0f);
    EXPECT_EQ(steps(), before + 1);
    figure.undo_manager.undo();
    EXPECT_FLOAT_EQ(position(ball).x, 2.0f);
}

TEST_F(scene_editing, repeating_a_copy_copies_the_copies)
{
    const vec3 offset(0, 3, 0);
    // Each repeat copies the newest copy a further 3 in y, so the children read 0, 3, 6, 9, 12 in
    // order and the selection ends on the copy at 12.
    scene->copy_transform(nullptr, nullptr, nullptr, &offset);
    scene->repeat_transformation(3);
    ASSERT_EQ(child_count(), 5u);
    std::vector<float> ys;
    for (shape_class* child : children(root()))
        ys.push_back(position(child).y);
    EXPECT_EQ(ys, (std::vector<float>{0, 3, 6, 9, 12}));
    EXPECT_FLOAT_EQ(position(figure.first_selected()).y, 12.0f);
}

TEST_F(scene_editing, a_repeat_above_1000_rounds_is_refused_and_changes_nothing)
{
    const vec3 offset(0, 3, 0);
    scene->copy_transform(nullptr, nullptr, nullptr, &offset);
    const int32_t before = steps();
    // 1001 rounds is over the limit, so error 414 is raised before any copy or undo step is made.
    expect_zolve_error_in(414, "source/repeat", [&] { scene->repeat_transformation(1001); });
    EXPECT_EQ(child_count(), 2u);
    EXPECT_EQ(steps(), before);
    // An unknown repeat kind raises the same error even for a single round.
    figure.repeat.kind = 7;
    expect_zolve_error_in(414, "source/repeat", [&] { scene->repeat_transformation(1); });
}

TEST_F(scene_editing, clear_gives_parts_the_identity)
{
    part_class* part = add_part(root(), "P");
    part->transformation = translation_matrix(vec3(4, 0, 0));
    figure.selection = shape_list::from_shape(part);
    // The part's translation of 4 goes back to 0, and the repeat kind becomes nothing, so Repeat
    // has nothing to replay.
    scene->clear_part_transformations();
    EXPECT_FLOAT_EQ(part->transformation.m[3][0], 0.0f);
    EXPECT_EQ(figure.repeat.kind, repeat_class::nothing);
}

TEST_F(scene_editing, round_edge_stores_the_radius_in_the_display_unit_first)
{
    figure.settings.units[0].unit = 1;  // centimetres
    // With unit 1 the radius of 5 is stored as 0.5 before the active shape is checked, and the
    // sphere then fails with bad_cast.
    EXPECT_THROW(scene->round_edge(5.0f), std::bad_cast);  // a sphere is active
    EXPECT_FLOAT_EQ(figure.settings.default_bevel_radius, 0.5f);

    line_class* line = add_line(root(), 3);
    figure.selection = shape_list::from_shape(line);
    // A zero radius on a line leaves the stored 0.5 unchanged.
    EXPECT_THROW(scene->round_edge(0.0f), quiet_error);  // no surface part around it
    EXPECT_FLOAT_EQ(figure.settings.default_bevel_radius, 0.5f);
}

TEST_F(scene_editing, with_a_pending_tool_a_copy_is_not_repeated_and_its_command_stays_disabled)
{
    const vec3 offset(0, 3, 0);
    scene->copy_transform(nullptr, nullptr, nullptr, &offset);
    // Once the pending tool exists, repeat_transformation adds no copy and no undo step, the
    // command state is disabled, and the repeat kind stays copied.
    new pending_tool(&figure);
    const int32_t steps_before = steps();
    scene->repeat_transformation(3);
    EXPECT_EQ(child_count(), 2u);
    EXPECT_EQ(steps(), steps_before);
    command_state_buffer state;
    figure.repeat.repeat(&state, 1);
    EXPECT_EQ(state.enabled, 0);
    EXPECT_EQ(figure.repeat.kind, repeat_class::copied);
}
