/*
 * Tests control_point_list, a growable array of control points that also carries a closed flag and
 * an extra word. The checks cover its growth policy, insertion and removal with range checks that
 * throw zolve_error, reversal, collapsing to the centre, assign and destroy, moves, and transform.
 * They also follow per-point skin bindings as store_skin_references turns them into stored joint
 * paths and resolve_skin_references turns the paths back into joint pointers. Those two calls run
 * in that order, and resolving clears the stored paths it used.
 */
#include "scene/control_point_list.h"

#include "foundation/errors.h"
#include "foundation/matrix_builders.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/stored_joint_paths.h"
#include "support/expect_zolve_error.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// Point i sits at x = i, so later checks can read the list's order straight from anchor_point.x.
control_point_list line_of(int count)
{
    control_point_list list;
    for (int i = 0; i < count; ++i)
        list.append(control_point_class(vec3(static_cast<float>(i), 0, 0)));
    return list;
}

}  // namespace

// A plain list grows to fit exactly, with capacity 1 and then 2 after two appends. A bulk list
// reserves 50 slots on its first append.
TEST(control_point_list, grows_by_one_or_fifty)
{
    control_point_list list;
    list.append(control_point_class(vec3(0, 0, 0)));
    EXPECT_EQ(list.capacity(), 1);
    list.append(control_point_class(vec3(0, 0, 0)));
    EXPECT_EQ(list.capacity(), 2);
    control_point_list bulk;
    bulk.set_grows_in_bulk(true);
    bulk.append(control_point_class(vec3(0, 0, 0)));
    EXPECT_EQ(bulk.capacity(), 50);
    EXPECT_EQ(bulk.count(), 1);
}

TEST(control_point_list, a_long_line_is_copied_a_logarithmic_number_of_times_as_it_grows)
{
    // Growing by one point at a time copied the whole list on every append.
    control_point_list list;
    // This counts only the appends that changed capacity. Growing by one would give 5000 regrowths
    // and growing by a fixed fifty would give 100, so a limit of 80 rules out both.
    int growths = 0;
    for (int i = 0; i < 5000; ++i) {
        const int32_t before = list.capacity();
        list.append(control_point_class(vec3(static_cast<float>(i), 0, 0)));
        growths += list.capacity() != before;
    }
    EXPECT_EQ(list.count(), 5000);
    EXPECT_EQ(list[4999].position().x, 4999.0f);
    EXPECT_LT(growths, 80);
}

TEST(control_point_list, append_moves_stored_references_into_the_list)
{
    control_point_class p(vec3(1, 0, 0));
    p.skin_bindings.set_stored_paths(new stored_joint_paths);
    control_point_list list;
    list.append(p);
    // append moves the stored paths out of p instead of sharing them, so the source is left with a
    // null pointer and the list entry holds the paths.
    EXPECT_EQ(p.skin_bindings.stored_paths(), nullptr);
    EXPECT_NE(list[0].skin_bindings.stored_paths(), nullptr);
    list.append(control_point_class(vec3(2, 0, 0)));  // regrowth keeps them
    EXPECT_NE(list[0].skin_bindings.stored_paths(), nullptr);
}

TEST(control_point_list, insert_and_remove)
{
    control_point_list list = line_of(3);
    // The list starts as 0, 1, 2, and inserting 9 at index 1 gives 0, 9, 1, 2. The next insert
    // passes list[3], which refers into the list's own storage, and the expected 2 at the front
    // shows that its value survives the shift.
    list.insert(1, control_point_class(vec3(9, 0, 0)));
    list.insert(0, list[3]);
    ASSERT_EQ(list.count(), 5);
    const float expected[] = {2, 0, 9, 1, 2};
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(list[i].anchor_point.x, expected[i]);
    // Removing index 2 drops the 9 and leaves 2, 0, 1, 2.
    list.remove(2);
    EXPECT_EQ(list.count(), 4);
    EXPECT_FLOAT_EQ(list[2].anchor_point.x, 1);
    // With four points, index 4 equals the count and is out of range, as is -1.
    EXPECT_THROW(list.remove(4), zolve_error);
    EXPECT_THROW(list.item(-1), zolve_error);
}

TEST(control_point_list, reverse_swaps_handles_but_not_lateral_ones)
{
    control_point_list list = line_of(3);
    list[0].set_out_handle(vec3(0.5f, 1, 0));
    list[1].set_lateral_out_handle(vec3(1, 0, 1));
    // Reversing turns point 0 into point 2 and swaps its handles, so the out handle at y 1 becomes
    // the in handle. The lateral out handle on the middle point keeps its role.
    list.reverse();
    EXPECT_FLOAT_EQ(list[0].anchor_point.x, 2);
    EXPECT_FLOAT_EQ(list[2].anchor_point.x, 0);
    EXPECT_FLOAT_EQ(list[2].in_handle().y, 1);
    EXPECT_FLOAT_EQ(list[2].out_handle().y, 0);
    EXPECT_FLOAT_EQ(list[1].lateral_out_handle().z, 1);
}

TEST(control_point_list, reverse_refuses_bad_kinds_without_change)
{
    control_point_list list = line_of(3);
    // A handle_kind of 3 makes reverse throw, and point 0 still being at x 0 shows that nothing
    // was reordered first.
    list[2].handle_kind = 3;
    expect_zolve_error(414, "controlpoints 44", [&] { list.reverse(); });
    EXPECT_FLOAT_EQ(list[0].anchor_point.x, 0);
}

TEST(control_point_list, collapse_to_centre)
{
    control_point_list one = line_of(1);
    // A single point keeps its position.
    one.collapse_to_centre();
    EXPECT_FLOAT_EQ(one[0].anchor_point.x, 0);
    control_point_list list = line_of(3);
    list[0].set_out_handle(vec3(1, 1, 1));
    list[0].selected = 1;
    // Points at x 0, 1 and 2 all move to x 1. Each also loses its handle kind and its selection
    // flag.
    list.collapse_to_centre();
    ASSERT_EQ(list.count(), 3);
    for (const control_point_class& p : list) {
        EXPECT_FLOAT_EQ(p.anchor_point.x, 1);
        EXPECT_EQ(p.handle_kind, 0);
        EXPECT_EQ(p.selected, 0);
    }
}

TEST(control_point_list, assign_and_destroy)
{
    control_point_list list = line_of(4);
    list.set_closed(true);
    list.set_extra_word(5);
    control_point_list copy;
    // The copy's capacity equals the source's count of 4, and the closed flag and extra word come
    // with the points.
    copy.assign(list);
    EXPECT_EQ(copy.count(), 4);
    EXPECT_EQ(copy.capacity(), 4);
    EXPECT_TRUE(copy.closed());
    EXPECT_EQ(copy.extra_word(), 5);
    copy.destroy();
    EXPECT_EQ(copy.count(), 0);
    EXPECT_FALSE(copy.closed());
    EXPECT_EQ(copy.extra_word(), 0);
}

TEST(control_point_list, a_move_takes_points_and_flags_and_leaves_the_source_empty)
{
    control_point_list list = line_of(4);
    list.set_closed(true);
    list.set_extra_word(5);
    const control_point_class* points = list.begin();
    // The moved-to list takes over the same point block, so no points are copied. The source is
    // left with no points and its closed flag cleared.
    control_point_list moved(std::move(list));
    EXPECT_EQ(moved.begin(), points);
    EXPECT_EQ(moved.count(), 4);
    EXPECT_TRUE(moved.closed());
    EXPECT_EQ(moved.extra_word(), 5);
    EXPECT_EQ(list.count(), 0);  // NOLINT(bugprone-use-after-move): the source is left empty
    EXPECT_FALSE(list.closed());
    control_point_list other = line_of(2);
    // Move assignment drops the target's own two points and takes the four-point block.
    other = std::move(moved);
    EXPECT_EQ(other.begin(), points);
    EXPECT_EQ(other.count(), 4);
    EXPECT_EQ(moved.count(), 0);  // NOLINT(bugprone-use-after-move)
}

TEST(control_point_list, stored_skin_references_round_trip)
{
    figure_class figure;
    auto* a = new part_class(&figure);
    figure.add_shape(a, nullptr);
    auto* b = new part_class(&figure);
    a->insert_child(b, -1);
    auto* c = new part_class(&figure);
    a->insert_child(c, -1);
    // Stored paths name joint parts.
    b->joint.set_type(false, joint_rotator);
    c->joint.set_type(false, joint_rotator);

    control_point_list list = line_of(2);
    // Only point 0 gets bindings, with weights 0.75 and 0.25. That is why point 1 has no stored
    // paths after storing.
    list[0].skin_bindings.append(c, 0.75f);
    list[0].skin_bindings.append(b, 0.25f);
    list.store_skin_references();
    ASSERT_NE(list[0].skin_bindings.stored_paths(), nullptr);
    EXPECT_EQ(list[1].skin_bindings.stored_paths(), nullptr);
    // The joint pointers are cleared so that only the stored paths can bring them back.
    list[0].skin_bindings.set_joint(0, nullptr);  // detached
    list[0].skin_bindings.set_joint(1, nullptr);
    // resolve returns true when it rebuilt bindings, and it keeps their order, c before b. Once
    // the paths are used up, the second call has nothing to resolve and returns false.
    EXPECT_TRUE(list.resolve_skin_references(&figure, figure.root_part.get()));
    ASSERT_EQ(list[0].skin_bindings.count(), 2);
    EXPECT_EQ(list[0].skin_bindings.entry(0).joint(), c);
    EXPECT_EQ(list[0].skin_bindings.entry(1).joint(), b);
    EXPECT_EQ(list[0].skin_bindings.stored_paths(), nullptr);
    EXPECT_FALSE(list.resolve_skin_references(&figure, figure.root_part.get()));

    // A path that no longer leads anywhere drops its entry.
    list.store_skin_references();
    // Once c is unlinked its stored path fails, so only b's entry survives.
    c->unlink();
    EXPECT_TRUE(list.resolve_skin_references(&figure, figure.root_part.get()));
    ASSERT_EQ(list[0].skin_bindings.count(), 1);
    EXPECT_EQ(list[0].skin_bindings.entry(0).joint(), b);
}

TEST(control_point_list, transform_moves_points_and_their_handles)
{
    control_point_list list;
    control_point_class plain(vec3(1, 0, 0));
    control_point_class curved(vec3(0, 1, 0));
    curved.handle_kind = handle_kind_independent;
    curved.out_handle_point = vec3(0, 2, 0);
    list.append(plain);
    list.append(curved);
    // Translating by 5 along z moves both anchors and also the out handle of the point whose
    // handles are independent.
    list.transform(translation_matrix(vec3(0, 0, 5)));
    EXPECT_EQ(list[0].anchor_point.z, 5.0f);
    EXPECT_EQ(list[1].anchor_point.z, 5.0f);
    EXPECT_EQ(list[1].out_handle_point.z, 5.0f);
}
