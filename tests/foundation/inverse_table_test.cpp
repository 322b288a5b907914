// The inverse table of a forward function, and counted strings made C strings.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/inverse_table_class.h"

namespace {

struct function_table : inverse_table_class {
    explicit function_table(float (*f)(float)) : f(f) {}
    float forward(float t) const override { return f(t); }
    float (*f)(float);
};

}  // namespace

TEST(inverse_table, the_identity_gives_the_clamped_targets)
{
    function_table identity([](float t) { return t; });
    identity.build();
    EXPECT_NEAR(identity.table[0], 0.0002f, 1e-6);
    EXPECT_NEAR(identity.table[255], 0.9998f, 1e-6);
    EXPECT_NEAR(identity.table[128], 128.0f / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(identity.lookup(0.5f), (identity.table[127] + identity.table[128]) / 2.0f);
    EXPECT_EQ(identity.lookup(-1.0f), identity.table[0]);
    EXPECT_EQ(identity.lookup(1.0f), identity.table[255]);
    // A value that is no number reads the first entry, never past the table.
    EXPECT_EQ(identity.lookup(std::nanf("")), identity.table[0]);
    EXPECT_EQ(identity.lookup(1e30f), identity.table[255]);
}

TEST(inverse_table, a_function_that_reaches_no_target_gives_an_end)
{
    function_table one([](float) { return 1.0f; });
    one.build();
    for (float entry : one.table)
        EXPECT_EQ(entry, 0.0f);
    function_table zero([](float) { return 0.0f; });
    zero.build();
    for (float entry : zero.table)
        EXPECT_EQ(entry, 1.0f);
}

TEST(inverse_table, a_curve_is_undone)
{
    function_table square([](float t) { return t * t; });
    square.build();
    for (float x : {0.1f, 0.25f, 0.5f, 0.81f}) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(square.lookup(x), std::sqrt(x), 2e-3);
    }
}

TEST(counted_string, becomes_zero_terminated_in_place)
{
    struct counted_case {
        std::vector<uint8_t> bytes;
        std::vector<uint8_t> expected;
    };
    std::vector<uint8_t> full(256, 'a');
    full[0] = 255;
    std::vector<uint8_t> full_expected(256, 'a');
    full_expected[255] = 0;
    const counted_case cases[] = {
        {{0, 'x', 'y'}, {0, 'x', 'y'}},
        {{3, 'a', 'b', 'c', 'z'}, {'a', 'b', 'c', 0, 'z'}},
        {full, full_expected},
    };
    for (const counted_case& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        std::vector<uint8_t> buffer = c.bytes;
        counted_to_c_string(buffer.data());
        EXPECT_EQ(buffer, c.expected);
    }
}
