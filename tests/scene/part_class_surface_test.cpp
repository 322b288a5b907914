/*
 * Builds a surface part, a part of type 1 whose children are lines, and checks that
 * transpose_surface turns r lines of c points into c lines of r points. It also checks that
 * transposing moves each point's main handle pair to its lateral pair, moves the lines' closure
 * into surface_closed, and flips switched, so a second transpose restores the rows.
 * surface_line_stats is checked to report whether every line is closed and the smallest and
 * largest point counts. A last test reads radii and centres of a sphere and a disk back from their
 * transformation matrices.
 */
#include "scene/part_class.h"

#include "scene/control_point_class.h"
#include "scene/line_class.h"
#include "support/part_tree.h"

#include <gtest/gtest.h>

namespace {

// The fixture's surface is a part of type 1 placed under the tree root; each test fills it through
// add_row.
struct part_class_surface_test : loose_tree_test {
    part_class* surface = nullptr;

    part_class_surface_test()
    {
        surface = add_part(root());
        surface->part_type = 1;
    }
    // Line r has points (r, c, 0) for c below n.
    line_class* add_row(int32_t r, int32_t n, bool closed)
    {
        auto* line = new line_class(nullptr);
        for (int32_t c = 0; c < n; ++c) {
            control_point_class point({static_cast<float>(r), static_cast<float>(c), 0});
            point.handle_kind = handle_kind_independent;
            point.in_handle_point = {static_cast<float>(r), static_cast<float>(c) - 0.25f, 0};
            line->control_points.append(point);
        }
        line->control_points.set_closed(closed);
        surface->insert_child(line, -1);
        return line;
    }
    // Casts every child to line_class, which holds only because the fixture adds nothing but
    // lines.
    std::vector<line_class*> lines()
    {
        std::vector<line_class*> out;
        for (shape_class* s : children_of(surface))
            out.push_back(static_cast<line_class*>(s));
        return out;
    }
};

// Three closed rows of four points become four open columns of three points; point r of column k
// sits at (r, k, 0).
TEST_F(part_class_surface_test, transposing_three_closed_lines_of_four_gives_four_of_three_and_back)
{
    for (int32_t r = 0; r < 3; ++r)
        add_row(r, 4, true);
    surface->transpose_surface();
    std::vector<line_class*> columns = lines();
    ASSERT_EQ(columns.size(), 4u);
    for (int32_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const control_point_list& points = columns[static_cast<size_t>(k)]->control_points;
        ASSERT_EQ(points.count(), 3);
        EXPECT_FALSE(points.closed());
        for (int32_t r = 0; r < 3; ++r) {
            EXPECT_EQ(points[r].position().x, static_cast<float>(r));
            EXPECT_EQ(points[r].position().y, static_cast<float>(k));
            // The main pair became the lateral pair.
            EXPECT_EQ(points[r].handle_kind, handle_kind_none);
            EXPECT_EQ(points[r].lateral_kind, handle_kind_independent);
        }
    }
    // The rows were closed, so the closure now lives in surface_closed while the columns
    // themselves are open.
    EXPECT_EQ(surface->surface_closed, 1);
    EXPECT_EQ(surface->switched, 1);

    surface->transpose_surface();
    std::vector<line_class*> rows = lines();
    ASSERT_EQ(rows.size(), 3u);
    for (line_class* row : rows) {
        EXPECT_EQ(row->control_points.count(), 4);
        EXPECT_TRUE(row->control_points.closed());
        // Point 1 has its main handle pair back after the second transpose.
        EXPECT_EQ(row->control_points[1].handle_kind, handle_kind_independent);
    }
    EXPECT_EQ(surface->surface_closed, 0);
    EXPECT_EQ(surface->switched, 0);
}

// A line without points: transposing would unlink every line and add none.
TEST_F(part_class_surface_test, a_line_without_points_leaves_the_surface_as_it_is)
{
    add_row(0, 3, false);
    add_row(1, 0, false);
    const std::vector<line_class*> before = lines();
    surface->transpose_surface();
    // Pointer equality shows that the very same line objects stay, in their old order.
    EXPECT_EQ(lines(), before);
    EXPECT_EQ(surface->switched, 0);
}

TEST_F(part_class_surface_test, line_stats)
{
    // The outputs start at wrong values, so the empty case proves each is written: no lines gives
    // all_closed true and all counts 0.
    bool all_closed = false;
    int32_t count = -1, smallest = -1, largest = -1;
    surface->surface_line_stats(all_closed, count, &smallest, &largest);
    EXPECT_TRUE(all_closed);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(smallest, 0);
    EXPECT_EQ(largest, 0);
    // One closed line of 5 points and one open line of 2 points give all_closed false, count 2,
    // smallest 2 and largest 5.
    add_row(0, 5, true);
    add_row(1, 2, false);
    surface->surface_line_stats(all_closed, count, &smallest, &largest);
    EXPECT_FALSE(all_closed);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(smallest, 2);
    EXPECT_EQ(largest, 5);
}

}  // namespace

#include "foundation/matrix_builders.h"
#include "scene/disk_class.h"

namespace {

// scale(2, 3, 4) times translate(1, 2, 3) puts the radii in the scale and the centre in row 3.
// set_radii with {5, 0, -1} changes only x, because components of 0 and below are skipped.
// disk.set_radii(2, 0) likewise leaves b at the 1 the new disk already had.
TEST(sphere_disk_geometry, radii_rescale_rows_above_zero_and_the_centre_is_the_translation_row)
{
    sphere_class sphere(nullptr);
    sphere.transformation = scaling_matrix({2, 3, 4}) * translation_matrix({1, 2, 3});
    EXPECT_EQ(sphere.radii(), (vec3{2, 3, 4}));
    EXPECT_EQ(sphere.center(), (vec3{1, 2, 3}));
    sphere.set_radii({5, 0, -1});
    EXPECT_EQ(sphere.radii(), (vec3{5, 3, 4}));
    sphere.set_center({7, 8, 9});
    EXPECT_EQ(sphere.center(), (vec3{7, 8, 9}));
    disk_class disk(nullptr);
    disk.set_radii(2, 0);
    float a = 0, b = 0;
    disk.radii(a, b);
    EXPECT_EQ(a, 2.0f);
    EXPECT_EQ(b, 1.0f);
}

}  // namespace
