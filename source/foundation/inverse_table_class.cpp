#include "foundation/inverse_table_class.h"

#include <cstring>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

void inverse_table_class::build()
{
    const float at_zero = forward(0.0f);
    const float at_one = forward(1.0f);
    for (int32_t i = 0; i < 256; ++i) {
        float target = static_cast<float>(i) / 255.0f;
        if (target > 0.9998f)
            target = 0.9998f;
        if (target < 0.0002f)
            target = 0.0002f;
        if (target <= at_zero) {
            table[i] = 0.0f;
            continue;
        }
        if (at_one <= target) {
            table[i] = 1.0f;
            continue;
        }
        float low = 0.0f;
        float high = 1.0f;
        for (int32_t step = 0; step < 20; ++step) {
            const float middle = (low + high) / 2.0f;
            const float value = forward(middle);
            if (value < target)
                low = middle;
            else if (value > target)
                high = middle;
            else
                break;
        }
        table[i] = (low + high) / 2.0f;
    }
}

#if defined(__SSE2__) && defined(__x86_64__)
namespace {

// lookup of four values, with the same operations in the same order. The
// index is truncated after the clamp to 254 rather than before: equal for
// every value in [0, 255].
inline __m128 look_up_four(const float* table, __m128 x)
{
    // max answers its second operand when either is a NaN: a NaN reads 0.
    const __m128 clamped = _mm_min_ps(_mm_max_ps(x, _mm_setzero_ps()), _mm_set1_ps(1.0f));
    const __m128 a = _mm_mul_ps(_mm_set1_ps(255.0f), clamped);
    const __m128i i = _mm_cvttps_epi32(_mm_min_ps(a, _mm_set1_ps(254.0f)));
    const __m128 d = _mm_sub_ps(a, _mm_cvtepi32_ps(i));
    // Each index loads its entry and the next as one 8-byte pair (loads
    // that need no alignment and may alias floats).
    const uint64_t i01 = static_cast<uint64_t>(_mm_cvtsi128_si64(i));
    const uint64_t i23 = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(i, i)));
    const auto pairs = [table](uint64_t first, uint64_t second) {
        const __m128 low = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(table + first)));
        return _mm_loadh_pi(low, reinterpret_cast<const __m64*>(table + second));
    };
    const __m128 p01 = pairs(i01 & 0xffffffffu, i01 >> 32);
    const __m128 p23 = pairs(i23 & 0xffffffffu, i23 >> 32);
    const __m128 low = _mm_shuffle_ps(p01, p23, _MM_SHUFFLE(2, 0, 2, 0));
    const __m128 high = _mm_shuffle_ps(p01, p23, _MM_SHUFFLE(3, 1, 3, 1));
    return _mm_add_ps(_mm_mul_ps(_mm_sub_ps(_mm_set1_ps(1.0f), d), low), _mm_mul_ps(d, high));
}

}  // namespace
#endif

void inverse_table_class::lookup_row(const float* __restrict in, float* __restrict out, size_t count) const
{
    size_t k = 0;
#if defined(__SSE2__) && defined(__x86_64__)
    // Four blocks of four in flight: each block waits on its table loads.
    for (; k + 16 <= count; k += 16) {
        const __m128 r0 = look_up_four(table, _mm_loadu_ps(in + k));
        const __m128 r1 = look_up_four(table, _mm_loadu_ps(in + k + 4));
        const __m128 r2 = look_up_four(table, _mm_loadu_ps(in + k + 8));
        const __m128 r3 = look_up_four(table, _mm_loadu_ps(in + k + 12));
        _mm_storeu_ps(out + k, r0);
        _mm_storeu_ps(out + k + 4, r1);
        _mm_storeu_ps(out + k + 8, r2);
        _mm_storeu_ps(out + k + 12, r3);
    }
    for (; k + 4 <= count; k += 4)
        _mm_storeu_ps(out + k, look_up_four(table, _mm_loadu_ps(in + k)));
#endif
    for (; k < count; ++k)
        out[k] = lookup(in[k]);
}

void counted_to_c_string(uint8_t* buffer)
{
    const uint8_t length = buffer[0];
    std::memmove(buffer, buffer + 1, length);
    buffer[length] = 0;
}
