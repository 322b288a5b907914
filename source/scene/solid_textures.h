#pragma once
// The solid textures of the mapping layers, each in a value form (a number,
// mostly 0..1) and a bump form (a displacement). P is already in the layer's
// space, scaled by the layer size; T is the layer's turbulence; k the layer's
// projection entry used as the axis (0 X, 1 Y, 2 Z, 3 all); w a filter width
// (0 for none): large widths fade every pattern to its mean.

#include <cstdint>

#include "foundation/vec3.h"

// The coordinate a one-axis pattern uses: k for 0..2, x otherwise (3 means
// x; an entry outside 0..3 is read as 3).
inline int32_t pattern_axis(int32_t k)
{
    return k >= 0 && k < 3 ? k : 0;
}

// 10 - round(10 T) passes of ease over s (the spotted patterns' contrast).
float ease_passes(float s, float turbulence);

float solid_texture_stripes(const vec3& p, int32_t k, float w);
float solid_texture_checker(const vec3& p, float w, int32_t k);
float solid_texture_spots(const vec3& p, float w, float turbulence);
float solid_texture_marble(const vec3& p, float turbulence, int32_t k, float w);
float solid_texture_woody(const vec3& p, float turbulence, int32_t k, float w);
float solid_texture_log(const vec3& p, float turbulence, int32_t k, float w);
// sin(turbulence + 16 f |P - C| + phase): rings round the centre C.
float wave_train(float frequency, const vec3& p, const vec3& centre, float turbulence, float phase);
float solid_texture_wave(const vec3& centre, const vec3& p, float frequency, float turbulence, float phase);
// n trains of frequency (i s + 1) 4 round the first n wave centres (at most 20).
float solid_texture_ocean(float step, int32_t count, float turbulence, float phase, const vec3& p);
float solid_texture_cloud(const vec3& p, float w);

vec3 solid_texture_stripes_vector(const vec3& p, int32_t k, float w);
vec3 solid_texture_checker_vector(const vec3& p, int32_t k, float w);
vec3 solid_texture_marble_vector(const vec3& p, float turbulence, int32_t k, float w);
vec3 solid_texture_woody_vector(const vec3& p, float turbulence, int32_t k, float w);
vec3 solid_texture_log_vector(const vec3& p, float turbulence, int32_t k, float w);
vec3 solid_texture_wave_vector(const vec3& centre, const vec3& p, float amplitude, float frequency,
                               float turbulence, float phase);
vec3 solid_texture_ocean_vector(float amplitude, float step, int32_t count, float turbulence, float phase,
                                const vec3& p);
vec3 solid_texture_cloud_vector(const vec3& p, float w);
