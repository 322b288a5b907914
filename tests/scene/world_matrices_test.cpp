/*
 * Tests how joints and parent chains become matrices: part_joint_matrix for each joint kind,
 * weighted_joint_value blending a joint from its rest value, and parent_chain_matrix and
 * shape_world_matrix walking from a shape up through its parents. The cases cover flat joints,
 * skin bindings, path joints and the render value read on rendering threads. Trees come from the
 * loose_tree_test helpers, and most joints come from joint_part, so each expected point can be
 * worked out by hand.
 */
#include "scene/world_matrices.h"

#include "foundation/errors.h"
#include "foundation/ktthread_class.h"
#include "foundation/math_constants.h"
#include "foundation/matrix_builders.h"
#include "scene/control_point_class.h"
#include "scene/joint_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/sentinel_class.h"
#include "scene/shape_list.h"
#include "scene/sphere_class.h"
#include "support/expect_zolve_error.h"
#include "support/math_test_support.h"
#include "support/part_tree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct world_matrices_test : loose_tree_test {
    // Adds a part under parent with the given joint kind and scalar value, and an axis from (1, 0,
    // 0) to (1, 0, 1): the line x = 1, y = 0, running along +z.
    part_class* joint_part(part_class* parent, int32_t kind, float v)
    {
        part_class* part = add_part(parent);
        part->joint.set_type(false, kind);
        part->joint.points[0] = {1, 0, 0};
        part->joint.points[1] = {1, 0, 1};
        part->joint.set_scalar(v);
        return part;
    }
};

struct transform_row {
    int32_t kind;
    float value;
    vec3 point;     // a point of a child
    vec3 expected;  // where the joint puts it
};

TEST_F(world_matrices_test, joint_transform_by_kind)
{
    // Axis from (1, 0, 0) along +z.
    const transform_row rows[] = {
        {joint_none, 1, {2, 0, 0}, {2, 0, 0}},
        {joint_rotator, 1, {2, 0, 0}, {0, 0, 0}},
        {joint_rotator, -1, {2, 0, 0}, {0, 0, 0}},
        {joint_rotator, 0.5f, {2, 0, 0}, {1, 1, 0}},
        {joint_rotator, -0.5f, {2, 0, 0}, {1, -1, 0}},
        {joint_handed_rotator, 0.5f, {2, 0, 0}, {1, 1, 0}},
        {joint_slider, 0.5f, {2, 0, 0}, {2, 0, 0.5f}},
        {joint_scale, 2, {2, 3, 4}, {2, 3, 8}},
        {joint_scale, 0, {2, 3, 4}, {2, 3, 4 * geometric_zero}},
        {joint_scale, -1, {2, 3, 4}, {2, 3, 4 * geometric_zero}},
        {joint_uni_scale, 2, {2, 1, 0}, {3, 2, 0}},
        {joint_uni_scale, -3, {3, 0, 0}, {1 + 2 * geometric_zero, 0, 0}},
        {joint_light, 5, {2, 0, 0}, {2, 0, 0}},
        {joint_morph, 1, {2, 0, 0}, {2, 0, 0}},
        {joint_custom, 1, {2, 0, 0}, {2, 0, 0}},
        {joint_along_path, 1, {2, 0, 0}, {2, 0, 0}},
    };
    for (const transform_row& row : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << row.kind << " value " << row.value);
        part_class* part = joint_part(root(), row.kind, row.value);
        expect_near(transform_point(row.point, part_joint_matrix(part, 1.0f)), row.expected, 1e-4f);
    }
}

// Values 1 and -1 both land a half turn away, so only quarter values show that the sign picks the
// direction of turn.
TEST_F(world_matrices_test, rotators_turn_a_half_turn_each_way)
{
    part_class* plus = joint_part(root(), joint_rotator, 1);
    part_class* minus = joint_part(root(), joint_rotator, -1);
    // A quarter of the way round shows the direction.
    plus->joint.set_scalar(0.5f);
    minus->joint.set_scalar(-0.5f);
    expect_near(transform_point({2, 0, 0}, part_joint_matrix(plus)), {1, 1, 0}, 1e-4f);
    expect_near(transform_point({2, 0, 0}, part_joint_matrix(minus)), {1, -1, 0}, 1e-4f);
}

TEST_F(world_matrices_test, handed_rotator_follows_a_mirrored_part)
{
    part_class* part = joint_part(root(), joint_handed_rotator, 0.5f);
    part->transformation = scaling_matrix({-1, 1, 1});
    // Mirroring the part in x reverses the handed rotator: 0.5 now reaches (1, -1, 0), as a plain
    // rotator does at -0.5.
    expect_near(transform_point({2, 0, 0}, part_joint_matrix(part)), {1, -1, 0}, 1e-4f);
}

TEST_F(world_matrices_test, ball_joint_turns_about_its_point_and_moves_by_the_offset)
{
    part_class* part = joint_part(root(), joint_ball, 0);
    // The quaternion is (w, x, y, z), as the w and x checks below show; here it is a quarter turn
    // about z.
    part->joint.value.rotation = quaternion(0.70710677f, 0, 0, 0.70710677f);
    part->joint.value.offset = {0, 0, 3};
    vec3 turned = transform_point({1, 0, 0}, part->joint.value.rotation.to_matrix());
    // The offset of (2, 0, 0) from the joint point (1, 0, 0) is turned, then the joint point and
    // the offset (0, 0, 3) are added back.
    expect_near(transform_point({2, 0, 0}, part_joint_matrix(part)), turned + vec3(1, 0, 3), 1e-4f);
}

TEST_F(world_matrices_test, weights_blend_from_the_rest_value)
{
    part_class* part = joint_part(root(), joint_rotator, 1);
    part->joint.rest_value.value.values[0] = 0.5f;
    // Weight 0 gives the rest value, 1 the current value, and 0.5 the midpoint: 0.5 + 0.5 * (1 -
    // 0.5) = 0.75.
    joint_value half = weighted_joint_value(part->joint, part->joint.value, 0.0f);
    EXPECT_FLOAT_EQ(half.value.values[0], 0.5f);
    joint_value full = weighted_joint_value(part->joint, part->joint.value, 1.0f);
    EXPECT_FLOAT_EQ(full.value.values[0], 1.0f);
    joint_value mid = weighted_joint_value(part->joint, part->joint.value, 0.5f);
    EXPECT_FLOAT_EQ(mid.value.values[0], 0.75f);

    part_class* ball = joint_part(root(), joint_ball, 0);
    ball->joint.rest_value.rotation = quaternion(0.70710677f, 0.70710677f, 0, 0);
    ball->joint.value.rotation = quaternion(0.70710677f, 0, 0, 0.70710677f);
    ball->joint.rest_value.offset = {1, 2, 3};
    ball->joint.value.offset = {3, 2, 1};
    joint_value same = weighted_joint_value(ball->joint, ball->joint.value, 1.0f);
    EXPECT_TRUE(same.rotation.equals(ball->joint.value.rotation));
    EXPECT_EQ(same.offset, vec3(3, 2, 1));
    joint_value rest = weighted_joint_value(ball->joint, ball->joint.value, 0.0f);
    EXPECT_NEAR(rest.rotation.w, 0.70710677f, 1e-5f);
    EXPECT_NEAR(rest.rotation.x, 0.70710677f, 1e-5f);
    EXPECT_EQ(rest.offset, vec3(1, 2, 3));
    joint_value between = weighted_joint_value(ball->joint, ball->joint.value, 0.5f);
    // Offsets blend linearly: halfway from (1, 2, 3) to (3, 2, 1) is (2, 2, 2).
    EXPECT_EQ(between.offset, vec3(2, 2, 2));

    // A camera joint blends its rotation and offset; distance, zoom and bank stay.
    part_class* camera = add_part(root());
    camera->joint.set_type(false, joint_camera);
    camera->joint.value.value.values[0] = 100;
    camera->joint.value.offset = {2, 0, 0};
    joint_value camera_half = weighted_joint_value(camera->joint, camera->joint.value, 0.5f);
    EXPECT_EQ(camera_half.value.values[0], 100.0f);
    // The expected (1, 0, 0) is half of (2, 0, 0), while values[0] keeps 100 at weight 0.5.
    EXPECT_EQ(camera_half.offset, vec3(1, 0, 0));
}

TEST_F(world_matrices_test, parent_chain_applies_parts_and_their_joints)
{
    part_class* outer = add_part(root());
    outer->transformation = translation_matrix({10, 0, 0});
    part_class* slider = joint_part(outer, joint_slider, 2);
    slider->transformation = translation_matrix({0, 5, 0});
    sphere_class* leaf = add_sphere(slider);
    leaf->transformation = translation_matrix({100, 100, 100});  // not part of its own world matrix
    // The leaf's origin goes through the slider's joint (z + 2), the slider's translation (y + 5)
    // and outer's translation (x + 10), giving (10, 5, 2).
    expect_near(transform_point({0, 0, 0}, shape_world_matrix(leaf)), {10, 5, 2}, 1e-4f);
    // With the third argument false the joint's slide drops out, giving (10, 5, 0); stopping at
    // outer drops outer's own translation, giving (0, 5, 2).
    expect_near(transform_point({0, 0, 0}, parent_chain_matrix(leaf, nullptr, false, false)), {10, 5, 0},
                1e-4f);
    expect_near(transform_point({0, 0, 0}, parent_chain_matrix(leaf, outer, true, false)), {0, 5, 2}, 1e-4f);
    // A part's world matrix leaves out its own transformation, so outer maps the origin to the
    // origin despite its translation.
    expect_near(transform_point({0, 0, 0}, shape_world_matrix(root())), {0, 0, 0}, 1e-4f);
    expect_near(transform_point({0, 0, 0}, shape_world_matrix(outer)), {0, 0, 0}, 1e-4f);
}

TEST_F(world_matrices_test, flat_joint_moves_only_the_siblings_after_it)
{
    sphere_class* before = add_sphere(root());
    part_class* flat = joint_part(root(), joint_slider, 1);
    flat->joint.flat_joint = 1;
    sphere_class* after = add_sphere(root());
    sphere_class* child = add_sphere(flat);
    // Only the siblings after the flat joint, and its own children, get its slide of 1 along z;
    // the sphere before it stays at the origin.
    expect_near(transform_point({0, 0, 0}, shape_world_matrix(before)), {0, 0, 0}, 1e-4f);
    expect_near(transform_point({0, 0, 0}, shape_world_matrix(after)), {0, 0, 1}, 1e-4f);
    expect_near(transform_point({0, 0, 0}, shape_world_matrix(child)), {0, 0, 1}, 1e-4f);
    // A stop at the flat sibling ends the walk before its joint.
    expect_near(transform_point({0, 0, 0}, parent_chain_matrix(after, flat, true, false)), {0, 0, 0}, 1e-4f);
}

TEST_F(world_matrices_test, world_matrices_of_a_list_are_those_of_each_shape)
{
    // Plain siblings, siblings after a flat joint, and shapes a level down.
    part_class* plain = add_part(root());
    plain->transformation = translation_matrix({10, 0, 0});
    part_class* flat_group = joint_part(root(), joint_slider, 0);
    flat_group->transformation = translation_matrix({0, 7, 0});
    sphere_class* before = add_sphere(flat_group);
    part_class* flat = joint_part(flat_group, joint_slider, 1);
    flat->joint.flat_joint = 1;
    sphere_class* after = add_sphere(flat_group);
    shape_list shapes;
    for (int32_t i = 0; i < 3; ++i)
        shapes.append(add_sphere(plain));
    for (shape_class* shape : {static_cast<shape_class*>(after), static_cast<shape_class*>(before),
                               static_cast<shape_class*>(add_sphere(flat)), static_cast<shape_class*>(flat),
                               static_cast<shape_class*>(root())})
        shapes.append(shape);
    std::vector<mat4> matrices;
    // The batch call must match shape_world_matrix exactly, element by element, even out of tree
    // order and for a flat joint itself and the root.
    shape_world_matrices(shapes, matrices);
    ASSERT_EQ(matrices.size(), static_cast<size_t>(shapes.count));
    for (int32_t i = 0; i < shapes.count; ++i) {
        SCOPED_TRACE(i);
        const mat4 one = shape_world_matrix(shapes[i]);
        for (int32_t k = 0; k < 16; ++k)
            EXPECT_EQ(matrices[static_cast<size_t>(i)].element(k), one.element(k));
    }
    // Index 3 is after: flat_group gives y 7, its slider at 0 adds nothing, and the flat slider at
    // 1 adds z 1.
    expect_near(transform_point({0, 0, 0}, matrices[3]), {0, 7, 1}, 1e-4f);
}

struct rendering_thread : ktthread_class {
    rendering_thread() : ktthread_class("render", 0, true) {}
    // Reporting itself as a rendering thread makes part_joint_matrix, called from run, read the
    // joint's render value.
    bool is_rendering_thread() override { return true; }
    void run() override { result = transform_point({0, 0, 0}, part_joint_matrix(part)); }
    part_class* part = nullptr;
    vec3 result;
};

TEST_F(world_matrices_test, rendering_threads_read_the_render_value)
{
    part_class* slider = joint_part(root(), joint_slider, 1);
    slider->joint.render_value = slider->joint.value;
    slider->joint.render_value.value.values[0] = 3;
    // On the test's own thread the value 1 is used, not the render value 3.
    expect_near(transform_point({0, 0, 0}, part_joint_matrix(slider)), {0, 0, 1}, 1e-4f);
    auto* thread = new rendering_thread;
    thread->part = slider;
    thread->resume();
    // join waits for run to finish before result is read.
    thread->join();
    expect_near(thread->result, {0, 0, 3}, 1e-4f);
    delete thread;
}

TEST_F(world_matrices_test, camera_joint_without_master_mode_is_the_identity)
{
    part_class* camera = add_part(root());
    camera->joint.set_type(false, joint_camera);
    // With master_mode as constructed, the camera joint gives exactly the identity, checked
    // element by element.
    mat4 m = part_joint_matrix(camera);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m.element(i), mat4_identity.element(i));
}

TEST_F(world_matrices_test, camera_joint_with_a_master_mode_gives_a_finite_placement)
{
    part_class* camera = add_part(root());
    camera->joint.set_type(false, joint_camera);
    camera->camera.master_mode = 1;
    mat4 m = part_joint_matrix(camera);
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(std::isfinite(m.element(i)));
}

TEST_F(world_matrices_test, unknown_kind_raises_414)
{
    part_class* part = add_part(root());
    // part_joint_matrix does not handle type 7 and raises error 414 with the text
    // expect_zolve_error checks.
    part->joint.type = 7;
    expect_zolve_error(414, "MAT 391", [&] { part_joint_matrix(part); });
}

// A part bound as a whole to a joint carries its children with the joint's
// pose; the binding counts only when skin is asked for.
TEST_F(world_matrices_test, skin_bound_part_follows_its_joint)
{
    part_class* joint = joint_part(root(), joint_slider, 2);
    // The axis becomes the z axis through the origin and the joint part sits at x 5, so a bound
    // leaf lands at (5, 0, 2): the slide of 2 plus that translation.
    joint->joint.points[0] = {0, 0, 0};
    joint->joint.points[1] = {0, 0, 1};
    joint->transformation = translation_matrix({5, 0, 0});
    part_class* skin = add_part(root());
    sphere_class* leaf = add_sphere(skin);
    struct row {
        bool bound;
        bool with_skin;
        vec3 expected;
    };
    // The leaf moves only when it is bound and skin is asked for; either one alone leaves it at
    // the origin, and both matrix functions agree each time.
    const row rows[] = {
        {false, true, {0, 0, 0}},
        {true, false, {0, 0, 0}},
        {true, true, {5, 0, 2}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "bound " << r.bound << " with skin " << r.with_skin);
        // Cleared on each row so bindings from the previous row do not build up.
        skin->skin_bindings.clear();
        if (r.bound)
            skin->skin_bindings.append(joint, 1.0f);
        expect_near(transform_point({0, 0, 0}, parent_chain_matrix(leaf, nullptr, true, r.with_skin)),
                    r.expected, 1e-4f);
        expect_near(transform_point({0, 0, 0}, shape_world_matrix(leaf, r.with_skin)), r.expected, 1e-4f);
    }
    // A binding without a joint binds nothing.
    skin->skin_bindings.clear();
    skin->skin_bindings.append(nullptr, 1.0f);
    expect_near(transform_point({0, 0, 0}, shape_world_matrix(leaf, true)), {0, 0, 0}, 1e-4f);
    skin->skin_bindings.clear();
}

// A path joint moves along the line just before it, clamped to the line's
// ends; without a line there it does not move.
TEST_F(world_matrices_test, path_joint_follows_the_line_before_it)
{
    auto* line = new line_class(nullptr);
    root()->insert_child(line, -1);
    control_point_class start, end;
    start.anchor_point = {0, 0, 0};
    end.anchor_point = {4, 0, 0};
    line->control_points.append(start);
    line->control_points.append(end);
    part_class* path = joint_part(root(), joint_along_path, 0);
    // Each pair is a joint value and the expected x on the 4-long line; the value is a clamped
    // fraction of the way along, so -1 stays at 0, 0.5 reaches 2 and 2 stops at 4.
    const float rows[][2] = {{-1, 0}, {0, 0}, {0.5f, 2}, {1, 4}, {2, 4}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row[0]);
        path->joint.set_scalar(row[0]);
        expect_near(transform_point({0, 0, 0}, part_joint_matrix(path)), {row[1], 0, 0}, 1e-4f);
    }
    sphere_class* between = new sphere_class(nullptr);
    // With a sphere between the line and the path joint, the shape just before the joint is no
    // longer a line, so the joint stays where it is.
    between->insert_after(line);
    expect_near(transform_point({0, 0, 0}, part_joint_matrix(path)), {0, 0, 0}, 1e-4f);
}

}  // namespace
