// The control-point line builder: points in call order, both handle pairs
// kept as given (kind 1), everything through the builder's transformation.
#include <gtest/gtest.h>

#include "foundation/mat4.h"
#include "scene/control_point_class.h"
#include "scene/figure_class.h"
#include "scene/line_builder.h"
#include "scene/line_class.h"

TEST(line_builder, three_points_in_call_order_with_independent_handles_through_the_transformation)
{
    figure_class figure;
    line_class line(&figure);
    line_builder builder(&line);
    EXPECT_EQ(builder.line(), &line);
    // A pure translation by (10, 20, 30); the checks expect it on anchors and all four handles, so
    // point 1's lateral in handle (1, -1, 0) comes back as (11, 19, 30).
    builder.transformation = mat4(vec3(10, 20, 30));
    for (int i = 0; i < 3; ++i) {
        const float x = float(i);
        // After the anchor come the in and out handles a quarter unit before and after it on x,
        // then the lateral in and out handles one unit below and above it on y.
        builder.add_point(vec3(x, 0, 0), vec3(x - 0.25f, 0, 0), vec3(x + 0.25f, 0, 0), vec3(x, -1, 0),
                          vec3(x, 1, 0));
    }
    ASSERT_EQ(line.control_points.count(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const control_point_class& p = line.control_points[i];
        const float x = float(i) + 10;
        EXPECT_EQ(p.handle_kind, handle_kind_independent);
        EXPECT_EQ(p.lateral_kind, handle_kind_independent);
        EXPECT_EQ(p.position(), vec3(x, 20, 30));
        EXPECT_EQ(p.in_handle_point, vec3(x - 0.25f, 20, 30));
        EXPECT_EQ(p.out_handle_point, vec3(x + 0.25f, 20, 30));
        EXPECT_EQ(p.lateral_in_handle_point, vec3(x, 19, 30));
        EXPECT_EQ(p.lateral_out_handle_point, vec3(x, 21, 30));
    }
}
