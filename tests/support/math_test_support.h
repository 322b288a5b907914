/*
 * Compares vectors, matrices and quaternions one component at a time with EXPECT_NEAR, using a
 * default tolerance of 1e-5. Each component that is off gives its own non-fatal failure, and the
 * test goes on.
 */
#pragma once
// Comparisons with a tolerance for the vector and matrix tests.

#include <gtest/gtest.h>

#include "foundation/mat4.h"
#include "foundation/quaternion.h"
#include "foundation/vec3.h"

inline void expect_near(const vec3& a, const vec3& b, float tolerance = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

inline void expect_near(const mat4& a, const mat4& b, float tolerance = 1e-5f)
{
    // The elements are taken in element() index order, and each failure names its index.
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a.element(i), b.element(i), tolerance) << "element " << i;
}

inline void expect_near(const quaternion& a, const quaternion& b, float tolerance = 1e-5f)
{
    EXPECT_NEAR(a.w, b.w, tolerance);
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}
