/*
 * Tests two polygon splitters. polygon_divider_class cuts an outline into pieces of four corner
 * indices, where a triangle repeats its last index, and passes each piece to emit. The tests
 * subclass it to record the pieces and compare them with expected lists, with the outline's area,
 * or with divide_in_general on the same input. The last comparison checks that divide_all gives
 * the same pieces on axis-line and strictly convex outlines. polygon_predivider_class cuts
 * right-angled outlines into rectangles and other pieces, emitting each with or without texture
 * coordinates.
 */
#include "geometry/polygon_divider_class.h"
#include "geometry/polygon_predivider_class.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <random>
#include <vector>

#include "foundation/geometry.h"
#include "support/math_test_support.h"

namespace {

using piece = std::array<int32_t, 4>;

struct collecting_divider final : polygon_divider_class {
    using polygon_divider_class::polygon_divider_class;
    std::vector<piece> pieces;
    // Records every piece in emit order, so tests can compare whole sequences.
    void emit(int32_t a, int32_t b, int32_t c, int32_t d) override { pieces.push_back({a, b, c, d}); }
};

list_template<vec3> outline(std::initializer_list<vec2> corners)
{
    list_template<vec3> points;
    for (const vec2& c : corners)
        points.append(vec3(c.x, c.y, 0));
    return points;
}

// Points on a circle in the x-z plane, with the angle rising from +x toward +z.
list_template<vec3> regular(int32_t n, float radius = 1.0f)
{
    list_template<vec3> points;
    for (int32_t i = 0; i < n; ++i) {
        float a = 6.2831853f * float(i) / float(n);
        points.append(vec3(radius * std::cos(a), 0, radius * std::sin(a)));  // in the x-z plane
    }
    return points;
}

float piece_area(const list_template<vec3>& points, const piece& p)
{
    vec3 corners[4] = {points[p[0]], points[p[1]], points[p[2]], points[p[3]]};
    float area = 0;
    // The last two indices being equal marks a triangle. Only the area is kept, and the plane is
    // written to a temporary.
    polygon_plane(p[2] == p[3] ? 3 : 4, corners, std::array<double, 4>().data(), nullptr, &area);
    return area;
}

// The pieces cover the polygon once: their areas add up to its area.
void expect_cover(const list_template<vec3>& points, const std::vector<piece>& pieces)
{
    // Overlaps or gaps would change the sum, so the total has to match to within 0.1% of the
    // outline's area.
    float total = 0;
    for (const piece& p : pieces)
        total += piece_area(points, p);
    float area = 0;
    double plane[4];
    polygon_plane(points.count, points.items, plane, nullptr, &area);
    EXPECT_NEAR(total, area, 1e-3f * area);
}

}  // namespace

TEST(polygon_divider, convex_polygons_come_out_as_quads_first)
{
    struct row {
        int32_t corners;
        std::vector<piece> expected;
    };
    // Convex outlines take a quad from the start and end of the outline, then go on with what
    // remains. The 5-gon gives {0,1,2,4} and then the triangle {4,2,3,3}.
    const row rows[] = {
        {4, {{0, 1, 2, 3}}},
        {5, {{0, 1, 2, 4}, {4, 2, 3, 3}}},
        {6, {{0, 1, 2, 5}, {5, 2, 3, 4}}},
        {3, {{0, 1, 2, 2}}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.corners);
        list_template<vec3> points = regular(r.corners);
        // The third argument chooses triangles only; false allows quads.
        collecting_divider divider(points, nullptr, false);
        divider.divide_all();
        EXPECT_EQ(divider.pieces, r.expected);
        expect_cover(points, divider.pieces);
    }
}

TEST(polygon_divider, counting_emits_nothing)
{
    list_template<vec3> points = regular(6);
    collecting_divider divider(points, nullptr, false);
    // Two pieces for a hexagon, counted without any call to emit.
    EXPECT_EQ(divider.count_pieces(), 2);
    EXPECT_TRUE(divider.pieces.empty());
}

TEST(polygon_divider, triangles_only_splits_along_the_diagonal_with_corners_on_both_sides)
{
    // A kite: the diagonal 1-3 has 0 and 2 on opposite sides; 0-2 does not
    // have 1 and 3 on opposite sides of itself in a dart.
    list_template<vec3> dart = outline({{0, 0}, {2, 1}, {0, 3}, {0.5f, 1}});
    collecting_divider divider(dart, nullptr, true);
    divider.divide_all();
    ASSERT_EQ(divider.pieces.size(), 2u);
    EXPECT_EQ(divider.pieces[0], (piece{1, 2, 3, 3}));
    EXPECT_EQ(divider.pieces[1], (piece{3, 0, 1, 1}));
    // Even a square is split into two triangles when only triangles are allowed.
    list_template<vec3> square = regular(4);
    collecting_divider halves(square, nullptr, true);
    halves.divide_all();
    ASSERT_EQ(halves.pieces.size(), 2u);
    EXPECT_EQ(halves.pieces[0], (piece{0, 1, 2, 2}));
}

TEST(polygon_divider, an_l_shape_leaves_the_notch_uncovered)
{
    // The notch is the unit square with x > 1 and y > 1. No piece's centroid may fall there, and
    // together with the area check this keeps pieces inside the L.
    list_template<vec3> l = outline({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    collecting_divider divider(l, nullptr, false);
    divider.divide_all();
    expect_cover(l, divider.pieces);
    for (const piece& p : divider.pieces) {
        vec3 centre(0, 0, 0);
        for (int32_t i : p)
            centre += l[i] * 0.25f;
        EXPECT_FALSE(centre.x > 1.0f && centre.y > 1.0f);
    }
}

TEST(polygon_divider, a_comb_divides_through_many_splits)
{
    // 400 corners: a comb of 100 teeth; what the teeth leave is split by
    // diagonals again and again.
    const int32_t teeth = 100;
    // Each of the 99 teeth adds 4 corners hanging down to y = -5. The last 4 corners close the
    // outline along y = 5, giving 400 corners in all.
    list_template<vec3> comb;
    for (int32_t t = 0; t < teeth - 1; ++t) {
        float x = float(t) * 2;
        comb.append(vec3(x, 0, 0));
        comb.append(vec3(x + 1, 0, 0));
        comb.append(vec3(x + 1, -5, 0));
        comb.append(vec3(x + 2, -5, 0));
    }
    const float end = float(teeth - 1) * 2;
    comb.append(vec3(end, 0, 0));
    comb.append(vec3(end + 1, 0, 0));
    comb.append(vec3(end + 1, 5, 0));
    comb.append(vec3(0, 5, 0));
    collecting_divider divider(comb, nullptr, false);
    divider.divide_all();
    expect_cover(comb, divider.pieces);
}

TEST(polygon_divider, a_degenerate_polygon_still_divides)
{
    // Five collinear points have no area, yet division still emits pieces.
    list_template<vec3> line = outline({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    collecting_divider divider(line, nullptr, false);
    divider.divide_all();
    EXPECT_EQ(divider.axis, 2);
    EXPECT_FALSE(divider.pieces.empty());
}

namespace {

struct collecting_predivider final : polygon_predivider_class {
    using polygon_predivider_class::polygon_predivider_class;
    // Each emitted outline, with a flag telling whether coordinates came with it.
    std::vector<std::vector<vec3>> polygons;
    std::vector<bool> with_coordinates;
    void emit(const list_template<vec3>& points, const list_template<vec2>* coordinates) override
    {
        polygons.emplace_back(points.begin(), points.end());
        with_coordinates.push_back(coordinates != nullptr);
    }
};

list_template<vec2> coordinates_for(const list_template<vec3>& points)
{
    list_template<vec2> uv;
    for (const vec3& p : points)
        uv.append(vec2(p.x, p.y));
    return uv;
}

// The x and y extent of a piece.
std::array<float, 4> box_of(const std::vector<vec3>& polygon)
{
    // Laid out as {min x, min y, max x, max y}.
    std::array<float, 4> box = {polygon[0].x, polygon[0].y, polygon[0].x, polygon[0].y};
    for (const vec3& p : polygon)
        box = {std::fmin(box[0], p.x), std::fmin(box[1], p.y), std::fmax(box[2], p.x),
               std::fmax(box[3], p.y)};
    return box;
}

void expect_box(const std::vector<vec3>& polygon, std::array<float, 4> expected)
{
    std::array<float, 4> box = box_of(polygon);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(box[i], expected[i], 1e-4f) << i;
}

}  // namespace

TEST(polygon_predivider, a_u_shape_becomes_three_rectangles)
{
    // Opening upward, counter-clockwise, starting at the left foot.
    list_template<vec3> u =
        outline({{0, 0}, {30, 0}, {30, 20}, {20, 20}, {20, 10}, {10, 10}, {10, 20}, {0, 20}});
    list_template<vec2> uv = coordinates_for(u);
    // The third argument true allows the split. With false, as below, the U passes unchanged with
    // its coordinates.
    collecting_predivider divider(u, &uv, true);
    divider.divide();
    ASSERT_EQ(divider.polygons.size(), 3u);
    // Left leg, middle piece below the opening, right leg, each emitted without coordinates though
    // coordinates were given.
    expect_box(divider.polygons[0], {0, 0, 10, 20});
    expect_box(divider.polygons[1], {10, 0, 20, 10});
    expect_box(divider.polygons[2], {20, 0, 30, 20});
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(divider.polygons[i].size(), 4u);
        EXPECT_FALSE(divider.with_coordinates[i]);
        for (const vec3& p : divider.polygons[i])
            EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    }
}

TEST(polygon_predivider, other_outlines_pass_unchanged)
{
    list_template<vec3> octagon = regular(8);
    list_template<vec2> uv = coordinates_for(octagon);
    collecting_predivider recognising(octagon, &uv, true);
    recognising.divide();
    ASSERT_EQ(recognising.polygons.size(), 1u);
    EXPECT_EQ(recognising.polygons[0].size(), 8u);
    EXPECT_FALSE(recognising.with_coordinates[0]);  // eight corners, not all right angles

    list_template<vec3> u =
        outline({{0, 0}, {30, 0}, {30, 20}, {20, 20}, {20, 10}, {10, 10}, {10, 20}, {0, 20}});
    list_template<vec2> u_uv = coordinates_for(u);
    collecting_predivider off(u, &u_uv, false);
    off.divide();
    ASSERT_EQ(off.polygons.size(), 1u);
    EXPECT_TRUE(off.with_coordinates[0]);

    list_template<vec3> hexagon = regular(6);
    // A hexagon is passed through whole, and here, unlike the octagon, its coordinates come with
    // it.
    collecting_predivider small(hexagon, &uv, true);
    small.divide();
    ASSERT_EQ(small.polygons.size(), 1u);
    EXPECT_TRUE(small.with_coordinates[0]);
}

TEST(polygon_predivider, a_stepped_groove_is_cut_into_rectangles_and_groove_pieces)
{
    // A 4 x 4 square with a two-step groove from the top side.
    list_template<vec3> grooved = outline({{0, 0},
                                           {4, 0},
                                           {4, 4},
                                           {3, 4},
                                           {3, 3},
                                           {2.5f, 3},
                                           {2.5f, 2},
                                           {1.5f, 2},
                                           {1.5f, 3},
                                           {1, 3},
                                           {1, 4},
                                           {0, 4}});
    collecting_predivider divider(grooved, nullptr, true);
    divider.divide();
    ASSERT_GE(divider.polygons.size(), 3u);
    // The two full-height side columns and the block below the groove come first. Every later
    // piece has to lie within x from 1 to 3 and above y = 2, that is, in the groove.
    expect_box(divider.polygons[0], {0, 0, 1, 4});
    expect_box(divider.polygons[1], {1, 0, 3, 2});
    expect_box(divider.polygons[2], {3, 0, 4, 4});
    for (size_t i = 3; i < divider.polygons.size(); ++i) {
        std::array<float, 4> box = box_of(divider.polygons[i]);
        EXPECT_GE(box[1], 2 - 1e-4f);
        EXPECT_GE(box[0], 1 - 1e-4f);
        EXPECT_LE(box[2], 3 + 1e-4f);
    }
}

namespace {

// Corners of an outline without area: all alike, or on a line along an
// axis, with duplicates, signed zeros, tiny, huge and infinite values; or on
// a slanted line, which the general division takes, as it takes a line
// along an axis past half the float range.
list_template<vec3> degenerate_outline(std::mt19937& random, int32_t kind, int32_t n)
{
    const float special[] = {0.0f, -0.0f, 1e-40f, 2.5f, -7.0f, 3e38f, -3e38f, 1.7e38f, INFINITY, -INFINITY, NAN};
    auto any = [&] {
        // The pick runs over 2 * 11 + 1 values: 11 of them return a special value, the other 12 a
        // uniform value in [-100, 100].
        std::uniform_int_distribution<int32_t> pick(0, 2 * int32_t(std::size(special)));
        const int32_t k = pick(random);
        if (k < int32_t(std::size(special)))
            return special[k];
        return std::uniform_real_distribution<float>(-100.0f, 100.0f)(random);
    };
    auto few = [&] { return float(std::uniform_int_distribution<int32_t>(-3, 3)(random)); };
    // The point the outline is built around. Kinds 0 to 3 keep all or two of its coordinates.
    const vec3 fixed(any(), any(), any());
    list_template<vec3> points;
    for (int32_t i = 0; i < n; ++i) {
        // Mostly a few repeated values along the line, sometimes any.
        const float t = i % 7 == 3 ? any() : few();
        switch (kind) {
        case 0: points.append(fixed); break;
        case 1: points.append(vec3(t, fixed.y, fixed.z)); break;
        case 2: points.append(vec3(fixed.x, t, fixed.z)); break;
        case 3: points.append(vec3(fixed.x, fixed.y, t)); break;
        // Past half the float range, where a midpoint leaves the line.
        case 4: points.append(vec3(i % 3 == 1 ? any() : few(), -3e38f, 0.0f)); break;
        default: points.append(vec3(t, 0.5f * t + 1.0f, -t)); break;
        }
    }
    return points;
}

}  // namespace

TEST(polygon_divider, an_outline_without_area_divides_at_once_into_the_pieces_of_the_general_division)
{
    // A fixed seed makes every trial reproducible from the trace.
    std::mt19937 random(1234);
    int32_t short_ways = 0;
    const int32_t trials = 300;
    for (int32_t trial = 0; trial < trials; ++trial) {
        const int32_t kind = trial % 6;
        // From 3 to 20 corners, or up to 40 on every tenth trial.
        const int32_t n = std::uniform_int_distribution<int32_t>(3, trial % 10 == 0 ? 40 : 20)(random);
        const list_template<vec3> points = degenerate_outline(random, kind, n);
        for (bool triangles : {false, true}) {
            SCOPED_TRACE(testing::Message() << "trial " << trial << " kind " << kind << " n " << n << " triangles "
                                            << triangles);
            collecting_divider quick(points, nullptr, triangles), general(points, nullptr, triangles);
            // Counts runs with 5 or more corners that lie on an axis line. Each of the 300 trials
            // runs twice, so there are 600 chances.
            short_ways += n >= 5 && quick.lies_on_an_axis_line();
            quick.divide_all();
            general.divide_in_general();
            // ASSERT stops at the first mismatch, and the trace names the trial.
            ASSERT_EQ(quick.pieces, general.pieces);
            EXPECT_EQ(quick.count_pieces(), int32_t(general.pieces.size()));
        }
    }
    // Most outlines took the short way: all but the slanted ones, those
    // past half the float range, the shortest and a few of NaN.
    EXPECT_GT(short_ways, trials);
}

TEST(polygon_divider, a_disk_of_no_radius_divides_into_a_fan_of_triangles_and_a_last_quad)
{
    // All 120 corners sit at the origin.
    const list_template<vec3> points = regular(120, 0.0f);
    collecting_divider divider(points, nullptr, false);
    divider.divide_all();
    ASSERT_EQ(divider.pieces.size(), 117u);
    EXPECT_EQ(divider.pieces[0], (piece{0, 1, 2, 2}));
    EXPECT_EQ(divider.pieces[1], (piece{2, 3, 4, 4}));
    // Consecutive pieces share a corner index: the last quad starts at the last index of the piece
    // before it.
    EXPECT_EQ(divider.pieces[115][3], divider.pieces[116][0]);
    EXPECT_EQ(divider.count_pieces(), 117);
}

TEST(polygon_divider, a_convex_outline_divides_at_once_into_the_pieces_of_the_general_division)
{
    std::mt19937 random(4321);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (int32_t trial = 0; trial < 200; ++trial) {
        // Trial 0 uses 1000 corners; the other trials use 5 to 60.
        const int32_t n = trial == 0 ? 1000 : std::uniform_int_distribution<int32_t>(5, 60)(random);
        // A regular polygon stretched, turned and tilted stays convex.
        const float start = unit(random) * 3.0f, stretch = 1.0f + std::fabs(unit(random)) * 4.0f;
        const vec3 tilt{unit(random), unit(random), unit(random)};
        list_template<vec3> points;
        for (int32_t i = 0; i < n; ++i) {
            // Odd trials run the angles backwards, so both windings are checked.
            const float a = start + 6.2831853f * float(trial % 2 ? n - i : i) / float(n);
            const float x = stretch * std::cos(a), y = std::sin(a);
            // The map is linear in x and y, so the points stay on one plane through the origin.
            points.append(vec3(x + tilt.x * y, y + tilt.y * x, tilt.z * (x + y)));
        }
        for (bool triangles : {false, true}) {
            SCOPED_TRACE(testing::Message() << "trial " << trial << " n " << n << " triangles " << triangles);
            collecting_divider quick(points, nullptr, triangles), general(points, nullptr, triangles);
            EXPECT_TRUE(quick.is_strictly_convex());
            quick.divide_all();
            general.divide_in_general();
            ASSERT_EQ(quick.pieces, general.pieces);
            EXPECT_EQ(quick.count_pieces(), int32_t(general.pieces.size()));
        }
    }
}

TEST(polygon_divider, only_strictly_convex_outlines_that_wind_once_take_the_convex_way)
{
    const struct {
        const char* name;
        list_template<vec3> points;
        bool convex;
    } cases[] = {
        {"pentagon", outline({{0, 0}, {2, 0}, {3, 1}, {1, 3}, {-1, 1}}), true},
        {"L", outline({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}), false},
        {"straight corner", outline({{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}), false},
        {"pentagram",
         outline({{0, 1}, {0.588f, -0.809f}, {-0.951f, 0.309f}, {0.951f, 0.309f}, {-0.588f, -0.809f}}), false},
    };
    for (const auto& c : cases) {
        collecting_divider divider(c.points, nullptr, false);
        EXPECT_EQ(divider.is_strictly_convex(), c.convex) << c.name;
    }
}
