#include "script/script_interface.h"

#include "foundation/errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<script_record> recorded;
void keep(const script_record& record)
{
    recorded.push_back(record);
}

struct script_interface_test : ::testing::Test {
    void SetUp() override
    {
        recorded.clear();
        script_mode = 0;
        global_script_interface().recorder = keep;
    }
    void TearDown() override { global_script_interface().recorder = nullptr; }
};

TEST_F(script_interface_test, scope_sets_and_restores_the_mode_word)
{
    script_mode = 1;
    {
        script_mode_scope scope(script_mode_record);
        EXPECT_EQ(script_mode, 2);
    }
    EXPECT_EQ(script_mode, 1);
}

TEST_F(script_interface_test, scope_restores_when_an_exception_passes)
{
    script_mode = 3;
    try {
        script_mode_scope scope(script_mode_record);
        throw 5;
    } catch (int) {
    }
    EXPECT_EQ(script_mode, 3);
}

TEST_F(script_interface_test, records_only_while_the_record_bit_is_set)
{
    global_script_interface().record_joint_value(nullptr, 0.5f);
    EXPECT_TRUE(recorded.empty());
    script_mode_scope scope(script_mode_record);
    global_script_interface().record_joint_value(nullptr, 0.5f);
    global_script_interface().record_joint_minimum(nullptr, -1.0f);
    global_script_interface().record_joint_maximum(nullptr, 1.0f);
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(std::string(recorded[0].operation), "joint_value");
    EXPECT_FLOAT_EQ(recorded[0].value, 0.5);
    EXPECT_EQ(std::string(recorded[1].operation), "joint_minimum");
    EXPECT_EQ(std::string(recorded[2].operation), "joint_maximum");
    EXPECT_EQ(recorded[2].mode, 2);
}

TEST_F(script_interface_test, tree_walk_in_execute_mode_raises_414)
{
    script_mode_scope scope(script_mode_execute | script_mode_record);
    try {
        global_script_interface().record_tree_walk(nullptr, nullptr);
        FAIL();
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, 414);
    }
    EXPECT_TRUE(recorded.empty());
}

TEST_F(script_interface_test, tree_walk_is_recorded_with_both_shapes)
{
    int a = 0, b = 0;
    auto* first = reinterpret_cast<const shape_class*>(&a);
    auto* second = reinterpret_cast<const shape_class*>(&b);
    script_mode_scope scope(script_mode_record);
    global_script_interface().record_tree_walk(first, second);
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].shape, first);
    EXPECT_EQ(recorded[0].other, second);
}

}  // namespace
