#pragma once
// The lattice noise under every solid texture: a 60-periodic table of random
// integers in 12-bit fixed point, interpolated with quadratic B-splines in
// integer arithmetic, so every run and every machine gives the same bits.
// Entries 60 and 61 of each axis repeat 0 and 1: a 3 x 3 x 3 block read from
// any cell needs no wrapping. Inline: the renderer calls these per sample.

#include <cmath>
#include <cstdint>

#include "foundation/vec3.h"

inline constexpr int32_t noise_lattice_size = 62;
inline constexpr int32_t noise_lattice_period = 60;
inline constexpr int32_t noise_wave_centre_count = 20;
inline constexpr float noise_frequency = 0.35f;
inline constexpr float noise_cell_count = 59.999f;

// Written once by noise_lattice_fill, read-only afterwards.
extern int32_t noise_lattice[noise_lattice_size][noise_lattice_size][noise_lattice_size];
extern vec3 noise_wave_centres[noise_wave_centre_count];

// Fills the lattice and the wave centres from random16. Only the first call
// draws: the tables must come from the start of the random sequence.
void noise_lattice_fill();

// One axis of a point: its cell 0..59 and its fraction t in 0..4096.
struct noise_axis_split {
    int32_t cell;
    int32_t t;
};

// False for a coordinate that is not finite: it has no cell in the table.
inline bool noise_split(float a, noise_axis_split& out)
{
    if (!std::isfinite(a))
        return false;
    const double b = (static_cast<double>(a) - std::floor(static_cast<double>(a))) * noise_cell_count;
    const double cell = std::trunc(b);
    out.cell = static_cast<int32_t>(cell);
    out.t = static_cast<int32_t>(std::trunc((b - cell) * 4096.0 + 0.5));
    return true;
}

struct noise_weight_triple {
    int32_t w[3];
};

// Quadratic B-spline weights of a fraction t (they sum to 4096).
inline noise_weight_triple noise_weights(int32_t t)
{
    return {{((t - 4096) * (t - 4096)) >> 13, t - ((t * t) >> 12) + 2048, (t * t) >> 13}};
}

inline noise_weight_triple noise_derivative_weights(int32_t t)
{
    return {{t - 4096, 4096 - 2 * t, t}};
}

// The weighted 3 x 3 x 3 block from cell (cx, cy, cz), x first, each sum
// shifted back by 12 (arithmetic shifts, as the tables were made with).
inline int32_t noise_interpolate(int32_t cx, int32_t cy, int32_t cz, const noise_weight_triple& x,
                                 const noise_weight_triple& y, const noise_weight_triple& z)
{
    int32_t result = 0;
    for (int k = 0; k < 3; ++k) {
        int32_t r = 0;
        for (int j = 0; j < 3; ++j) {
            const int32_t s = (noise_lattice[cx][cy + j][cz + k] * x.w[0] +
                               noise_lattice[cx + 1][cy + j][cz + k] * x.w[1] +
                               noise_lattice[cx + 2][cy + j][cz + k] * x.w[2]) >>
                              12;
            r += s * y.w[j];
        }
        result += (r >> 12) * z.w[k];
    }
    return result >> 12;
}

// About -1..1; 0 at a point with a coordinate that is not finite.
inline float lattice_noise(const vec3& p)
{
    noise_axis_split sx, sy, sz;
    if (!noise_split(p.x * noise_frequency, sx) || !noise_split(p.y * noise_frequency, sy) ||
        !noise_split(p.z * noise_frequency, sz))
        return 0.0f;
    return static_cast<float>(noise_interpolate(sx.cell, sy.cell, sz.cell, noise_weights(sx.t),
                                                noise_weights(sy.t), noise_weights(sz.t))) /
           4096.0f;
}

// The zero vector at a point with a coordinate that is not finite.
inline vec3 noise_gradient(const vec3& p)
{
    noise_axis_split sx, sy, sz;
    if (!noise_split(p.x * noise_frequency, sx) || !noise_split(p.y * noise_frequency, sy) ||
        !noise_split(p.z * noise_frequency, sz))
        return {};
    const noise_weight_triple wx = noise_weights(sx.t), wy = noise_weights(sy.t), wz = noise_weights(sz.t);
    const noise_weight_triple dx = noise_derivative_weights(sx.t), dy = noise_derivative_weights(sy.t),
                              dz = noise_derivative_weights(sz.t);
    return {static_cast<float>(noise_interpolate(sx.cell, sy.cell, sz.cell, dx, wy, wz)) / 4096.0f,
            static_cast<float>(noise_interpolate(sx.cell, sy.cell, sz.cell, wx, dy, wz)) / 4096.0f,
            static_cast<float>(noise_interpolate(sx.cell, sy.cell, sz.cell, wx, wy, dz)) / 4096.0f};
}
