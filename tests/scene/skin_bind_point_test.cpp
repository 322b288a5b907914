#include "scene/skin_bind_point.h"

#include "scene/joint_class.h"
#include "scene/part_class.h"
#include "scene/skin_binding_list.h"
#include "support/part_tree.h"

#include <gtest/gtest.h>

namespace {

struct skin_bind_point_test : loose_tree_test {
    // A slider joint (not moved) centred at c.
    part_class* joint_at(part_class* parent, const vec3& c)
    {
        part_class* part = add_part(parent);
        part->joint.set_type(false, joint_slider);
        part->joint.points[0] = c;
        part->joint.points[1] = c + vec3{0, 0, 1};
        part->joint.set_scalar(0.0f);
        return part;
    }
};

// A bone from K at (0, 10, 0) up to J at the origin.
TEST_F(skin_bind_point_test, the_weight_blends_across_the_joint)
{
    part_class* j = joint_at(root(), {0, 0, 0});
    joint_at(j, {0, 10, 0});
    struct row {
        vec3 point;
        float weight;
    };
    const row rows[] = {
        {{0, 9, 0}, 1.0f},   // far along the bone on the child side
        {{0, -5, 0}, 0.0f},  // beyond the joint's bisecting plane
        {{5, 0, 0}, 0.5f},   // in that plane
    };
    skin_binding_list out;
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.point.x << " " << r.point.y);
        skin_bind_point(root(), r.point, out);
        ASSERT_EQ(out.count(), 1);
        EXPECT_EQ(out.entry(0).joint(), j);
        EXPECT_NEAR(out.entry(0).weight, r.weight, 1e-5f);
    }
    // A blend factor up to 0.0002 binds hard.
    j->joint.blend_factor = 0.0002f;
    skin_bind_point(root(), {0, -5, 0}, out);
    ASSERT_EQ(out.count(), 1);
    EXPECT_FLOAT_EQ(out.entry(0).weight, 1.0f);
}

TEST_F(skin_bind_point_test, no_bone_no_binding)
{
    joint_at(root(), {0, 0, 0});  // a joint without a joint child starts no bone
    skin_binding_list out;
    out.append(nullptr, 1.0f);
    skin_bind_point(root(), {1, 1, 1}, out);
    EXPECT_EQ(out.count(), 0);
}

// J, K, L, M bend back so that the bone M-L passes nearer the point than
// L-K: the second search still stops at the first bone of the branch.
TEST_F(skin_bind_point_test, the_second_joint_is_the_first_bone_down_each_branch)
{
    part_class* j = joint_at(root(), {0, 0, 0});
    part_class* k = joint_at(j, {0, 10, 0});
    part_class* l = joint_at(k, {10, 10, 0});
    joint_at(l, {10, 1, 0});
    skin_binding_list out;
    skin_bind_point(root(), {4, 1, 0}, out);
    ASSERT_EQ(out.count(), 2);
    EXPECT_EQ(out.entry(0).joint(), j);
    EXPECT_EQ(out.entry(1).joint(), k);
    EXPECT_GT(out.entry(1).weight, 0.0002f);
}

TEST_F(skin_bind_point_test, binding_the_selected_points_of_a_part_reaches_every_leaf_below)
{
    part_class* j = joint_at(root(), {0, 0, 0});
    joint_at(j, {0, 10, 0});
    part_class* holder = add_part(root());
    sphere_class* a = add_sphere(holder);
    sphere_class* b = add_sphere(add_part(holder));
    sphere_class* unselected = add_sphere(holder);
    a->point_selected = b->point_selected = 1;
    skin_bind_selected(holder, root());
    EXPECT_EQ(a->skin_bindings.count(), 1);
    EXPECT_EQ(b->skin_bindings.count(), 1);
    EXPECT_EQ(unselected->skin_bindings.count(), 0);
}

}  // namespace
