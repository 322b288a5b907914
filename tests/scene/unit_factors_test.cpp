/*
 * Checks the two unit conversion tables: they are inverses of each other, a few entries have known
 * values, and indices outside the table fall back to a factor of 1.
 */
#include <gtest/gtest.h>

#include "scene/unit_factors.h"

namespace {

// For every index below unit_count, the two factors multiply to 1 within 1e-7.
TEST(unit_factors, the_two_tables_are_inverse)
{
    for (int32_t unit = 0; unit < unit_count; ++unit)
        EXPECT_NEAR(units_per_millimetre(unit) * millimetres_per_unit(unit), 1.0, 1e-7) << unit;
}

TEST(unit_factors, known_values)
{
    EXPECT_DOUBLE_EQ(millimetres_per_unit(1), 10.0);
    EXPECT_DOUBLE_EQ(millimetres_per_unit(4), 25.4);
    EXPECT_DOUBLE_EQ(millimetres_per_unit(7), 1609344.0);
    EXPECT_DOUBLE_EQ(units_per_millimetre(2), 0.001);
}

// Indices below zero or past the table give 1.0 both ways, the same as millimetres.
TEST(unit_factors, an_index_outside_the_table_counts_as_millimetres)
{
    for (int32_t unit : {-1, 8, 1000}) {
        SCOPED_TRACE(unit);
        EXPECT_DOUBLE_EQ(units_per_millimetre(unit), 1.0);
        EXPECT_DOUBLE_EQ(millimetres_per_unit(unit), 1.0);
    }
}

}  // namespace
