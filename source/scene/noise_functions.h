#pragma once
// Noise built on the lattice: the domain warp, the signed and clamped forms,
// and the octave sums (turbulence) that fade out by filter width. Nothing
// here allocates or locks: renderer and preview threads call them freely.

#include <cmath>
#include <cstdint>

#include "foundation/scalar_functions.h"
#include "foundation/vec3.h"

// 1 up to 1, 0 from 2, linear between.
inline float fade(float x)
{
    return x <= 1.0f ? 1.0f : x >= 2.0f ? 0.0f : 2.0f - x;
}
// (1 - f) a + f c.
inline float mix(float a, float f, float c)
{
    return (1.0f - f) * a + f * c;
}
// -1..1 to 0..1.
inline float to_unit_range(float x)
{
    return (x + 1.0f) * 0.5f;
}
// Quadratic ease in and out of 0..1.
inline float ease(float x)
{
    if (x < 0.5f)
        return 2.0f * x * x;
    const float r = 1.0f - x;
    return 1.0f - 2.0f * r * r;
}

vec3 noise_warp(const vec3& p);
// 0 when p is undefined; else lattice_noise (of the warped point with warp)
// clamped to [-1, 1].
float noise_signed(const vec3& p, bool warp);
// lattice_noise(0.1 p) + 0.5 clamped to [0, 1].
float noise_clamped(const vec3& p);
// The gradient at the warped point.
vec3 noise_vector(const vec3& p);

// Octaves of halving amplitude and doubling frequency: at most n - 1 whole
// ones, stopped once the amplitude falls below twice the filter width w, and
// a partial last one faded by w.
float turbulence_sum(const vec3& p, int32_t n, float w, bool warp);
// The same octaves summing the gradient.
vec3 turbulence_gradient(const vec3& p, int32_t n, float w, bool warp);
