#pragma once
// One check for every test that expects a zolve_error: the call must throw it
// with the code, the location ("FILE LINE") and, when given, the detail.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/errors.h"

inline void expect_zolve_error(int32_t code, const std::string& location, const std::function<void()>& call,
                               const char* detail = nullptr)
{
    try {
        call();
        ADD_FAILURE() << "no error; expected " << code << " at " << location;
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, code);
        EXPECT_EQ(std::string(error.location), location);
        if (detail) {
            ASSERT_NE(error.detail, nullptr);
            EXPECT_STREQ(error.detail, detail);
        }
    }
}

inline void expect_zolve_error(int32_t code, const char* file, int32_t line, const std::function<void()>& call,
                               const char* detail = nullptr)
{
    expect_zolve_error(code, std::string(file) + " " + std::to_string(line), call, detail);
}

// The same where only the location's file matters (any line).
inline void expect_zolve_error_in(int32_t code, const std::string& file, const std::function<void()>& call)
{
    try {
        call();
        ADD_FAILURE() << "no error; expected " << code << " in " << file;
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, code);
        EXPECT_EQ(std::string(error.location).rfind(file + " ", 0), 0u) << error.location;
    }
}
