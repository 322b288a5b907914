// The preview sphere: its centre and its edges.

#include <gtest/gtest.h>

#include "scene/texture_class.h"
#include "toolwindows/preview_sphere_table.h"

namespace {

class preview_sphere : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        surface_start_up();  // the noise tables
        build_preview_sphere_table();
    }
};

}  // namespace

TEST_F(preview_sphere, the_centre_record_is_inside_near_the_pole)
{
    const preview_sphere_record& centre = preview_sphere_at(36, 36);
    EXPECT_EQ(centre.inside, 1);
    EXPECT_NEAR(centre.z, 0.999812f, 1e-6f);
    EXPECT_NEAR(centre.rim, 0.999625f, 1e-6f);
    // Facing the viewer: lit by (1, 1, 1) almost along the normal's z.
    EXPECT_NEAR(centre.diffuse, 0.8f * 0.999812f / 1.7320508f + 0.2f, 1e-3f);
    EXPECT_GT(centre.specular, 0.0f);
    // The view ray comes straight back: it never meets the floor.
    EXPECT_EQ(centre.floor_checker, 0.0f);
    EXPECT_GE(centre.reflection_noise, 0.0f);
    EXPECT_LE(centre.reflection_noise, 1.0f);
}

TEST_F(preview_sphere, the_border_rows_and_columns_are_outside_with_their_background)
{
    for (int32_t k = 0; k < preview_sphere_size; ++k) {
        const int32_t places[4][2] = {{0, k}, {73, k}, {k, 0}, {k, 73}};
        for (const auto& place : places) {
            SCOPED_TRACE(testing::Message() << "row " << place[0] << " column " << place[1]);
            const preview_sphere_record& record = preview_sphere_at(place[0], place[1]);
            EXPECT_EQ(record.inside, 0);
            EXPECT_EQ(record.z, 0.0f);
            EXPECT_EQ(record.diffuse, 0.0f);
            EXPECT_EQ(record.rim, 0.0f);
        }
    }
    // The background checker is filled in outside too: (-1, 1) rounds to
    // (-8, 8), the same parity; the next column (-0.973, 1) to (-8, 8) too,
    // and column 2 (-0.945, 1) to (-8, 8); column 3 (-0.918) to (-7, 8).
    EXPECT_EQ(preview_sphere_at(0, 0).background_checker, 0.0f);
    EXPECT_EQ(preview_sphere_at(0, 3).background_checker, 1.0f);
}

TEST_F(preview_sphere, the_floor_shows_in_the_lower_half_only)
{
    // Lower half near the rim: the reflected ray goes down to the floor.
    bool any_floor_square = false;
    for (int32_t column = 0; column < preview_sphere_size; ++column) {
        const preview_sphere_record& upper = preview_sphere_at(10, column);
        EXPECT_EQ(upper.floor_checker, 0.0f);
        any_floor_square = any_floor_square || preview_sphere_at(66, column).floor_checker == 1.0f;
    }
    EXPECT_TRUE(any_floor_square);
}
