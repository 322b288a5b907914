#pragma once
// The ray of an image point: perspective, parallel, panorama and fisheye
// cameras, with a lens disc around the focus point for depth of field.

#include <cstdint>

#include "foundation/mat4.h"
#include "foundation/vec2.h"
#include "foundation/vec3.h"

// What the camera rays of one frame read; filled once by the pass.
struct camera_rays {
    mat4 pixel_to_world;  // image points (x, y, depth) to the world
    mat4 world_to_pixel;  // its inverse, for the depth of a hit
    mat4 camera_matrix;   // world to camera space
    mat4 camera_inverse;
    vec3 position;        // the eye
    vec3 view_direction;  // the camera's axis in the world, towards the eye
    int32_t width = 1, height = 1;  // of the image
    bool parallel = false;
    bool panorama = false;
    bool spherical_panorama = false;
    bool sideways = false;
    float fisheye_distortion = 1.0f;
    float aperture = 0.0f;                   // 0: no depth of field
    float focal_slope_x = 0.0f, focal_slope_y = 0.0f;  // tilt of the focal plane
    vec3 focus_point;              // in the world
    float pixel_footprint = 0.0f;  // 0 for a parallel projection and a panorama
    float camera_distance = 1.0f;  // the fog's unit of distance
};

// The origin and unit direction of the ray through image point (x, y); false
// when there is none (a fisheye ray beyond the critical angle). The lens
// sample is the tracer's current point of the unit disc; depth of field acts
// in the distribution sampler only.
bool camera_ray(const camera_rays& camera, float x, float y, bool distribution, float focal_depth,
                float size_factor, const vec2& lens, vec3& origin, vec3& direction);
