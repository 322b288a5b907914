/*
 * Checks rectangle and point, whose right and bottom edges are exclusive. A point on either edge
 * is outside, and rectangles that meet at an edge do not intersect. A zero-width rectangle is
 * empty without being absent, while set_absent gives (0,0,-1,-1).
 */
#include <gtest/gtest.h>

#include "foundation/rectangle.h"

namespace {
// Builds a rectangle from left, top, right and bottom.
constexpr rectangle r(int32_t l, int32_t t, int32_t rt, int32_t b)
{
    return {l, t, rt, b};
}
}  // namespace

TEST(rectangle, emptiness_and_absence)
{
    EXPECT_TRUE(empty_rectangle.is_empty());
    EXPECT_TRUE(r(2, 2, 2, 5).is_empty());
    EXPECT_FALSE(r(2, 2, 2, 5).is_absent());
    EXPECT_FALSE(r(0, 0, 1, 1).is_empty());
    rectangle absent = r(4, 4, 8, 8);
    absent.set_absent();
    EXPECT_EQ(absent, r(0, 0, -1, -1));
    EXPECT_TRUE(absent.is_absent());
}

TEST(rectangle, intersection)
{
    EXPECT_EQ(r(0, 0, 10, 10).intersection(r(5, 5, 20, 20)), r(5, 5, 10, 10));
    EXPECT_EQ(r(0, 0, 10, 10).intersection(empty_rectangle), r(1, 1, -1, -1));
    // An empty receiver comes back unchanged, whatever it is intersected with.
    EXPECT_EQ(empty_rectangle.intersection(r(0, 0, 10, 10)), empty_rectangle);
    // Disjoint inputs are not normalised: the larger left and top with the smaller right and
    // bottom give the inverted (6,6,5,5).
    EXPECT_EQ(r(0, 0, 5, 5).intersection(r(6, 6, 9, 9)), r(6, 6, 5, 5));
    EXPECT_TRUE(r(0, 0, 10, 10).intersects(r(9, 9, 20, 20)));
    EXPECT_FALSE(r(0, 0, 10, 10).intersects(r(10, 0, 20, 10)));
    EXPECT_FALSE(r(0, 0, 10, 10).intersects(r(2, 2, 2, 5)));
    rectangle a = r(0, 0, 10, 10);
    a.intersect(r(5, -5, 7, 20));
    EXPECT_EQ(a, r(5, 0, 7, 10));
}

TEST(rectangle, union)
{
    // A zero-width rectangle still adds its corner to a union, while empty_rectangle on either
    // side leaves the other operand as it is.
    EXPECT_EQ(r(2, 2, 2, 5).united(r(10, 10, 11, 11)), r(2, 2, 11, 11));
    EXPECT_EQ(empty_rectangle.united(r(3, 3, 4, 4)), r(3, 3, 4, 4));
    EXPECT_EQ(r(3, 3, 4, 4).united(empty_rectangle), r(3, 3, 4, 4));
    EXPECT_EQ(r(0, 0, 2, 2).united(r(5, -1, 6, 1)), r(0, -1, 6, 2));
    rectangle a = empty_rectangle;
    a.include(point{3, 4});
    // Including a point adds the one-unit cell that starts at it, so (3,4) gives (3,4,4,5).
    EXPECT_EQ(a, r(3, 4, 4, 5));
    a.include(point{0, 9});
    EXPECT_EQ(a, r(0, 4, 4, 10));
    a.unite(r(-1, -1, 0, 0));
    EXPECT_EQ(a, r(-1, -1, 4, 10));
}

TEST(rectangle, moving_scaling_and_insetting)
{
    rectangle a = r(1, 2, 3, 4);
    EXPECT_EQ(a.moved(point{10, 20}), r(11, 22, 13, 24));
    EXPECT_EQ(a.moved_back(point{1, 1}), r(0, 1, 2, 3));
    a.move(point{1, 1});
    a.move_back(point{2, 2});
    EXPECT_EQ(a, r(0, 1, 2, 3));
    EXPECT_EQ(r(-3, 3, 7, 9).scaled(2), r(-6, 6, 14, 18));
    // Division truncates toward zero: -3/2 is -1 and 9/2 is 4.
    EXPECT_EQ(r(-3, 3, 7, 9).divided(2), r(-1, 1, 3, 4));
    rectangle b = r(0, 0, 10, 10);
    b.inset(2, 3);
    // inset(2,3) moves left and right in by 2, and top and bottom by 3.
    EXPECT_EQ(b, r(2, 3, 8, 7));
    EXPECT_EQ(rectangle_from_size(640, 480), r(0, 0, 640, 480));
    rectangle c;
    b.copy_to(c);
    EXPECT_EQ(c, b);
    c.set(1, 2, 3, 4);
    EXPECT_EQ(c, r(1, 2, 3, 4));
}

TEST(point, is_in_and_difference)
{
    EXPECT_FALSE((point{10, 5}).is_in(r(0, 0, 10, 10)));
    EXPECT_TRUE((point{9, 9}).is_in(r(0, 0, 10, 10)));
    EXPECT_TRUE((point{0, 0}).is_in(r(0, 0, 10, 10)));
    EXPECT_FALSE((point{0, 0}).is_in(r(0, 0, 0, 10)));
    EXPECT_EQ((point{5, 7} - point{2, 9}), (point{3, -2}));
    point copy;
    point{1, 2}.copy_to(copy);
    EXPECT_EQ(copy, (point{1, 2}));
    EXPECT_EQ(drawable_limit, r(-16383, -16383, 16383, 16383));
}
