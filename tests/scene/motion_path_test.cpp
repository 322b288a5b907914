/*
 * Tests motion_path_points, which turns the offsets of a motion's points into one strip of
 * vertices, and bezier_segment_points, which divides a single curve. Each curved segment adds 32
 * vertices after the first point, while straight ones add only their end, so three curved points
 * give 1 + 2 · 32 = 65. The strip always begins and ends at the first and last offsets.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scene/joint_class.h"
#include "scene/motion_path.h"

namespace {

motion_point_class point_at(const vec3& p, bool corner)
{
    motion_point_class m;
    m.value.offset = p;
    // Handles of ±100 in x and 50 in y make the segments bend away from the x axis unless they are
    // corners.
    m.offset_in_handle = {-100, 50, 0};
    m.offset_out_handle = {100, 50, 0};
    m.corner = corner ? 1 : 0;
    return m;
}

TEST(motion_path, curved_segments_give_32_vertices_and_two_points_a_straight_one)
{
    joint_class joint(nullptr);
    struct row {
        int32_t points;
        bool corners;
        size_t vertices;
    } rows[] = {{3, false, 65}, {2, false, 2}, {3, true, 3}, {1, false, 1}, {0, false, 0}};
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.points << " points, corners " << r.corners);
        motion_class motion(&joint);
        for (int32_t i = 0; i < r.points; ++i)
            motion.points.push_back(point_at({1000.0f * static_cast<float>(i), 0, 0}, r.corners));
        std::vector<vec3> strip;
        motion_path_points(motion, strip);
        ASSERT_EQ(strip.size(), r.vertices);
        if (r.points > 0) {
            EXPECT_EQ(strip.front(), motion.points.front().value.offset);
            EXPECT_EQ(strip.back(), motion.points.back().value.offset);
        }
    }
}

TEST(motion_path, the_halving_follows_the_curve)
{
    std::vector<vec3> out;
    bezier_segment_points(5, {0, 0, 0}, {0, 3, 0}, {3, 3, 0}, {3, 0, 0}, out);
    // Level 5 gives 2⁵ = 32 points; since out[15] is the middle of the curve, point i lies at t =
    // (i + 1) / 32 and the start point is left out.
    ASSERT_EQ(out.size(), 32u);
    // t = 0.5 of this curve is (1.5, 2.25).
    EXPECT_FLOAT_EQ(out[15].x, 1.5f);
    EXPECT_FLOAT_EQ(out[15].y, 2.25f);
}

}  // namespace
