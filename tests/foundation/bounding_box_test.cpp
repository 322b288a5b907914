/*
 * Checks the growing boxes. An empty box takes its first point as both corners, and each later
 * point widens minimum and maximum one axis at a time. include_box with an empty box changes
 * nothing either way. extent is maximum minus minimum and is zero while empty. bounding_rectangle
 * follows the same rules in two dimensions, taking a vec2 or two numbers.
 */
#include <gtest/gtest.h>

#include "foundation/bounding_box.h"
#include "foundation/bounding_rectangle.h"

namespace {

TEST(bounding_box, first_point_sets_both_corners)
{
    bounding_box box;
    EXPECT_TRUE(box.empty);
    box.include({1, -2, 3});
    EXPECT_FALSE(box.empty);
    EXPECT_EQ(box.minimum, vec3(1, -2, 3));
    EXPECT_EQ(box.maximum, vec3(1, -2, 3));
    box.include({-1, 5, 3});
    EXPECT_EQ(box.minimum, vec3(-1, -2, 3));
    EXPECT_EQ(box.maximum, vec3(1, 5, 3));
}

TEST(bounding_box, include_box)
{
    bounding_box a, b, empty;
    b.include({1, 1, 1});
    b.include({2, 2, 2});
    a.include_box(empty);
    EXPECT_TRUE(a.empty);
    a.include_box(b);
    EXPECT_FALSE(a.empty);
    EXPECT_EQ(a.minimum, vec3(1, 1, 1));
    EXPECT_EQ(a.maximum, vec3(2, 2, 2));
    bounding_box c;
    c.include({0, 5, 1.5f});
    // c holds the single point (0, 5, 1.5): x lowers the minimum, y raises the maximum, and z 1.5
    // already lies within [1, 2].
    a.include_box(c);
    EXPECT_EQ(a.minimum, vec3(0, 1, 1));
    EXPECT_EQ(a.maximum, vec3(2, 5, 2));
    a.include_box(empty);
    EXPECT_EQ(a.maximum, vec3(2, 5, 2));
}

TEST(bounding_box, extent)
{
    bounding_box box;
    EXPECT_EQ(box.extent(), vec3(0, 0, 0));
    box.include({1, -2, 3});
    box.include({4, 2, 3});
    // (4 − 1, 2 − (−2), 3 − 3) gives (3, 4, 0).
    EXPECT_EQ(box.extent(), vec3(3, 4, 0));
}

TEST(bounding_rectangle, include)
{
    bounding_rectangle r;
    EXPECT_TRUE(r.empty);
    r.include(vec2{3, 4});
    EXPECT_FALSE(r.empty);
    EXPECT_EQ(r.minimum_x, 3);
    EXPECT_EQ(r.maximum_y, 4);
    r.include(1, 7);
    EXPECT_EQ(r.minimum_x, 1);
    EXPECT_EQ(r.maximum_x, 3);
    EXPECT_EQ(r.minimum_y, 4);
    EXPECT_EQ(r.maximum_y, 7);
}

}  // namespace
