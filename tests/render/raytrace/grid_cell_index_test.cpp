#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "render/raytrace/grid_cell_index.h"
#include "render/raytrace/trace_in_grid.h"

// Positions below 1 (and not a number) give cell 0, positions from the last
// cell's start on give the last cell, the rest truncate.
TEST(grid_cell_index, a_position_is_clamped_to_the_grid)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct row {
        float position;
        int32_t count;
        int32_t cell;
    };
    const row rows[] = {
        {std::nanf(""), 11, 0}, {-inf, 11, 0},      {-3.5f, 11, 0},    {-0.0f, 11, 0},   {0.0f, 11, 0},
        {0.75f, 11, 0},         {0.99999994f, 11, 0}, {1.0f, 11, 1},   {1.5f, 11, 1},    {9.999999f, 11, 9},
        {10.0f, 11, 10},        {10.5f, 11, 10},    {11.0f, 11, 10},   {1e30f, 11, 10},  {inf, 11, 10},
        {0.5f, 1, 0},           {7.0f, 1, 0},       {1.0f, 2, 1},      {0.999f, 2, 0},   {16777215.0f, 20000000, 16777215},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.position << " of " << r.count);
        EXPECT_EQ(clamped_cell(r.position, r.count), r.cell);
    }
}

// Components nearer zero than the parallel limit are walked as 0, of either
// sign; the rest (and not a number) stay.
TEST(grid_cell_index, the_walk_direction_zeroes_near_parallel_components)
{
    const vec3 d = walk_direction(vec3(0.00019f, -0.00019f, 0.5f));
    EXPECT_EQ(d, vec3(0, 0, 0.5f));
    EXPECT_FALSE(std::signbit(d.y));
    EXPECT_EQ(walk_direction(vec3(0.0002f, -0.0002f, -1.0f)), vec3(0.0002f, -0.0002f, -1.0f));
    EXPECT_TRUE(std::isnan(walk_direction(vec3(std::nanf(""), 0, 0)).x));
}

namespace {

// Repeatable numbers in [low, high) on every platform.
struct test_numbers {
    uint32_t seed = 20261214u;
    float between(float low, float high)
    {
        seed = seed * 1664525u + 1013904223u;
        return low + (high - low) * (float(seed >> 8) / float(1 << 24));
    }
};

struct grid_deleter {
    void operator()(raytracing_grid_class* grid) const { raytracing_grid_class::release(grid); }
};

}  // namespace

// The three axes at once give each axis's own arithmetic, bit for bit:
// the cell of a point, and where the walk starts (step, cell width along the
// ray, first face) for rays in every direction.
TEST(grid_cell_index, the_axes_at_once_match_each_axis_alone)
{
    test_numbers numbers;
    for (int32_t k = 0; k < 2000; ++k) {
        SCOPED_TRACE(k);
        bounding_box box;
        box.include(vec3(numbers.between(-1e3f, 1e3f), numbers.between(-1e3f, 1e3f), numbers.between(-1e3f, 1e3f)));
        box.include(box.minimum + vec3(numbers.between(0.01f, 5e3f), numbers.between(0.01f, 5e3f), numbers.between(0.01f, 5e3f)));
        const int32_t counts[3] = {1 + int32_t(numbers.between(0, 20)), 1 + int32_t(numbers.between(0, 20)),
                                   1 + int32_t(numbers.between(0, 20))};
        const std::unique_ptr<raytracing_grid_class, grid_deleter> grid(raytracing_grid_class::make_grid_node(box, counts));
        const vec3 extent = box.maximum - box.minimum;
        const vec3 p = box.minimum + vec3(extent.x * numbers.between(-0.2f, 1.2f), extent.y * numbers.between(-0.2f, 1.2f),
                                          extent.z * numbers.between(-0.2f, 1.2f));
        const grid_cell_index cell = point_to_cell(p, box, counts);
        int32_t index[3];
        for (int a = 0; a < 3; ++a) {
            const float size = (box.maximum[a] - box.minimum[a]) / float(counts[a]);
            index[a] = clamped_cell((p[a] - box.minimum[a]) / size, counts[a]);
        }
        EXPECT_EQ(cell.x, index[0]);
        EXPECT_EQ(cell.y, index[1]);
        EXPECT_EQ(cell.z, index[2]);

        const float origin[3] = {p.x, p.y, p.z};
        float d[3];
        for (float& v : d) {
            v = numbers.between(-1, 1);
            if (std::fabs(v) < parallel_direction)
                v = 0.5f;
        }
        double inverse[3];
        walk_reciprocals(d, inverse);
        double delta[3], next[3];
        int32_t step[3];
        walk_start(*grid, origin, d, inverse, index, delta, next, step);
        for (int a = 0; a < 3; ++a) {
            const float size = (box.maximum[a] - box.minimum[a]) / float(counts[a]);
            EXPECT_EQ(inverse[a], 1.0 / double(d[a]));
            const double plain_delta = std::fabs(double(size) * inverse[a]);
            const float near_face = box.minimum[a] + float(index[a] + (d[a] > 0.0f ? 0 : 1)) * size;
            EXPECT_EQ(step[a], d[a] <= 0.0f ? -1 : 1);
            EXPECT_EQ(delta[a], plain_delta);
            EXPECT_EQ(next[a], double(near_face - origin[a]) * inverse[a] + plain_delta);
        }

        // Descending at another point: its cell (by the reciprocal cell
        // size, so at most one off the divided one on a face) and the start
        // from there.
        const vec3 q = box.minimum + vec3(extent.x * numbers.between(-0.2f, 1.2f), extent.y * numbers.between(-0.2f, 1.2f),
                                          extent.z * numbers.between(-0.2f, 1.2f));
        const grid_cell_index q_cell = point_to_cell(q, box, counts);
        const int32_t divided[3] = {q_cell.x, q_cell.y, q_cell.z};
        int32_t q_index[3];
        for (int a = 0; a < 3; ++a) {
            q_index[a] = clamped_cell((q[a] - box.minimum[a]) * grid->cell_reciprocal[a], counts[a]);
            EXPECT_LE(std::abs(q_index[a] - divided[a]), 1);
        }
        walk_start(*grid, origin, d, inverse, q_index, delta, next, step);
        int32_t descent_index[3], descent_step[3];
        double descent_delta[3], descent_next[3];
        descent_start(*grid, q, origin, d, inverse, descent_index, descent_delta, descent_next, descent_step);
        for (int a = 0; a < 3; ++a) {
            EXPECT_EQ(descent_index[a], q_index[a]);
            EXPECT_EQ(descent_step[a], step[a]);
            EXPECT_EQ(descent_delta[a], delta[a]);
            EXPECT_EQ(descent_next[a], next[a]);
        }
    }
}
