// Grids of points into the lines of a surface part.

#include "scene/control_point_grid.h"

#include "scene/child_range.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Point (r, c) of the grid sits at (c, r, 0).
control_point_grid make_grid(int32_t rows, int32_t columns, bool rows_closed, bool columns_closed)
{
    control_point_grid grid;
    grid.init(rows, columns, rows_closed, columns_closed);
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c)
            grid.point(c + r * columns) = vec3(float(c), float(r), 0);
    return grid;
}

std::vector<line_class*> lines_of(part_class* part)
{
    std::vector<line_class*> lines;
    for (shape_class* child : children(part))
        lines.push_back(static_cast<line_class*>(child));
    return lines;
}

struct control_point_grid_test : ::testing::Test {
    figure_class figure;
    part_class* part = nullptr;
    void SetUp() override
    {
        part = new part_class(&figure);
        part->part_type = 1;
        figure.root_part->insert_child(part, -1);
    }
};

TEST_F(control_point_grid_test, an_open_four_by_four_grid_gives_two_lines_with_clamped_end_handles)
{
    make_grid(4, 4, false, false).make_lines(part);
    const std::vector<line_class*> lines = lines_of(part);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(part->surface_closed, 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        const float row = i == 0 ? 0.0f : 3.0f;
        ASSERT_EQ(lines[i]->control_points.count(), 2);
        EXPECT_FALSE(lines[i]->is_closed());
        const control_point_class& first = lines[i]->control_points[0];
        const control_point_class& last = lines[i]->control_points[1];
        EXPECT_EQ(first.anchor_point, vec3(0, row, 0));
        EXPECT_EQ(last.anchor_point, vec3(3, row, 0));
        EXPECT_EQ(first.handle_kind, handle_kind_independent);
        EXPECT_EQ(first.lateral_kind, handle_kind_independent);
        EXPECT_EQ(first.in_handle_point, vec3(0, row, 0));  // clamped onto the point itself
        EXPECT_EQ(first.out_handle_point, vec3(1, row, 0));
        EXPECT_EQ(last.in_handle_point, vec3(2, row, 0));
        EXPECT_EQ(last.out_handle_point, vec3(3, row, 0));
        EXPECT_EQ(first.lateral_in_handle_point, vec3(0, i == 0 ? 0.0f : 2.0f, 0));
        EXPECT_EQ(first.lateral_out_handle_point, vec3(0, i == 0 ? 1.0f : 3.0f, 0));
    }
}

TEST_F(control_point_grid_test, closed_rows_wrap_to_the_first_row)
{
    make_grid(6, 4, true, true).make_lines(part);
    const std::vector<line_class*> lines = lines_of(part);
    ASSERT_EQ(lines.size(), 3u);  // rows 0, 3 and 6, which wraps to row 0
    EXPECT_EQ(part->surface_closed, 1);
    EXPECT_TRUE(lines[0]->is_closed());
    EXPECT_EQ(lines[0]->control_points[0].lateral_in_handle_point, vec3(0, 5, 0));
    EXPECT_EQ(lines[1]->control_points[0].anchor_point, vec3(0, 3, 0));
    EXPECT_EQ(lines[2]->control_points[0].anchor_point, vec3(0, 0, 0));
    // Closed columns: the first point's in handle is the last column.
    EXPECT_EQ(lines[0]->control_points[0].in_handle_point, vec3(3, 0, 0));
}

TEST_F(control_point_grid_test, rows_not_of_the_form_three_k_plus_one_clamp_the_last_line)
{
    make_grid(5, 2, false, false).make_lines(part);
    const std::vector<line_class*> lines = lines_of(part);
    ASSERT_EQ(lines.size(), 2u);  // 5 / 3 + 1
    EXPECT_EQ(lines[1]->control_points[0].anchor_point, vec3(0, 3, 0));
    EXPECT_EQ(lines[1]->control_points.count(), 1);  // 2 / 3 + 1 points
}

TEST_F(control_point_grid_test, an_empty_or_unfilled_grid_makes_no_lines)
{
    const struct {
        int32_t rows, columns;
    } cases[] = {{0, 4}, {4, 0}, {-3, 4}, {0x10000, 0x10000}};
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.rows << " x " << row.columns);
        control_point_grid grid;
        grid.init(row.rows, row.columns, false, false);
        grid.make_lines(part);
        EXPECT_EQ(part->child_count(), 0);
        grid.clear();
        EXPECT_EQ(grid.rows, 0);
        EXPECT_EQ(grid.points.count, 0);
    }
}

}  // namespace
