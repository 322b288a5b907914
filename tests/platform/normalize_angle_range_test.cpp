// Ordering an angle range and bringing it into one turn.

#include "platform/normalize_angle_range.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(normalize_angle_range, orders_and_wraps)
{
    struct row {
        float start, end;
        float want_start, want_end;
        bool full;
    };
    const float two_pi = 6.2831855f;
    for (row r : {row{1, 0, 0, 1, false}, row{0, 7, 0, 7 - two_pi, false}, row{0, 6.2832f, 0, 6.2832f, true},
                  row{-1, 1, -1 + two_pi, 1 + two_pi, false}, row{5, 1, 1, 5, false}}) {
        SCOPED_TRACE(testing::Message() << r.start << " " << r.end);
        float start = r.start, end = r.end;
        EXPECT_EQ(normalize_angle_range(start, end), r.full);
        EXPECT_FLOAT_EQ(start, r.want_start);
        EXPECT_FLOAT_EQ(end, r.want_end);
    }
}

// Angles from a file can be anything: taking turns off one at a time would
// never end for values where subtracting a turn changes nothing.
TEST(normalize_angle_range, huge_and_infinite_angles_end)
{
    for (float big : {1e30f, -1e30f, INFINITY, -INFINITY, NAN}) {
        SCOPED_TRACE(big);
        float start = big, end = 0.0f;
        normalize_angle_range(start, end);
        float start2 = 0.0f, end2 = big;
        normalize_angle_range(start2, end2);
        if (std::isfinite(big)) {
            EXPECT_GE(std::min(start, end), 0.0f);
            EXPECT_LE(end - start, 6.2831855f + 0.0002f);
        }
    }
}

}  // namespace
