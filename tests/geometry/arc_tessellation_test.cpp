// Arcs of the unit circle as point lists and outline runs.

#include "geometry/arc_tessellation.h"

#include "foundation/math_constants.h"
#include "foundation/matrix_builders.h"
#include "geometry/line_flattening.h"
#include "support/expect_zolve_error.h"
#include "support/math_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// 2π as a float.
constexpr float full_turn = 6.2831855f;

TEST(arc_tessellation, step_counts)
{
    struct row {
        int32_t level;
        float a0, a1;
        int32_t steps;
    };
    // A full turn takes 4 steps at level 0 and doubles per level, with negative levels treated as
    // 0; spans take their share rounded up, so a third of a turn gives 4/3 and then 2 steps. Empty
    // and reversed spans still give 1.
    const row rows[] = {
        {0, 0, full_turn, 4},
        {1, 0, full_turn, 8},
        {-3, 0, full_turn, 4},
        {2, 0, full_turn / 2, 8},
        {0, 0, full_turn / 4, 1},
        {0, 0, full_turn / 3, 2},
        {0, 1, 1, 1},  // no span
        {0, 2, 1, 1},  // reversed
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "level " << r.level << " from " << r.a0 << " to " << r.a1);
        EXPECT_EQ(arc_step_count(r.level, r.a0, r.a1), r.steps);
    }
}

TEST(arc_tessellation, a_full_circle_open_closed_and_pie)
{
    mat4 m = uniform_scaling_matrix(2);
    arc_point_list points;
    // Four steps give 5 points when open; closed gives one fewer.
    EXPECT_EQ(tessellate_arc(points, 0, m, 0, full_turn, false, false, false), 5);
    EXPECT_EQ(points.size(), 5);
    expect_near(points[0], {2, 0, 0}, 1e-5f);
    expect_near(points[1], {0, -2, 0}, 1e-5f);  // from the end angle down
    EXPECT_EQ(tessellate_arc(points, 0, m, 0, full_turn, true, false, false), 4);
    EXPECT_EQ(points.size(), 4);

    arc_texture_list texture;
    vec3 corners[4];
    // As a pie with normals and texture, the 5 arc points and the centre make 6, and the list
    // holds those 6 points followed by their 6 normals, 12 in all; corners gets the scaled square
    // from (2,2) to (-2,-2).
    EXPECT_EQ(tessellate_arc(points, 0, m, 0, full_turn, false, true, true, corners, &texture), 6);
    EXPECT_EQ(points.size(), 12);
    expect_near(points[5], {0, 0, 0});
    EXPECT_FLOAT_EQ(texture[5].x, 0.5f);
    EXPECT_FLOAT_EQ(texture[1].y, 1.0f);  // sin = -1
    // Normals follow the points; a uniform scale halves them through the inverse.
    expect_near(points[6 + 1], {-0.5f, 0, 0}, 1e-5f);
    expect_near(corners[0], {2, 2, 0});
    expect_near(corners[2], {-2, -2, 0});
}

TEST(arc_tessellation, an_arc_without_span_has_one_step_of_finite_points)
{
    arc_point_list points;
    for (float end : {1.0f, 0.5f}) {
        SCOPED_TRACE(end);
        // Even a zero or reversed span makes one step and two finite points, the second at angle
        // 1.
        EXPECT_EQ(tessellate_arc(points, 0, mat4_identity, 1.0f, end, false, false, false), 2);
        for (int32_t i = 0; i < points.size(); ++i)
            EXPECT_TRUE(std::isfinite(points[i].x) && std::isfinite(points[i].y));
        expect_near(points[1], {std::cos(1.0f), std::sin(1.0f), 0}, 1e-5f);
    }
}

TEST(arc_tessellation, outline_runs)
{
    run_record_list outline;
    arc_outline(outline, 0, translation_matrix({0, 0, 5}), 0, full_turn / 2, false, true);
    // A half turn is 2 steps: 3 curved records starting at the end angle π, then a straight run of
    // 3 from the arc's other end through the centre back to the start, with each run's length on
    // its first record.
    ASSERT_EQ(outline.count(), 2 + 1 + 3);
    EXPECT_EQ(outline[0].run_length, 3);
    EXPECT_EQ(outline[0].curved, 1);
    EXPECT_EQ(outline[1].run_length, 0);
    expect_near(outline[0].position, {-1, 0, 5}, 1e-5f);
    expect_near(outline[0].tangent, {0, 1, 0}, 1e-5f);
    expect_near(outline[2].position, {1, 0, 5}, 1e-5f);
    EXPECT_EQ(outline[3].run_length, 3);
    EXPECT_EQ(outline[3].curved, 0);
    expect_near(outline[3].position, outline[2].position, 0);
    expect_near(outline[4].position, {0, 0, 5});
    expect_near(outline[5].position, outline[0].position, 0);
    EXPECT_EQ(outline[5].run_length, 0);
    expect_near(outline[4].tangent, {0, 0, 0}, 0);

    run_record_list closed;
    arc_outline(closed, 1, mat4_identity, 0, full_turn, true, true);
    // A closed full turn at level 1 is 8 steps, giving 9 records.
    EXPECT_EQ(closed.count(), 9);
}

}  // namespace

TEST(arc_tessellation, damaged_angles_and_levels_stay_bounded)
{
    const float nan = std::nanf("");
    EXPECT_EQ(arc_step_count(0, 0, nan), 1);
    // A huge span is capped at 8 * 4 * 512 = 16384 steps; NaN and reversed spans give 1; level 10
    // throws error 414.
    EXPECT_EQ(arc_step_count(0, -1e30f, 1e30f), 8 * 4 * 512);
    EXPECT_EQ(arc_step_count(0, 1e30f, -1e30f), 1);
    expect_zolve_error(414, "PATCH 1306", [] { arc_step_count(10, 0, full_turn); });
}
