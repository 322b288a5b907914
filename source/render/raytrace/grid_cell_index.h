#pragma once
// Cell indices of points in a uniform grid: the arithmetic the grid builder
// places elements with and the cell walk starts from.

#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundation/bounding_box.h"

// A cell of a grid; (-1, -1, -1) when not known.
struct grid_cell_index {
    int16_t x = -1, y = -1, z = -1;

    bool known() const { return x >= 0; }
};

// trunc(position) within [0, count - 1]. A position that is not a number
// (a box without extent, or an infinite one) counts as 0.
inline int32_t clamped_cell(float position, int32_t count)
{
#if defined(__SSE2__)
    // Without branches (the walk descends into finer grids at random
    // points): max gives 0 for not a number, and every position below 1
    // truncates to 0 as the plain form answers.
    const __m128 low = _mm_max_ss(_mm_set_ss(position), _mm_setzero_ps());
    return _mm_cvttss_si32(_mm_min_ss(low, _mm_set_ss(float(count - 1))));
#else
    if (!(position >= 1.0f))
        return 0;
    if (!(position < float(count - 1)))
        return count - 1;
    return int32_t(position);
#endif
}

// The cell of a point in a box divided into the counts, clamped to the grid.
inline grid_cell_index point_to_cell(const vec3& p, const bounding_box& box, const int32_t counts[3])
{
#if defined(__SSE2__)
    // The three axes at once, each lane the arithmetic below.
    const __m128 low = _mm_setr_ps(box.minimum.x, box.minimum.y, box.minimum.z, 0.0f);
    const __m128 high = _mm_setr_ps(box.maximum.x, box.maximum.y, box.maximum.z, 0.0f);
    const __m128i n = _mm_setr_epi32(counts[0], counts[1], counts[2], 1);
    const __m128 size = _mm_div_ps(_mm_sub_ps(high, low), _mm_cvtepi32_ps(n));
    const __m128 position = _mm_div_ps(_mm_sub_ps(_mm_setr_ps(p.x, p.y, p.z, 0.0f), low), size);
    const __m128 last = _mm_cvtepi32_ps(_mm_sub_epi32(n, _mm_set1_epi32(1)));
    alignas(16) int32_t at[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(at),
                    _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(position, _mm_setzero_ps()), last)));
    grid_cell_index cell;
    cell.x = int16_t(at[0]);
    cell.y = int16_t(at[1]);
    cell.z = int16_t(at[2]);
    return cell;
#else
    grid_cell_index cell;
    cell.x = int16_t(clamped_cell((p.x - box.minimum.x) / ((box.maximum.x - box.minimum.x) / float(counts[0])), counts[0]));
    cell.y = int16_t(clamped_cell((p.y - box.minimum.y) / ((box.maximum.y - box.minimum.y) / float(counts[1])), counts[1]));
    cell.z = int16_t(clamped_cell((p.z - box.minimum.z) / ((box.maximum.z - box.minimum.z) / float(counts[2])), counts[2]));
    return cell;
#endif
}
