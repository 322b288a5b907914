/*
 * Tests csg_state_list, which numbers the shapes of a figure into boolean entries. As a walk
 * toggles in and out of shapes, the list tracks which entries are inside and which surface hits
 * are visible. Sphere name prefixes set each shape's boolean role, and the tests read the outcome
 * through the boolean_index of shapes, through each entry's parent, group and group_start fields,
 * and through toggle_from and is_visible. csg_combine is checked against a full 3 by 3 table for
 * each operand code. Further tests cover toggling any entry twice, copying into an existing list,
 * and keep operands.
 */
#include "scene/csg_state_list.h"

#include <gtest/gtest.h>

#include "scene/figure_class.h"
#include "support/part_tree.h"

namespace {

// The constructor points the builder's owner at this fixture's figure before any test body calls
// add_part or add_sphere.
struct csg_test : ::testing::Test, part_tree_builder {
    figure_class figure;
    csg_test() { owner = &figure; }
    part_class* root() { return figure.root_part.get(); }

    // Only inside and state are compared, so two lists count as equal when their walk state
    // matches, whatever their parent, group or data fields hold.
    static bool same_states(const csg_state_list& a, const csg_state_list& b)
    {
        if (a.size() != b.size())
            return false;
        for (int32_t i = 0; i < a.size(); ++i)
            if (a.entry(i).inside != b.entry(i).inside || a.entry(i).state != b.entry(i).state)
                return false;
        return true;
    }
};

}  // namespace

TEST(csg_combine, table_by_operand_code)
{
    // Each row gives expected[left][right]. The rows come in pairs of codes that share one table.
    // Reading the data, code 3's table is max(left, right), code 4's is min(left, right), and
    // codes 10 and 42 return left unchanged.
    struct row {
        int32_t code;
        uint8_t expected[3][3];
    } rows[] = {
        {0, {{0, 1, 2}, {1, 1, 1}, {2, 1, 0}}},  {11, {{0, 1, 2}, {1, 1, 1}, {2, 1, 0}}},
        {2, {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}}},  {5, {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}}},
        {3, {{0, 1, 2}, {1, 1, 2}, {2, 2, 2}}},  {7, {{0, 1, 2}, {1, 1, 2}, {2, 2, 2}}},
        {4, {{0, 0, 0}, {0, 1, 1}, {0, 1, 2}}},  {8, {{0, 0, 0}, {0, 1, 1}, {0, 1, 2}}},
        {10, {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}}, {42, {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}},
    };
    for (const row& r : rows)
        for (uint8_t left = 0; left < 3; ++left)
            for (uint8_t right = 0; right < 3; ++right) {
                SCOPED_TRACE(testing::Message() << r.code << " " << int(left) << " " << int(right));
                EXPECT_EQ(csg_combine(r.code, left, right), r.expected[left][right]);
            }
}

// Without prefixes, every shape and the part share entry 0. Toggling that entry sets its state to
// 1, but its hits stay visible.
TEST_F(csg_test, without_marks_one_entry_and_every_hit_visible)
{
    part_class* part = add_part(root());
    sphere_class* a = add_sphere(part);
    sphere_class* b = add_sphere(root());
    csg_state_list list(&figure);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(a->boolean_index, 0);
    EXPECT_EQ(b->boolean_index, 0);
    EXPECT_EQ(part->boolean_index, 0);
    EXPECT_TRUE(list.is_visible(0));
    list.toggle_from(0, nullptr, nullptr);
    EXPECT_TRUE(list.is_visible(0));
    EXPECT_EQ(list.entry(0).state, 1);
}

// The plain ball and the prefixed hole get separate entries, 0 and 1. The hole has no parent
// entry, -1, and belongs to group 0.
TEST_F(csg_test, a_top_level_difference_hides_the_plain_shape_inside_it)
{
    sphere_class* ball = add_sphere(root(), "ball");
    sphere_class* hole = add_sphere(root(), "-hole");
    csg_state_list list(&figure);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(ball->boolean_index, 0);
    EXPECT_EQ(hole->boolean_index, 1);
    EXPECT_EQ(list.entry(1).parent, -1);
    EXPECT_EQ(list.entry(1).group, 0);
    int data = 0;
    // The data pointer passed on entry is stored on entry 0 as its entering_data.
    list.toggle_from(ball->boolean_index, &data, nullptr);
    EXPECT_EQ(list.entry(0).entering_data, &data);
    EXPECT_TRUE(list.is_visible(ball->boolean_index));
    list.toggle_from(hole->boolean_index, nullptr, nullptr);
    // Once the walk is inside both, the ball's own hits no longer show.
    EXPECT_FALSE(list.is_visible(ball->boolean_index));
    // The operand's wall inside the ball is the boundary.
    EXPECT_TRUE(list.is_visible(hole->boolean_index));
}

// The part takes entry 0, which holds the group's result, and its shapes take 1 to 3. group_start
// is 1 only on the first entry of the group, and the cut's parent is the part's entry.
TEST_F(csg_test, a_part_group_combines_plain_shapes_by_exclusive_or_minus_its_operand)
{
    part_class* part = add_part(root());
    sphere_class* a = add_sphere(part, "a");
    sphere_class* b = add_sphere(part, "b");
    sphere_class* cut = add_sphere(part, "&*cut");
    csg_state_list list(&figure);
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(a->boolean_index, 1);
    EXPECT_EQ(b->boolean_index, 2);
    EXPECT_EQ(cut->boolean_index, 3);
    EXPECT_EQ(part->boolean_index, 0);
    EXPECT_EQ(list.entry(1).group_start, 1);
    EXPECT_EQ(list.entry(2).group_start, 0);
    EXPECT_EQ(list.entry(3).parent, 0);

    list.toggle_from(1, nullptr, nullptr);  // into a
    EXPECT_EQ(list.entry(0).inside, 1);
    list.toggle_from(2, nullptr, nullptr);  // into b as well: exclusive or
    EXPECT_EQ(list.entry(0).inside, 0);
    list.toggle_from(2, nullptr, nullptr);  // out of b
    EXPECT_EQ(list.entry(0).inside, 1);
    EXPECT_TRUE(list.is_visible(3));  // the cut's wall inside a shows
    list.toggle_from(3, nullptr, nullptr);  // into the cut
    EXPECT_EQ(list.entry(0).inside, 0);
    EXPECT_FALSE(list.is_visible(1));
}

// Entry 1 belongs to the part's first child. Inside stays 1 while either operand is still entered
// and drops to 0 only when both have been left, so the trace runs 1, 1, 1, 0.
TEST_F(csg_test, a_part_of_union_operands_only_starts_outside)
{
    part_class* part = add_part(root());
    sphere_class* u1 = add_sphere(part, "&\\u1");
    sphere_class* u2 = add_sphere(part, "&\\u2");
    csg_state_list list(&figure);
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list.entry(1).shape, part->child_ring_head());
    EXPECT_EQ(list.entry(1).group_start, 1);
    list.toggle_from(u1->boolean_index, nullptr, nullptr);
    EXPECT_EQ(list.entry(0).inside, 1);
    list.toggle_from(u2->boolean_index, nullptr, nullptr);
    EXPECT_EQ(list.entry(0).inside, 1);
    list.toggle_from(u1->boolean_index, nullptr, nullptr);  // still inside u2
    EXPECT_EQ(list.entry(0).inside, 1);
    EXPECT_FALSE(list.is_visible(u1->boolean_index));
    list.toggle_from(u2->boolean_index, nullptr, nullptr);
    EXPECT_EQ(list.entry(0).inside, 0);
}

TEST_F(csg_test, the_group_result_is_its_last_entry)
{
    // Entries: a plain shape, a difference, then a union operand.
    part_class* part = add_part(root());
    add_sphere(part, "a");
    sphere_class* d = add_sphere(part, "&-d");
    sphere_class* u = add_sphere(part, "&\\u");
    csg_state_list list(&figure);
    // Entering just the union operand already puts the group's result entry inside.
    list.toggle_from(u->boolean_index, nullptr, nullptr);
    EXPECT_EQ(list.entry(0).inside, 1);
    // Entering the difference changes nothing of the union after it: the
    // walk is still inside the group's solid.
    list.toggle_from(d->boolean_index, nullptr, nullptr);
    EXPECT_EQ(list.entry(0).inside, 1);
}

TEST_F(csg_test, toggling_twice_restores_every_state_and_copies_reuse_their_block)
{
    part_class* outer = add_part(root());
    add_sphere(outer, "a");
    add_sphere(outer, "&$x");
    part_class* inner = add_part(outer);
    add_sphere(inner, "b");
    add_sphere(inner, "&*c");
    add_sphere(root(), "+e");
    add_sphere(root(), "=k");
    csg_state_list list(&figure);
    ASSERT_GT(list.size(), 6);
    // For each k, the test toggles entry k and takes a snapshot. It then checks that toggling any
    // entry j twice brings every state back to that snapshot.
    for (int32_t k = 0; k < list.size(); ++k) {
        SCOPED_TRACE(k);
        list.toggle_from(k, nullptr, nullptr);
        const csg_state_list before = list;
        for (int32_t j = 0; j < list.size(); ++j) {
            list.toggle_from(j, nullptr, nullptr);
            list.toggle_from(j, nullptr, nullptr);
            EXPECT_TRUE(same_states(list, before)) << j;
        }
    }
    csg_state_list copy = list;
    const csg_state_entry* block = copy.items;
    ASSERT_NE(block, nullptr);
    list.toggle_from(0, nullptr, nullptr);
    // Assigning into a copy that already has a block of the right size keeps that same block. The
    // equal pointer and the matching states both show it.
    copy = list;
    EXPECT_EQ(copy.items, block);
    EXPECT_TRUE(same_states(copy, list));
}

TEST_F(csg_test, keep_operands_and_indices_of_copies)
{
    part_class* keep = add_part(root(), "=keep");
    sphere_class* inside = add_sphere(keep, "s");
    sphere_class* outside = add_sphere(root(), "t");
    EXPECT_TRUE(inside->is_within_keep_operand());
    EXPECT_FALSE(outside->is_within_keep_operand());
    csg_state_list list(&figure);
    // A shape inside the keep part shares the part's index rather than getting its own.
    EXPECT_EQ(inside->boolean_index, keep->boolean_index);
    shared_pointer_template<shape_class> copy(inside->clone());
    // A clone reports index -1 instead of the original's index.
    EXPECT_EQ(copy->boolean_index, -1);
}
