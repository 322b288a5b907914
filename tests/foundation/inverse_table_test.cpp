// The inverse table of a forward function, and counted strings made C strings.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "foundation/inverse_table_class.h"

namespace {

// Gives the base class its forward function through a plain function pointer, so each test
// supplies its curve as a captureless lambda.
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
    // Targets i/255 are clamped away from the ends. Entry 0 inverts 0.0002 rather than 0, entry
    // 255 inverts 0.9998 rather than 1, and entry 128 inverts 128/255 unchanged.
    EXPECT_NEAR(identity.table[0], 0.0002f, 1e-6);
    EXPECT_NEAR(identity.table[255], 0.9998f, 1e-6);
    EXPECT_NEAR(identity.table[128], 128.0f / 255.0f, 1e-6);
    // 0.5 scales to 0.5 × 255 = 127.5, half way between entries 127 and 128, so linear
    // interpolation returns their mean.
    EXPECT_FLOAT_EQ(identity.lookup(0.5f), (identity.table[127] + identity.table[128]) / 2.0f);
    // Inputs below 0 clamp to the first entry, and inputs at or above 1 clamp to the last.
    EXPECT_EQ(identity.lookup(-1.0f), identity.table[0]);
    EXPECT_EQ(identity.lookup(1.0f), identity.table[255]);
    // A value that is no number reads the first entry, never past the table.
    EXPECT_EQ(identity.lookup(std::nanf("")), identity.table[0]);
    EXPECT_EQ(identity.lookup(1e30f), identity.table[255]);
}

TEST(inverse_table, a_function_that_reaches_no_target_gives_an_end)
{
    function_table one([](float) { return 1.0f; });
    // A constant forward value of 1 lies above every target, so every entry sits at the start 0. A
    // constant 0 lies below every target, so every entry sits at the end 1.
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
        // Inverting t² must give the square root to within 2e-3 across the range.
        EXPECT_NEAR(square.lookup(x), std::sqrt(x), 2e-3);
    }
}

// Compares floats by bit pattern, so NaN results and the sign of zero must match exactly, which
// float equality would not require.
uint32_t bits(float value)
{
    uint32_t result;
    std::memcpy(&result, &value, sizeof result);
    return result;
}

// The row form must give exactly what lookup gives, the odd values and the
// last few of a row (under a whole block) included.
TEST(inverse_table, a_row_looks_up_as_each_value_alone)
{
    function_table gamma([](float t) { return std::pow(t, 2.2f); });
    gamma.build();
    // Entries that differ wildly show a wrong index or weight at once.
    function_table scattered([](float t) { return t; });
    // The scattered table is filled directly, without build, from a fixed seed so a failure
    // repeats.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> entry(-4.0f, 4.0f);
    for (float& e : scattered.table)
        e = entry(random);

    const float infinity = std::numeric_limits<float>::infinity();
    std::vector<float> values = {0.0f, -0.0f, 1.0f, std::nanf(""), -std::nanf(""), infinity, -infinity,
                                 -1.0f, -1e-30f, -FLT_MIN, FLT_MIN, FLT_TRUE_MIN, 1e-30f,
                                 std::nextafter(1.0f, 0.0f), std::nextafter(1.0f, 2.0f), 2.0f, 1e30f,
                                 FLT_MAX, -FLT_MAX, 0.5f, 254.0f / 255.0f, 1.0f / 255.0f};
    // Each entry's own place and its neighbours.
    for (int i = 0; i <= 255; ++i) {
        const float at = static_cast<float>(i) / 255.0f;
        // Each i/255 and the floats just below and above it straddle the cell boundaries where the
        // index changes.
        values.insert(values.end(), {std::nextafter(at, 0.0f), at, std::nextafter(at, 1.0f)});
    }
    std::uniform_real_distribution<float> around(-0.25f, 1.25f);
    for (int n = 0; n < 4000; ++n)
        values.push_back(around(random));

    for (const function_table* table : {&gamma, &scattered}) {
        // Every start within a block and every length up to two blocks.
        for (size_t start = 0; start < 4; ++start) {
            for (size_t count = 0; count <= 40; ++count) {
                SCOPED_TRACE(testing::Message() << "start " << start << ", count " << count);
                // One extra slot holds the sentinel -7, which must survive to show that lookup_row
                // writes no more than count outputs.
                std::vector<float> out(count + 1, -7.0f);
                table->lookup_row(values.data() + start, out.data(), count);
                for (size_t k = 0; k < count; ++k)
                    ASSERT_EQ(bits(out[k]), bits(table->lookup(values[start + k]))) << "value " << values[start + k];
                EXPECT_EQ(out[count], -7.0f);
            }
        }
        std::vector<float> out(values.size());
        table->lookup_row(values.data(), out.data(), values.size());
        for (size_t k = 0; k < values.size(); ++k) {
            SCOPED_TRACE(testing::Message() << "value " << values[k] << " at " << k);
            ASSERT_EQ(bits(out[k]), bits(table->lookup(values[k])));
        }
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
    // The first byte is the count. The bytes are moved down one place and a zero is written after
    // them, so {3,a,b,c,z} becomes {a,b,c,0,z} and the byte past the count stays. A zero count
    // leaves the buffer unchanged, and a count of 255 uses all 256 bytes.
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
