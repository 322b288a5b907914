/*
 * Checks that children() walks only a shape's direct children, in the order of its child ring, and
 * yields nothing for an empty part, a shape without a ring or null. walked copies the range into a
 * vector so it can be compared.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scene/child_range.h"
#include "support/part_tree.h"

namespace {

using child_range_test = loose_tree_test;

std::vector<shape_class*> walked(const shape_class* shape)
{
    std::vector<shape_class*> out;
    for (shape_class* child : children(shape))
        out.push_back(child);
    return out;
}

}  // namespace

TEST_F(child_range_test, walks_the_children_in_ring_order)
{
    part_class* a = add_part(root());
    sphere_class* b = add_sphere(root());
    part_class* c = add_part(root());
    add_sphere(a);
    // The sphere added under a is not listed, because only the root's direct children are walked.
    EXPECT_EQ(walked(root()), (std::vector<shape_class*>{a, b, c}));
}

TEST_F(child_range_test, an_empty_part_a_shape_without_ring_and_null_have_none)
{
    part_class* empty = add_part(root());
    sphere_class* sphere = add_sphere(root());
    EXPECT_TRUE(walked(empty).empty());
    EXPECT_TRUE(walked(sphere).empty());
    EXPECT_TRUE(walked(nullptr).empty());
}
