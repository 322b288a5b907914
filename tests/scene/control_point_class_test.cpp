/*
 * Tests control_point_class, a curve point with an anchor, an in/out handle pair marked by
 * handle_kind and a lateral pair marked by lateral_kind. In kind 0 there are no handles, and unset
 * handles read as the anchor. Setting a handle gives kind 1, and kind 2 marks a linked pair. Most
 * tests set handles and then read the kinds, point counts and point_at indices derived from them;
 * the last test covers how copies pass on stored joint paths.
 */
#include "scene/control_point_class.h"

#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "scene/stored_joint_paths.h"
#include "support/expect_zolve_error.h"

#include <gtest/gtest.h>

namespace {

void expect_point(const vec3& actual, float x, float y, float z)
{
    EXPECT_FLOAT_EQ(actual.x, x);
    EXPECT_FLOAT_EQ(actual.y, y);
    EXPECT_FLOAT_EQ(actual.z, z);
}

// A translation matrix with a chosen last element, so that transform's division by that element
// can be tested.
mat4 translation_by(float x, float y, float z, float last = 1)
{
    mat4 m(vec3(x, y, z));
    m.m[3][3] = last;
    return m;
}

}  // namespace

TEST(control_point, new_point_has_no_handles)
{
    control_point_class p(vec3(1, 2, 3));
    EXPECT_EQ(p.handle_kind, 0);
    EXPECT_EQ(p.lateral_kind, 0);
    EXPECT_EQ(p.selected, 0);
    EXPECT_EQ(p.skin_bindings.count(), 0);
    // An unset handle reads as the anchor.
    expect_point(p.in_handle(), 1, 2, 3);
    expect_point(p.out_handle(), 1, 2, 3);
    expect_point(p.lateral_in_handle(), 1, 2, 3);
    EXPECT_FALSE(p.has_in_handle());
    EXPECT_EQ(p.point_count(), 1);
}

TEST(control_point, setting_in_handle_gives_independent_kind_with_out_at_anchor)
{
    control_point_class p(vec3(1, 0, 0));
    p.set_in_handle(vec3(0, 0, 0));
    EXPECT_EQ(p.handle_kind, 1);
    // Setting one handle leaves the other one at the anchor.
    expect_point(p.out_handle(), 1, 0, 0);
    EXPECT_TRUE(p.has_in_handle());
    EXPECT_FALSE(p.has_out_handle());
}

TEST(control_point, setting_out_handle_of_linked_point_unlinks)
{
    control_point_class p(vec3(0, 0, 0));
    p.set_handle_kind(2);
    p.set_out_handle(vec3(1, 0, 0));
    EXPECT_EQ(p.handle_kind, 1);
    expect_point(p.in_handle(), 0, 0, 0);
}

TEST(control_point, retracting_both_handles_returns_to_kind_none)
{
    control_point_class p(vec3(0, 0, 0));
    p.set_in_handle(vec3(-1, 0, 0));
    p.set_out_handle(vec3(1, 0, 0));
    p.set_linked(true);
    // Retracting one handle of a linked pair keeps kind 2 while the other handle remains; the kind
    // returns to 0 only when both are gone.
    p.retract_in_handle();
    EXPECT_EQ(p.handle_kind, 2);
    p.retract_out_handle();
    EXPECT_EQ(p.handle_kind, 0);

    // The lateral pair follows the same rule: with one handle left its kind is 1.
    p.set_lateral_out_handle(vec3(0, 1, 0));
    p.retract_lateral_in_handle();
    EXPECT_EQ(p.lateral_kind, 1);
    p.retract_lateral_out_handle();
    EXPECT_EQ(p.lateral_kind, 0);
}

TEST(control_point, set_handle_kind_result_and_initialisation)
{
    control_point_class p(vec3(5, 5, 5));
    p.in_handle_point = vec3(9, 9, 9);
    // Choosing kind 1 returns 1 and puts the stray in handle back on the anchor.
    EXPECT_EQ(p.set_handle_kind(1), 1);
    expect_point(p.in_handle_point, 5, 5, 5);
    p.in_handle_point = vec3(4, 5, 5);
    EXPECT_EQ(p.set_handle_kind(2), 2);
    EXPECT_EQ(p.set_handle_kind(1), 2);  // the previous kind when it was linked
    // Leaving the linked kind keeps the handle where it was.
    expect_point(p.in_handle_point, 4, 5, 5);
    EXPECT_EQ(p.set_lateral_kind(2), 2);
    // Lateral kind 2 starts with its out handle on the anchor.
    expect_point(p.lateral_out_handle_point, 5, 5, 5);
}

TEST(control_point, linking_without_handles_keeps_kind_none)
{
    control_point_class p(vec3(0, 0, 0));
    p.set_linked(true);
    // Linking needs handles; without them the kind stays 0.
    EXPECT_EQ(p.handle_kind, 0);
    p.set_lateral_linked(true);
    EXPECT_EQ(p.lateral_kind, 0);
}

TEST(control_point, update_linked_follows_collinearity)
{
    control_point_class p(vec3(0, 0, 0));
    p.set_in_handle(vec3(-1, 0, 0));
    p.set_out_handle(vec3(2, 0, 0));
    // The in handle at (-1, 0, 0) and the out handle at (2, 0, 0) point in opposite directions on
    // one line, so the pair counts as linked.
    p.update_linked();
    EXPECT_EQ(p.handle_kind, 2);
    p.out_handle_point = vec3(1, 1, 0);
    p.update_linked();
    // With the out handle moved off the line to (1, 1, 0), the pair falls back to independent.
    EXPECT_EQ(p.handle_kind, 1);
    EXPECT_TRUE(nearly_collinear(vec3(1, 0, 0), vec3(3, 0, 0)));
    // A zero vector counts as collinear with any vector.
    EXPECT_TRUE(nearly_collinear(vec3(0, 0, 0), vec3(3, 1, 0)));
    EXPECT_FALSE(nearly_collinear(vec3(1, 0, 0), vec3(0, 1, 0)));
}

TEST(control_point, point_counts_and_kinds)
{
    // Kind 0 is the anchor alone, kinds 1 and 2 add two handles, and kind 3 gives 0.
    EXPECT_EQ(points_for_kind(0), 1);
    EXPECT_EQ(points_for_kind(1), 3);
    EXPECT_EQ(points_for_kind(2), 3);
    EXPECT_EQ(points_for_kind(3), 0);
    // Kinds above 3 raise a zolve error.
    expect_zolve_error(414, "controlpoints 160", [&] { points_for_kind(4); });
    control_point_class p(vec3(0, 0, 0));
    EXPECT_EQ(p.point_count(), 1);
    p.set_handle_kind(1);
    EXPECT_EQ(p.point_count(), 3);
    p.set_lateral_kind(2);
    // The lateral pair adds its two handles to the three already counted.
    EXPECT_EQ(p.point_count(), 5);
    p.handle_kind = 3;
    // Kind 3 makes the whole count 0.
    EXPECT_EQ(p.point_count(), 0);
}

TEST(control_point, point_numbering_shifts_without_handles)
{
    control_point_class p(vec3(0, 0, 0));
    p.set_lateral_in_handle(vec3(0, -1, 0));
    p.set_lateral_out_handle(vec3(0, 1, 0));
    const control_point_class& c = p;
    // With no main handles, indices 1 and 2 are the lateral in and out handles.
    expect_point(c.point_at(1), 0, -1, 0);
    expect_point(c.point_at(2), 0, 1, 0);
    // The non-const point_at returns a reference, so writing through it moves the lateral out
    // handle.
    p.point_at(2) = vec3(0, 2, 0);
    expect_point(p.lateral_out_handle(), 0, 2, 0);
    p.set_in_handle(vec3(-1, 0, 0));
    // Once main handles exist they take indices 1 and 2 and push the lateral pair to 3 and 4; an
    // index past them, such as 7, gives the anchor.
    expect_point(c.point_at(1), -1, 0, 0);
    expect_point(c.point_at(4), 0, 2, 0);
    expect_point(c.point_at(7), 0, 0, 0);
}

TEST(control_point, combine_handle_kinds_table)
{
    // The row is the first kind and the column the second: kind 0 yields the other kind, kind 1
    // always wins, and 2 with 0 or 2 stays 2.
    const int expected[3][3] = {{0, 1, 2}, {1, 1, 1}, {2, 1, 2}};
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
            EXPECT_EQ(combine_handle_kinds(a, b), expected[a][b]) << a << " " << b;
}

TEST(control_point, sum_and_scaled_form_averages)
{
    control_point_class a(vec3(0, 0, 0));
    a.set_out_handle(vec3(1, 0, 0));
    control_point_class b(vec3(2, 0, 0));
    b.skin_bindings.append(nullptr, 1);
    // sum adds point by point and scaled halves the result: anchors 0 and 2 give 1, out handles 1
    // and 2 give 1.5, in handles 0 and 2 give 1. Kinds 1 and 0 combine to 1, and skin bindings are
    // not carried over.
    control_point_class mean = a.sum(b).scaled(0.5f);
    expect_point(mean.anchor_point, 1, 0, 0);
    expect_point(mean.out_handle(), 1.5f, 0, 0);
    expect_point(mean.in_handle(), 1, 0, 0);
    EXPECT_EQ(mean.handle_kind, 1);
    EXPECT_EQ(mean.skin_bindings.count(), 0);
}

TEST(control_point, translate_relative_absolute_and_transform)
{
    control_point_class p(vec3(1, 1, 1));
    p.set_out_handle(vec3(2, 1, 1));
    // translate moves the anchor and its handles together.
    p.translate(vec3(1, 0, 0));
    expect_point(p.anchor_point, 2, 1, 1);
    expect_point(p.out_handle(), 3, 1, 1);
    // The relative form stores handles as offsets from the anchor, so (3, 1, 1) minus (2, 1, 1)
    // gives (1, 0, 0); the absolute form adds the anchor back.
    p.make_handles_relative();
    expect_point(p.out_handle_point, 1, 0, 0);
    p.make_handles_absolute();
    expect_point(p.out_handle_point, 3, 1, 1);

    control_point_class q = p.transformed(translation_by(0, 0, 1));
    expect_point(q.anchor_point, 2, 1, 2);
    expect_point(q.out_handle(), 3, 1, 2);
    expect_point(p.anchor_point, 2, 1, 1);
    p.transform(translation_by(0, 0, 0, 2));  // divides by the last element
    // (2, 1, 1) divided by 2 gives (1, 0.5, 0.5).
    expect_point(p.anchor_point, 1, 0.5f, 0.5f);
}

TEST(control_point, take_position_and_handles_moves_lateral_pair)
{
    control_point_class p(vec3(0, 0, 0));
    p.set_lateral_out_handle(vec3(0, 1, 0));
    control_point_class q(vec3(1, 0, 0));
    q.set_in_handle(vec3(0.5f, 0, 0));
    // p takes q's anchor, kind and in handle. With false, p's lateral out handle moves along with
    // the anchor, from (0, 1, 0) to (1, 1, 0).
    p.take_position_and_handles(q, false);
    expect_point(p.anchor_point, 1, 0, 0);
    EXPECT_EQ(p.handle_kind, 1);
    expect_point(p.in_handle(), 0.5f, 0, 0);
    expect_point(p.lateral_out_handle(), 1, 1, 0);
    // With true the lateral pair comes from q as well, and q has none.
    p.take_position_and_handles(q, true);
    EXPECT_EQ(p.lateral_kind, 0);
}

TEST(control_point, assign_keeping_handles)
{
    control_point_class p(vec3(0, 0, 0));
    p.set_out_handle(vec3(1, 0, 0));
    control_point_class q(vec3(5, 5, 5));
    q.set_lateral_in_handle(vec3(5, 4, 5));
    q.selected = 1;
    q.mark = 7;
    // p keeps its own anchor and out handle but takes q's lateral pair, selection and mark.
    p.assign_keeping_handles(q);
    expect_point(p.anchor_point, 0, 0, 0);
    expect_point(p.out_handle(), 1, 0, 0);
    EXPECT_EQ(p.lateral_kind, 1);
    EXPECT_EQ(p.selected, 1);
    EXPECT_EQ(p.mark, 7);
}

TEST(control_point, swaps_and_clear)
{
    control_point_class p(vec3(0, 0, 0));
    p.set_in_handle(vec3(-1, 0, 0));
    p.set_out_handle(vec3(1, 0, 0));
    p.swap_in_out();
    expect_point(p.in_handle(), 1, 0, 0);
    // swap_pairs exchanges the main and lateral pairs together with their kinds, so the handles
    // end up in the lateral pair.
    p.swap_pairs();
    EXPECT_EQ(p.handle_kind, 0);
    EXPECT_EQ(p.lateral_kind, 1);
    expect_point(p.lateral_in_handle(), 1, 0, 0);
    p.selected = 1;
    // clear_handles also clears the selection.
    p.clear_handles();
    EXPECT_EQ(p.lateral_kind, 0);
    EXPECT_EQ(p.selected, 0);
}

TEST(control_point, copies_take_the_stored_references_over)
{
    control_point_class p(vec3(0, 0, 0));
    p.skin_bindings.append(nullptr, 0.5f);
    p.skin_bindings.append(nullptr, 0.25f);
    p.skin_bindings.append(nullptr, 0.25f);
    p.rest_pose_depth = 2;
    p.skin_bindings.set_stored_paths(new stored_joint_paths);
    // The copy takes over the stored paths and leaves p with none, while both keep the three
    // bindings and the copy gets the rest pose depth.
    control_point_class copy(p);
    EXPECT_EQ(p.skin_bindings.stored_paths(), nullptr);
    EXPECT_NE(copy.skin_bindings.stored_paths(), nullptr);
    EXPECT_EQ(copy.skin_bindings.count(), 3);
    EXPECT_EQ(p.skin_bindings.count(), 3);
    EXPECT_FLOAT_EQ(copy.skin_bindings.entry(2).weight, 0.25f);
    EXPECT_EQ(copy.rest_pose_depth, 2);
    control_point_class other;
    // assign moves the stored paths the same way.
    other.assign(copy);
    EXPECT_EQ(copy.skin_bindings.stored_paths(), nullptr);
    EXPECT_NE(other.skin_bindings.stored_paths(), nullptr);
}
