/*
 * Checks that apply_transform re-expresses each kind of shape's data under a new matrix, and that
 * move_shape_before uses it so a shape keeps its world position when it changes parent. The tree
 * tests build on loose_tree_test and compare world points through shape_world_matrix. The sweep
 * tests fill shape_modification_class blocks by hand and read them back. Sweep kinds other than 1
 * and 2 must raise a zolve error.
 */
#include "foundation/errors.h"
#include "foundation/matrix_builders.h"
#include "scene/disk_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/shape_modification_class.h"
#include "scene/tree_links.h"
#include "scene/world_matrices.h"
#include "support/expect_zolve_error.h"
#include "support/math_test_support.h"
#include "support/part_tree.h"

#include <gtest/gtest.h>

namespace {

// Adds a helper that puts the move target under a part whose matrix is not the identity, so moving
// a shape there must change its stored data.
struct apply_transform_test : loose_tree_test {
    // A part translated by (10, 0, 0) holding one sphere to move in front of.
    sphere_class* target_in_moved_part()
    {
        part_class* part = add_part(root());
        part->transformation = translation_matrix({10, 0, 0});
        return add_sphere(part);
    }
};

TEST_F(apply_transform_test, line_moved_into_a_translated_part_keeps_its_world_points)
{
    sphere_class* target = target_in_moved_part();
    auto* line = new line_class(nullptr);
    root()->insert_child(line, -1);
    // The points given here are the world positions the move must keep.
    control_point_class point({1, 2, 3});
    // Independent handles keep the positions they were set to, so each handle is checked on its
    // own after the move.
    point.set_handle_kind(handle_kind_independent);
    point.set_in_handle({0, 2, 3});
    point.set_out_handle({2, 2, 3});
    line->control_points.append(point);
    line->control_points.append(control_point_class({4, 5, 6}));

    // The line leaves the root for the translated part. Its points are re-expressed so that the
    // line's world matrix carries them back to the positions they had, for example the anchor back
    // to (1, 2, 3).
    move_shape_before(line, target);
    ASSERT_EQ(line->parent(), target->parent());
    const mat4 world = shape_world_matrix(line, true);
    const control_point_class& first = line->control_points[0];
    expect_near(transform_point(first.anchor_point, world), {1, 2, 3});
    expect_near(transform_point(first.in_handle_point, world), {0, 2, 3});
    expect_near(transform_point(first.out_handle_point, world), {2, 2, 3});
    expect_near(transform_point(line->control_points[1].anchor_point, world), {4, 5, 6});
    // The part's matrix is a translation with no mirroring, and the flag is expected to stay
    // clear.
    EXPECT_EQ(line->flipped, 0);
}

TEST_F(apply_transform_test, light_moved_into_a_turned_part_keeps_its_world_place)
{
    part_class* part = add_part(root());
    // A turn about the z axis combined with a translation, so the move changes both the light's
    // position and its direction.
    part->transformation =
        rotation_about_matrix({0, 0, 0}, {0, 0, 1}, 1.5707964f) * translation_matrix({10, 0, 0});
    sphere_class* target = add_sphere(part);
    auto* light = new light_class(nullptr);
    root()->insert_child(light, -1);
    light->position = {1, 2, 3};
    light->direction = {1, 0, 0};

    move_shape_before(light, target);
    const mat4 world = shape_world_matrix(light, true);
    expect_near(transform_point(light->position, world), {1, 2, 3}, 1e-4f);
    // The direction goes through transform_vector, which ignores translation, and must still have
    // unit length after the move.
    expect_near(transform_vector(light->direction, world), {1, 0, 0}, 1e-4f);
    EXPECT_NEAR(vec3_length(light->direction), 1.0f, 1e-5f);
}

TEST(apply_transform, light_scaled_to_nothing_keeps_its_direction)
{
    light_class light(nullptr);
    light.position = {1, 2, 3};
    light.direction = {0, 0, 1};
    // A zero scale sends every position to the origin and would shrink the direction to nothing;
    // the direction is left as it was instead.
    light.apply_transform(uniform_scaling_matrix(0));
    EXPECT_EQ(light.position, vec3(0, 0, 0));
    EXPECT_EQ(light.direction, vec3(0, 0, 1));
}

TEST(apply_transform, extrusion_turns_without_the_translation)
{
    line_class line(nullptr);
    line.sweep.assign(new shape_modification_class);
    // Kind 1 is the sweep this test calls an extrusion; its first three block values act as a
    // vector.
    line.sweep->kind = 1;
    line.sweep->shape_block[0] = 1;
    line.sweep->shape_block[1] = 1;
    // Only the scaling reaches the vector: (1, 1, 0) times (2, 3, 1) gives (2, 3, 0), and the
    // translation by 5 leaves no trace.
    line.apply_transform(scaling_matrix({2, 3, 1}) * translation_matrix({5, 5, 5}));
    EXPECT_EQ(line.sweep->shape_block[0], 2);
    EXPECT_EQ(line.sweep->shape_block[1], 3);
    EXPECT_EQ(line.sweep->shape_block[2], 0);
}

TEST(apply_transform, revolution_keeps_its_inverse)
{
    disk_class disk(nullptr);
    disk.sweep.assign(new shape_modification_class);
    // Kind 2 keeps a whole 4x4 matrix in shape_block, element by element, with its inverse in
    // inverse_block.
    disk.sweep->kind = 2;
    const mat4 m = translation_matrix({1, 2, 3}) * uniform_scaling_matrix(2);
    for (int i = 0; i < 16; ++i)
        disk.sweep->shape_block[i] = mat4_identity.element(i);
    // Starting from the identity, the block becomes m itself and the stored inverse is recomputed
    // to match.
    disk.apply_transform(m);
    mat4 r;
    for (int i = 0; i < 16; ++i)
        r.element(i) = disk.sweep->shape_block[i];
    expect_near(r, m);
    expect_near(disk.sweep->inverse_block, m.inverse());
}

TEST(apply_transform, unknown_sweep_kinds_are_refused)
{
    line_class line(nullptr);
    line.sweep.assign(new shape_modification_class);
    line.sweep->kind = 3;
    disk_class disk(nullptr);
    disk.sweep.assign(new shape_modification_class);
    disk.sweep->kind = 7;
    // Each pair gives the shape and the number its refusal message must end with; kind 3 on a line
    // and kind 7 on a disk are both refused.
    for (auto [shape, line_number] : {std::pair<shape_class*, int>{&line, 737}, {&disk, 762}}) {
        SCOPED_TRACE(line_number);
        expect_zolve_error(414, "SHAPEOP " + std::to_string(line_number),
                           [&] { shape->apply_transform(mat4_identity); });
    }
}

}  // namespace
