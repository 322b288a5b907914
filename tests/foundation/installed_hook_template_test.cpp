/*
 * Checks that a hook wrapper called before install returns null or does nothing. After install, it
 * passes its arguments to the installed callable and returns that callable's result.
 */
#include <gtest/gtest.h>

#include "foundation/installed_hook_template.h"

namespace {

int calls = 0;

}  // namespace

TEST(installed_hook_template, does_nothing_until_installed_then_calls_through)
{
    installed_hook_template<int* (*)(int)> maker;
    installed_hook_template<void (*)()> notice;
    EXPECT_FALSE(maker.installed());
    EXPECT_EQ(maker(3), nullptr);
    notice();

    static int value = 0;
    maker.install([](int v) {
        value = v;
        return &value;
    });
    notice.install([] { ++calls; });
    EXPECT_TRUE(maker.installed());
    EXPECT_EQ(maker(7), &value);
    EXPECT_EQ(value, 7);
    notice();
    EXPECT_EQ(calls, 1);
}
