/*
 * Inverts a 4 x 4 matrix by Gauss-Jordan elimination in doubles on the 4 x 8 block [a | I]. Each
 * column takes the row with the largest magnitude as pivot, scales it to 1 and subtracts it from
 * the other rows, leaving the inverse in the right half. The result is checked and narrowed to
 * float only at the end, so out changes only on success.
 */
#include "foundation/projective_inverse.h"

#include <cmath>
#include <utility>

#include "foundation/mat4.h"

bool projective_inverse(const mat4& a, mat4& out)
{
    // Gauss-Jordan in doubles with partial pivoting on [a | I].
    double m[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            m[r][c] = a.m[r][c];
            m[r][c + 4] = r == c ? 1.0 : 0.0;
        }
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(m[r][c]) > std::fabs(m[pivot][c]))
                pivot = r;
        // The negated comparison also rejects a NaN pivot; a zero best pivot means the matrix is
        // singular.
        if (!(std::fabs(m[pivot][c]) > 0.0) || !std::isfinite(m[pivot][c]))
            return false;
        // Swapping the whole 8-wide row keeps the identity half in step with the left half.
        if (pivot != c)
            for (int k = 0; k < 8; ++k)
                std::swap(m[c][k], m[pivot][k]);
        const double scale = 1.0 / m[c][c];
        for (int k = 0; k < 8; ++k)
            m[c][k] *= scale;
        for (int r = 0; r < 4; ++r) {
            if (r == c || m[r][c] == 0.0)
                continue;
            const double factor = m[r][c];
            for (int k = 0; k < 8; ++k)
                m[r][k] -= factor * m[c][k];
        }
    }
    mat4 result;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            // One non-finite entry rejects the whole result before out is written.
            if (!std::isfinite(m[r][c + 4]))
                return false;
            result.m[r][c] = static_cast<float>(m[r][c + 4]);
        }
    out = result;
    return true;
}
