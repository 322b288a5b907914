// Projecting a point to picture coordinates and looking the picture up. The
// renderer's threads call these per sample on shared layers and pictures:
// they only read, and keep everything on the stack.

#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/offscreen_class.h"
#include "foundation/list_template.h"
#include "foundation/math_constants.h"
#include "foundation/scalar_functions.h"
#include "scene/figure_class.h"
#include "scene/mapping_class.h"

namespace {

constexpr double two_pi = 6.283185307179586;

// A pixel coordinate as an index; far outside for a value that is not finite
// or too large for an index (parameters come from the renderer unchecked).
int32_t pixel_floor(double x)
{
    if (!(x > -1e9 && x < 1e9))
        return INT32_MIN / 2;
    return static_cast<int32_t>(std::floor(x));
}

int32_t pixel_trunc(double x)
{
    if (!(x > -1e9 && x < 1e9))
        return INT32_MIN / 2;
    return static_cast<int32_t>(x);
}

// Where the image column grows, round the vertical axis (zero on it).
vec3 around_axis(const vec3& p, float r)
{
    return r > 0.0f ? vec3(p.z, 0.0f, -p.x) * (1.0f / r) : vec3();
}

float outside_height_of(const rgb& color)
{
    return (0.6f * color.x + color.y + 0.4f * color.z) * 0.5f;
}

}  // namespace

bool mapping_class::look_up_image(const figure_class* figure, const vec3& point, const float* parameters,
                                  rgb* color_out, float* slope_out, vec3* frame_out) const
{
    const offscreen_class* picture = mapping_image.get();
    const float s = figure ? static_cast<float>(figure->units_per_millimetre()) : 1.0f;
    const vec3 p = transform_point(point, matrix) * s;
    double u = 0.0, v = 0.0;
    const int32_t kind = projection();
    switch (kind) {
    case mapping_projection_x:
        u = p.y;
        v = -p.z;
        break;
    case mapping_projection_y:
        u = p.x;
        v = -p.z;
        break;
    case mapping_projection_z:
        u = p.x;
        v = p.y;
        break;
    case mapping_projection_wrap:
        if (!parameters)
            return true;
        // The surface's parameters as they are: no range test, no inversion.
        if (picture)
            mapping_sample_image(*this, parameters[0], parameters[1], *picture, color_out, slope_out);
        else if (color_out)
            *color_out = mapping_color;
        return false;
    case mapping_projection_cylinder:
    case mapping_projection_sphere: {
        const float r = std::sqrt(p.x * p.x + p.z * p.z);
        u = 1.0 - angle_of(p.x, p.z) / two_pi;
        if (kind == mapping_projection_cylinder) {
            v = p.y / (mapping_scale * mapping_size * 400.0f) + 0.5;
            if (frame_out) {
                frame_out[0] = around_axis(p, r);
                frame_out[1] = vec3(0.0f, -1.0f, 0.0f);
            }
        } else {
            v = 1.0 - angle_of(p.y, r) / pi_float;
            if (frame_out) {
                frame_out[0] = around_axis(p, r);
                frame_out[1] = r > 0.0f ? vec3(p.x * p.y / r, -r, p.z * p.y / r).normalized() : vec3();
            }
        }
        break;
    }
    default:
        throw_index_error("mapping", 112);
    }

    if (kind <= mapping_projection_z) {
        // One picture pixel covers the layer size in every unit of length.
        double w = area.right - area.left, h = area.bottom - area.top;
        double xi = x_interval < geometric_zero ? 1.0 : x_interval;
        double yi = y_interval < geometric_zero ? 1.0 : y_interval;
        if (flags & mapping_swap_axis) {
            std::swap(w, h);
            std::swap(xi, yi);
        }
        const double d = static_cast<double>(s) * mapping_scale * mapping_size;
        u = frac(u / (d * xi * w)) * xi;
        v = frac(v / (d * yi * h)) * yi;
    }

    const bool inside = u >= 0.0 && u <= 1.0 && v >= 0.0 && v <= 1.0 && picture;
    if (color_out) {
        if (inside)
            mapping_sample_image(*this, static_cast<float>(u), static_cast<float>(1.0 - v), *picture, color_out,
                                 nullptr);
        else
            *color_out = mapping_color;
    } else if (slope_out) {
        if (inside)
            mapping_sample_image(*this, static_cast<float>(u), static_cast<float>(1.0 - v), *picture, nullptr,
                                 slope_out);
        else
            slope_out[0] = slope_out[1] = 0.0f;
    }
    return false;
}

void mapping_sample_image(const mapping_class& layer, float u, float v, const offscreen_class& picture,
                          rgb* color_out, float* slope_out)
{
    if (layer.flags & mapping_swap_axis) {
        const float old_u = u;
        u = v;
        v = 1.0f - old_u;
    }
    if (layer.flags & mapping_horizontal_flip)
        u = 1.0f - u;
    if (layer.flags & mapping_vertical_flip)
        v = 1.0f - v;
    if (layer.repetition_x > 1)
        u = static_cast<float>(frac(static_cast<double>(layer.repetition_x) * u));
    if (layer.repetition_y > 1)
        v = static_cast<float>(frac(static_cast<double>(layer.repetition_y) * v));
    // No lower clamp: the area's offsets keep u, v <= 0.9999 inside it.
    if (u > 0.9999f)
        u = 0.9999f;
    if (v > 0.9999f)
        v = 0.9999f;

    const int32_t l = layer.area.left, t = layer.area.top;
    const double w = static_cast<double>(layer.area.right) - l, h = static_cast<double>(layer.area.bottom) - t;
    const int32_t m = picture.width, n = picture.height;

    if (slope_out) {
        const double x = (w - 3.0) * u + l, y = (h - 3.0) * v + t;
        const int32_t ix = pixel_floor(x), iy = pixel_floor(y);
        mapping_bump_slope(picture, ix, iy, static_cast<float>(x - ix), static_cast<float>(y - iy),
                           outside_height_of(layer.mapping_color), slope_out);
        return;
    }
    if (!color_out)
        return;
    if (layer.blur) {
        const double x = (w - 1.0) * u + l, y = (h - 1.0) * v + t;
        const int32_t ix = pixel_floor(x), iy = pixel_floor(y);
        if (ix < 0 || ix >= m - 1 || iy < 0 || iy >= n - 1)
            *color_out = layer.mapping_color;
        else
            *color_out = mapping_bilinear_color(picture, ix, iy, static_cast<float>(x - ix), static_cast<float>(y - iy));
        return;
    }
    const int32_t px = pixel_trunc(l + std::trunc(w * u)), py = pixel_trunc(t + std::trunc(h * v));
    if (px >= 0 && px < m && py >= 0 && py < n)
        *color_out = picture.get_color(px, py);
    else
        *color_out = layer.mapping_color;
}

rgb mapping_bilinear_color(const offscreen_class& picture, int32_t x, int32_t y, float fx, float fy)
{
    const rgb top = picture.get_color(x, y) * (1.0f - fx) + picture.get_color(x + 1, y) * fx;
    const rgb bottom = picture.get_color(x, y + 1) * (1.0f - fx) + picture.get_color(x + 1, y + 1) * fx;
    return top * (1.0f - fy) + bottom * fy;
}

float mapping_height(const offscreen_class& picture, int32_t width, int32_t height, int32_t x, int32_t y,
                     float outside_height)
{
    if (x < 0 || x >= width || y < 0 || y >= height)
        return outside_height;
    return static_cast<float>(picture.get_grey(x, y)) / 255.0f;
}

void mapping_bump_slope(const offscreen_class& picture, int32_t a, int32_t b, float c, float d,
                        float outside_height, float slope_out[2])
{
    const int32_t m = picture.width, n = picture.height;
    auto H = [&](int32_t i, int32_t j) { return mapping_height(picture, m, n, i, j, outside_height); };
    slope_out[0] = -((1.0f - d) * ((1.0f - c) * (H(a + 2, b + 1) - H(a, b + 1)) +
                                   c * (H(a + 3, b + 1) - H(a + 1, b + 1))) +
                     d * ((1.0f - c) * (H(a + 2, b + 2) - H(a, b + 2)) + c * (H(a + 3, b + 2) - H(a + 1, b + 2))));
    slope_out[1] = -((1.0f - d) * ((1.0f - c) * (H(a + 1, b + 2) - H(a + 1, b)) +
                                   c * (H(a + 2, b + 2) - H(a + 2, b))) +
                     d * ((1.0f - c) * (H(a + 1, b + 3) - H(a + 1, b + 1)) + c * (H(a + 2, b + 3) - H(a + 2, b + 1))));
}
