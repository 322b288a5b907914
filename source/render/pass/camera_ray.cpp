/*
 * Builds the world-space ray through an image point. camera_ray handles a panorama first and
 * returns at once. Otherwise it makes a parallel ray, a depth-of-field ray through the lens disc,
 * or a plain perspective ray from pixel_to_world. A fisheye distortion then bends that direction
 * by refraction, and the result is normalized.
 */
#include "render/pass/camera_ray.h"

#include <cmath>

namespace {

constexpr float least_value = 0.0002f;
constexpr float pi = 3.14159265f;

// (x, y, z, 1) M without the homogeneous divide.
vec3 row_through(const vec3& p, const mat4& a)
{
    const auto& m = a.m;
    return {p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0],
            p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1],
            p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2]};
}

vec3 rotated_about_x(const vec3& v, float a)
{
    const float c = std::cos(a), s = std::sin(a);
    return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}

vec3 rotated_about_y(const vec3& v, float a)
{
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

vec3 panorama_direction(const camera_rays& camera, float x, float y)
{
    // X and Y map the image onto [-1, 1]; for example, x = width / 2 gives X = 0.
    const float X = x / float(camera.width) * 2.0f - 1.0f;
    const float Y = y / float(camera.height) * 2.0f - 1.0f;
    vec3 d{0.0f, 0.0f, 1.0f};
    if (!camera.sideways) {
        if (camera.spherical_panorama)
            d = rotated_about_x(d, Y * pi / 2.0f);
        // Turning about y by (1 - X)·pi means X = 1 looks along +z, X = 0 looks along -z, and X =
        // -1 wraps back to +z. A cylindrical panorama then sets the height to -1.08·Y instead of
        // rotating.
        d = rotated_about_y(d, (1.0f - X) * pi);
        if (!camera.spherical_panorama)
            d.y = -1.08f * Y;
    } else {
        d = rotated_about_x(d, X * pi / 2.0f);
        d = rotated_about_y(d, (Y + 1.0f) * pi);
        if (!camera.spherical_panorama)
            d.y = -1.08f * X;
    }
    return d;
}

// The focus point tilted by the focal plane's slopes, in camera space.
vec3 tilted_focus_point(const camera_rays& camera, const vec3& world)
{
    vec3 p = transform_point(world, camera.camera_matrix);
    const float tilted_z = p.z + camera.focal_slope_x * p.x + camera.focal_slope_y * p.y;
    // A tilted depth of zero leaves x and y unscaled, so the division is never by zero.
    if (tilted_z != 0.0f) {
        p.x = p.x * p.z / tilted_z;
        p.y = p.y * p.z / tilted_z;
    }
    p.z -= camera.focal_slope_x * p.x + camera.focal_slope_y * p.y;
    return transform_point(p, camera.camera_inverse);
}

}  // namespace

bool camera_ray(const camera_rays& camera, float x, float y, bool distribution, float focal_depth,
                float size_factor, const vec2& lens, vec3& origin, vec3& direction)
{
    origin = camera.position;
    if (camera.panorama) {
        direction = panorama_direction(camera, x, y).normalized();
        return true;
    }
    if (camera.parallel) {
        origin = project_point({x, y, 0.0f}, camera.pixel_to_world);
        direction = project_point({x, y, 1.0f}, camera.pixel_to_world) - origin;
    } else if (distribution && camera.aperture > least_value && focal_depth <= 1.0f - least_value) {
        const vec3 focus = tilted_focus_point(camera, project_point({x, y, focal_depth}, camera.pixel_to_world));
        // The lens radius grows as the focus depth nears 1. With focal_depth 0.5 it is
        // aperture·size_factor·0.4.
        const float r = camera.aperture * size_factor * 0.2f / (1.0f - focal_depth);
        // The ray starts on the lens at image depth -1, offset from the centre by the disc sample
        // scaled by r, and aims at the tilted focus point.
        origin = project_point({r * lens.y, r * lens.x, -1.0f}, camera.pixel_to_world);
        direction = focus - origin;
    } else {
        // Without the homogeneous divide, the result serves directly as the direction from the
        // eye.
        direction = row_through({x, y, 1.0f}, camera.pixel_to_world);
    }
    // A distortion within 0.01 of 1 counts as none and skips the refraction.
    if (camera.fisheye_distortion < 0.99f || camera.fisheye_distortion > 1.01f) {
        vec3 refracted;
        // The surface faces the incoming rays, as the axis does.
        if (!refract_vector(direction.normalized(), camera.view_direction, 1.0f / camera.fisheye_distortion,
                            refracted))
            return false;
        direction = refracted;
    }
    direction = direction.normalized();
    return true;
}
