#pragma once
// The shading of the surface window's preview sphere, worked out once at
// start-up so that every preview pixel is a lookup: 74 x 74 records, row j at
// y = 1 - 2j/73, column i at x = 2i/73 - 1, lit from (1, 1, 1) and seen along
// -z, over a checkered floor at y = -1 and a checkered background.

#include <cstdint>

struct preview_sphere_record {
    uint8_t inside = 0;  // x^2 + y^2 < 1; every other field but the background checker is 0 outside
    float z = 0.0f;
    float diffuse = 0.0f;             // 0.8 (N.L) + 0.2 when N.L > 0, else 0.2
    float specular = 0.0f;            // max(N.H, 0)
    float floor_checker = 0.0f;       // 1 where the reflected view ray meets a dark floor square
    float background_checker = 0.0f;  // 1 on a dark background square
    float reflection_noise = 0.0f;    // noise_clamped of the reflected view ray
    float rim = 0.0f;                 // 1 - (x^2 + y^2)
};

inline constexpr int32_t preview_sphere_size = 74;

// Row-major; filled by build_preview_sphere_table.
extern preview_sphere_record preview_sphere_table[preview_sphere_size * preview_sphere_size];

inline const preview_sphere_record& preview_sphere_at(int32_t row, int32_t column)
{
    return preview_sphere_table[row * preview_sphere_size + column];
}

// Needs the noise tables filled.
void build_preview_sphere_table();
