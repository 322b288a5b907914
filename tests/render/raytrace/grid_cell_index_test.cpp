#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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
