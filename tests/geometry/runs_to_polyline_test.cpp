/*
 * Tests runs_to_polyline, which turns run records into points without repeating the record two
 * neighbouring runs share, and the component-wise vec4_difference.
 */
#include "geometry/runs_to_polyline.h"

#include "foundation/vec4.h"
#include "geometry/line_flattening.h"

#include <gtest/gtest.h>

namespace {

TEST(runs_to_polyline_test, shared_run_ends_are_taken_once)
{
    // Two runs of 3 and 2 records, then the closing record: 2 + 1 + 1 points.
    run_record_list records;
    records.append(6);
    const int32_t lengths[6] = {3, 0, 0, 2, 0, 1};
    for (int32_t i = 0; i < 6; ++i) {
        records[i].run_length = lengths[i];
        records[i].position = vec3(static_cast<float>(i), 0, 0);
    }
    polyline out;
    // The kept points have x values 0, 1, 3 and 5.
    runs_to_polyline(out, records);
    ASSERT_EQ(out.count, 4);
    const float expected[4] = {0, 1, 3, 5};
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(out[i].x, expected[i]) << i;

    polyline none;
    // An empty record list yields an empty polyline.
    runs_to_polyline(none, run_record_list());
    EXPECT_EQ(none.count, 0);
}

TEST(vec4_difference_test, componentwise)
{
    EXPECT_EQ(vec4_difference(vec4(5, 4, 3, 2), vec4(1, 1, 1, 1)), vec4(4, 3, 2, 1));
}

}  // namespace
