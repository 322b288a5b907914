/*
 * Fills the noise tables once, in a fixed order of random16 draws: first the 60-cube of signed
 * random values, then the copies that repeat entries 0 and 1 of each axis as entries 60 and 61,
 * then the wave centres inside the ball.
 */
#include "scene/noise_lattice.h"

#include "foundation/random16.h"

int32_t noise_lattice[noise_lattice_size][noise_lattice_size][noise_lattice_size];
vec3 noise_wave_centres[noise_wave_centre_count];

void noise_lattice_fill()
{
    // Runs on the user-interface thread before any other thread exists.
    static bool filled = false;
    if (filled)
        return;
    filled = true;
    // Each value is a random 16-bit word read as signed and shifted arithmetically right by 3, so
    // it lies in -4096..4095.
    for (int32_t i = 0; i < noise_lattice_period; ++i)
        for (int32_t j = 0; j < noise_lattice_period; ++j)
            for (int32_t k = 0; k < noise_lattice_period; ++k)
                noise_lattice[i][j][k] = static_cast<int16_t>(random16()) >> 3;
    for (int32_t i = 0; i < noise_lattice_size; ++i)
        for (int32_t j = 0; j < noise_lattice_size; ++j)
            for (int32_t k = 0; k < noise_lattice_size; ++k)
                if (i >= noise_lattice_period || j >= noise_lattice_period || k >= noise_lattice_period)
                    noise_lattice[i][j][k] = noise_lattice[i % noise_lattice_period][j % noise_lattice_period]
                                                          [k % noise_lattice_period];
    for (vec3& centre : noise_wave_centres)
        centre = random_in_ball(true);
}
