/*
 * Tests geometry slots: centres, morphing across a morph part's children, rebinding on
 * duplication, gathering skin joints, the light-joint factor, line chains with holes, the point
 * skin matrix and sweep blending. The fixture extends loose_tree_test with morph_part, which adds
 * a part under the root and gives its joint the joint_morph type, so the shapes placed in it act
 * as morph targets for one another.
 */
#include "foundation/matrix_builders.h"
#include "geometry/polygon_mesh_data.h"
#include "scene/control_point_class.h"
#include "scene/joint_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/shape_list.h"
#include "scene/skin_binding_list.h"
#include "scene/sphere_class.h"
#include "support/math_test_support.h"
#include "support/part_tree.h"

#include <gtest/gtest.h>

namespace {

struct shape_geometry_slots_test : loose_tree_test {
    part_class* morph_part()
    {
        part_class* part = add_part(root());
        part->joint.set_type(false, joint_morph);
        return part;
    }
};

// An empty line's centre is the origin, and a line's centre is the mean of its points: ((0+2+4)/3,
// (0+0+6)/3) gives (2,2,0). A slider part's centre is its joint's first point.
TEST_F(shape_geometry_slots_test, centres)
{
    line_class* empty = add_line(root(), {});
    EXPECT_EQ(empty->center(), (vec3{0, 0, 0}));
    line_class* line = add_line(root(), {{0, 0, 0}, {2, 0, 0}, {4, 6, 0}});
    expect_near(line->center(), {2, 2, 0});
    part_class* part = add_part(root());
    part->joint.set_type(false, joint_slider);
    part->joint.points[0] = {1, 2, 3};
    EXPECT_EQ(part->center(), (vec3{1, 2, 3}));
}

// With three children, t moves through them in steps of 0.5: 0.5 reaches the first target, 1
// reaches the second, and 0.75 lands halfway at (2,2,0). At 0.25 the sphere stops halfway between
// itself and the first target, at (1,0,0).
TEST_F(shape_geometry_slots_test, spheres_blend_between_the_pair_of_targets_around_t)
{
    part_class* morph = morph_part();
    sphere_class* s = add_sphere(morph);
    add_sphere(morph)->transformation = translation_matrix({2, 0, 0});
    add_sphere(morph)->transformation = translation_matrix({2, 4, 0});
    struct row {
        float t;
        vec3 centre;
    };
    const row rows[] = {{0.5f, {2, 0, 0}}, {0.75f, {2, 2, 0}}, {1.0f, {2, 4, 0}}, {0.25f, {1, 0, 0}}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.t);
        // Reset before each row, so every blend starts from the sphere's own identity and not from
        // the last result.
        s->transformation = mat4_identity;
        s->morph_to(r.t);
        expect_near(s->center(), r.centre, 1e-5f);
    }
    s->transformation = translation_matrix({9, 9, 9});
    s->morph_to(-1.0f);  // negative: nothing
    EXPECT_EQ(s->center(), (vec3{9, 9, 9}));
}

// The target has three points and the source two. Morphing at 0 keeps the two points, their
// positions and their handles, but every point's handle_kind comes out independent.
TEST_F(shape_geometry_slots_test, a_line_morphed_at_0_keeps_its_geometry_with_handle_kinds_1)
{
    part_class* morph = morph_part();
    line_class* line = add_line(morph, {{0, 0, 0}, {1, 0, 0}});
    line->control_points[1].handle_kind = handle_kind_linked;
    line->control_points[1].in_handle_point = {0.5f, 1, 0};
    line->control_points[1].out_handle_point = {1.5f, -1, 0};
    add_line(morph, {{5, 5, 5}, {6, 6, 6}, {7, 7, 7}});
    line->morph_to(0.0f);
    ASSERT_EQ(line->control_points.count(), 2);
    expect_near(line->control_points[0].position(), {0, 0, 0});
    expect_near(line->control_points[1].position(), {1, 0, 0});
    expect_near(line->control_points[1].in_handle_point, {0.5f, 1, 0});
    expect_near(line->control_points[1].out_handle_point, {1.5f, -1, 0});
    for (const control_point_class& p : line->control_points)
        EXPECT_EQ(p.handle_kind, handle_kind_independent);
}

TEST_F(shape_geometry_slots_test, a_mesh_morph_with_differing_vertex_counts_changes_nothing)
{
    part_class* morph = morph_part();
    auto* mesh = new polygon_mesh_class(nullptr);
    mesh->mesh.add_vertex(mesh_vertex({1, 0, 0}, 1.0f));
    morph->insert_child(mesh, -1);
    auto* other = new polygon_mesh_class(nullptr);
    other->mesh.add_vertex(mesh_vertex({3, 0, 0}, 1.0f));
    other->mesh.add_vertex(mesh_vertex({4, 0, 0}, 1.0f));
    morph->insert_child(other, -1);
    mesh->morph_to(1.0f);
    EXPECT_EQ(mesh->mesh.vertices[0].position, (vec3{1, 0, 0}));
    other->mesh.remove_vertex(1);
    mesh->morph_to(0.5f);
    expect_near(mesh->mesh.vertices[0].position, {2, 0, 0});
}

// duplicate(true, nullptr) copies the holder with its joint and sphere. The copied sphere's
// binding to the joint inside the subtree points at the copied joint, its binding to the part
// outside stays on that part, and the source keeps its own joint.
TEST_F(shape_geometry_slots_test, a_duplicated_subtree_binds_to_the_copied_joint)
{
    part_class* holder = add_part(root());
    part_class* joint = add_part(holder);
    joint->joint.set_type(false, joint_slider);
    part_class* outside = add_part(root());
    sphere_class* sphere = add_sphere(holder);
    sphere->skin_bindings.append(joint, 1.0f);
    sphere->skin_bindings.append(outside, 0.5f);
    shape_list list = shape_list::from_shape(holder);
    list.duplicate(true, nullptr);
    ASSERT_EQ(list.count, 1);
    part_class* copy = as_part(list[0]);
    ASSERT_NE(copy, holder);
    std::vector<shape_class*> copied = children_of(copy);
    ASSERT_EQ(copied.size(), 2u);
    auto* copied_sphere = static_cast<sphere_class*>(copied[1]);
    EXPECT_EQ(copied_sphere->skin_bindings.entry(0).joint(), copied[0]);
    EXPECT_EQ(copied_sphere->skin_bindings.entry(1).joint(), outside);
    EXPECT_EQ(sphere->skin_bindings.entry(0).joint(), joint);
}

// Walking from root, a's binding records the joint in seen and a in bound. b binds only the joint
// already seen, so it is not added.
TEST_F(shape_geometry_slots_test, collecting_the_joints_of_bound_shapes)
{
    part_class* skeleton = add_part(root());
    part_class* joint = add_part(skeleton);
    part_class* body = add_part(root());
    sphere_class* a = add_sphere(body);
    sphere_class* b = add_sphere(body);
    a->skin_bindings.append(joint, 1.0f);
    b->skin_bindings.append(joint, 1.0f);
    shape_list bound, seen;
    const shape_list joints = shape_list::from_shape(skeleton);
    root()->collect_skin_joints(bound, joints, seen);
    ASSERT_EQ(seen.count, 1);
    EXPECT_EQ(seen[0], joint);
    ASSERT_EQ(bound.count, 1);  // b met the joint already seen
    EXPECT_EQ(bound[0], a);
    // A shape under one already bound adds nothing.
    shape_list bound_body = shape_list::from_shape(body), seen_again;
    body->collect_skin_joints(bound_body, joints, seen_again);
    EXPECT_EQ(seen_again.count, 0);
}

}  // namespace

#include "scene/shape_geometry_helpers.h"

namespace {

// The factor multiplies the scalars of every light joint above the shape and skips plain parts: 2
// × 0.5 = 1, then 2 × 3 = 6. root has none above it, so it gives 1.
TEST_F(shape_geometry_slots_test, light_joint_factor_multiplies_every_light_joint_above)
{
    part_class* outer = add_part(root());
    outer->joint.set_type(false, joint_light);
    outer->joint.set_scalar(2.0f);
    part_class* plain = add_part(outer);
    part_class* inner = add_part(plain);
    inner->joint.set_type(false, joint_light);
    inner->joint.set_scalar(0.5f);
    sphere_class* s = add_sphere(inner);
    EXPECT_FLOAT_EQ(light_joint_factor(s), 1.0f);
    inner->joint.set_scalar(3.0f);
    EXPECT_FLOAT_EQ(light_joint_factor(s), 6.0f);
    EXPECT_FLOAT_EQ(light_joint_factor(root()), 1.0f);
}

// collect_line_chain takes the outline, then each hole line that follows it, each as its own
// control point list, and stops at the first line that is not a hole.
TEST_F(shape_geometry_slots_test, a_line_chain_takes_the_holes_that_follow)
{
    line_class* outline = add_line(root(), {{0, 0, 0}, {1, 0, 0}});
    line_class* hole = add_line(root(), {{0.5f, 0.5f, 0}});
    hole->set_hole(true);
    add_line(root(), {{9, 9, 9}});  // not a hole: the chain ends before it
    std::vector<control_point_list> chain;
    collect_line_chain(outline, chain);
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_EQ(chain[0].count(), 2);
    EXPECT_EQ(chain[1].count(), 1);
}

TEST_F(shape_geometry_slots_test, point_skin_matrix_takes_a_bound_point_back_through_the_lines_world)
{
    part_class* joint = add_part(root());
    joint->joint.set_type(false, joint_slider);
    joint->joint.points[1] = {0, 0, 2};
    joint->joint.set_scalar(1.0f);
    // A translated surface part: a bound point goes back through the line's
    // world matrix, which holds the part's transformation.
    part_class* surface = add_part(root());
    surface->part_type = 1;
    surface->transformation = translation_matrix({1, 0, 0});
    line_class* line = add_line(surface, {{0, 0, 0}});
    skin_binding_list list;
    // An empty binding list yields the identity.
    expect_near(point_skin_matrix(list, line), mat4_identity);
    list.append(joint, 1.0f);
    // The expected (-1,0,2) combines the inverse of the surface's (1,0,0) translation with the
    // slider's (0,0,2) offset at scalar 1.
    expect_near(transform_point({0, 0, 0}, point_skin_matrix(list, line)), {-1, 0, 2}, 1e-5f);
}

}  // namespace

#include "scene/shape_modification_class.h"
#include "support/expect_zolve_error.h"

namespace {

// Both lines sweep with kind 1, and shape_block[2] holds 2 and 6, so morphing at 0.5 blends it to
// 4. Kind 3 makes morph_to raise the error that the helper checks.
TEST_F(shape_geometry_slots_test, the_sweep_blend_of_extrusions_and_a_bad_kind)
{
    part_class* morph = morph_part();
    line_class* lines[2];
    for (int k = 0; k < 2; ++k) {
        lines[k] = add_line(morph, {{0, 0, 0}, {1, 0, 0}});
        lines[k]->sweep.assign(new shape_modification_class);
        lines[k]->sweep->kind = 1;
        lines[k]->sweep->shape_block[2] = 2.0f + 4.0f * static_cast<float>(k);
    }
    lines[0]->morph_to(0.5f);
    EXPECT_FLOAT_EQ(lines[0]->sweep->shape_block[2], 4.0f);
    lines[0]->sweep->kind = 3;
    lines[1]->sweep->kind = 3;
    expect_zolve_error(414, "SHAPEOP", 1680, [&] { lines[0]->morph_to(0.5f); });
}

}  // namespace
