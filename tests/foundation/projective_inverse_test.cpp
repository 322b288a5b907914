/*
 * Checks projective_inverse, which fills its output and returns true for a matrix it can invert,
 * and otherwise returns false and leaves the output as it was.
 */
#include <gtest/gtest.h>

#include "foundation/mat4.h"
#include "foundation/projective_inverse.h"

TEST(projective_inverse, a_perspective_matrix_and_its_inverse_give_the_identity)
{
    // w = z, as a perspective projection makes it.
    const mat4 m{2, 0, 0, 0, 0, 3, 0, 0, 0.5f, 0.25f, 1, 1, 7, -2, -10, 0};
    mat4 inverse;
    ASSERT_TRUE(projective_inverse(m, inverse));
    const mat4 product = m * inverse;
    // Each entry of the product must lie within 1e-5 of the identity.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(product.m[r][c], r == c ? 1.0f : 0.0f, 1e-5f) << r << " " << c;
}

TEST(projective_inverse, a_singular_or_undefined_matrix_has_none)
{
    mat4 out = mat4_identity;
    EXPECT_FALSE(projective_inverse(mat4_zero, out));
    mat4 flat = mat4_identity;
    flat.m[2][2] = 0.0f;
    EXPECT_FALSE(projective_inverse(flat, out));
    EXPECT_FALSE(projective_inverse(mat4_undefined, out));
    // out started as the identity, and three refused inversions have left its first entry at 1.
    EXPECT_EQ(out.m[0][0], 1.0f);  // untouched
}
