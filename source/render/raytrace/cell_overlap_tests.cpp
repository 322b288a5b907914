#include "render/raytrace/cell_overlap_tests.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundation/errors.h"
#include "render/raytrace/mesh_element_class.h"
#include "render/raytrace/polygon_element_class.h"
#include "render/raytrace/polygonmesh_element_class.h"
#include "render/raytrace/triangle_element_class.h"

namespace {

// Four vertices and one more per plane would do for a convex polygon, but a
// concave quadrilateral can gain several vertices at one plane (twelve have
// been seen after four planes) and overrun such buffers. A stage gains at
// most a third of its input, so 17 is the most after six.
constexpr int32_t clip_buffer_size = 24;
static_assert(std::is_trivially_copyable_v<vec3> && std::is_trivially_destructible_v<vec3>);

float plane_value(int32_t plane, const vec3& v)
{
    switch (plane) {
    case 0: return v.x + 1.0f;
    case 1: return 1.0f - v.x;
    case 2: return v.y + 1.0f;
    case 3: return 1.0f - v.y;
    case 4: return v.z + 1.0f;
    case 5: return 1.0f - v.z;
    default: throw zolve_error(414, "cell_overlap_tests", __LINE__);
    }
}

// The crossing of the edge from previous to current, set exactly onto the plane.
vec3 crossing(int32_t plane, const vec3& previous, float previous_value, const vec3& current, float current_value)
{
    float t = previous_value / (previous_value - current_value);
    vec3 p = previous + (current - previous) * t;
    p[plane / 2] = (plane & 1) ? 1.0f : -1.0f;
    return p;
}

bool opposite(float a, float b)
{
    return (a < 0.0f && b > 0.0f) || (a > 0.0f && b < 0.0f);
}

bounding_box enlarged(const bounding_box& cell, float margin)
{
    bounding_box box = cell;
    box.minimum -= vec3(margin, margin, margin);
    box.maximum += vec3(margin, margin, margin);
    return box;
}

// The vertices in the box's normalised space (-1 .. 1 on every axis), as the
// clip test sees them.
void to_unit_box(const bounding_box& box, int32_t count, const vec3* vertices, vec3* out)
{
    const vec3 centre = (box.minimum + box.maximum) * 0.5f;
    const vec3 extent = box.maximum - box.minimum;
    for (int32_t i = 0; i < count; ++i) {
        const vec3 v = vertices[i] - centre;
        out[i] = vec3(v.x * 2.0f / extent.x, v.y * 2.0f / extent.y, v.z * 2.0f / extent.z);
    }
}

bool exact_test(const double plane[4], const bounding_box& cell, float margin, int32_t count, const vec3* vertices)
{
    const bounding_box box = enlarged(cell, margin);
    if (!box_straddles_plane(box, plane))
        return false;
    if (count == 3) {
        const triangle_box_answer quick = triangle_meets_box(box, vertices);
        if (quick != triangle_box_answer::unsure)
            return quick == triangle_box_answer::meets;
    }
    return clip_test_polygon(box, count, vertices);
}

// The separating-axis test of triangle_meets_unit_box; without the box's
// own axes (box_axes false) when the caller knows they do not part the two:
// faces_sure then says whether each overlaps by more than the slack.
template <bool box_axes>
triangle_box_answer unit_box_axes_test(const vec3* v, float scale, bool faces_sure)
{
    // Far beyond the clip test's rounding (a few units in the last place of
    // the largest coordinate): overlaps or gaps smaller than this are left to
    // the clip test itself.
    const float slack = 1e-5f * scale;
    const float slack_squared = slack * slack;
    const vec3 edges[3] = {v[1] - v[0], v[2] - v[1], v[0] - v[2]};
    const vec3 normal = vec3_cross(edges[0], edges[1]);
    // A needle-thin triangle: the clip test decides.
    if (!(vec3_dot(normal, normal) > 1e-6f * vec3_dot(edges[0], edges[0]) * vec3_dot(edges[1], edges[1])))
        return triangle_box_answer::unsure;
    // The axes: the box's three, the triangle's normal, and each edge
    // crossed with a box axis (a zero one, an edge along a box axis, is
    // covered by the others). Apart along any: apart; else meets when every
    // axis overlaps by more than the slack.
    const vec3& e0 = edges[0];
    const vec3& e1 = edges[1];
    const vec3& e2 = edges[2];
#if defined(__SSE2__)
    // Four axes at a time, each lane the scalar steps below in their order
    // (min and max with their operands as std::min and std::max take them).
    // The lanes are set in registers: stored one by one and loaded four at a
    // time, they stalled the loads.
    constexpr int32_t groups = box_axes ? 4 : 3;
    __m128 axis_x[4], axis_y[4], axis_z[4];
    if constexpr (box_axes) {
        axis_x[0] = _mm_setr_ps(1.0f, 0.0f, 0.0f, normal.x);
        axis_y[0] = _mm_setr_ps(0.0f, 1.0f, 0.0f, normal.y);
        axis_z[0] = _mm_setr_ps(0.0f, 0.0f, 1.0f, normal.z);
        axis_x[1] = _mm_setr_ps(0.0f, -e0.z, e0.y, 0.0f);
        axis_y[1] = _mm_setr_ps(e0.z, 0.0f, -e0.x, e1.z);
        axis_z[1] = _mm_setr_ps(-e0.y, e0.x, 0.0f, -e1.y);
        axis_x[2] = _mm_setr_ps(-e1.z, e1.y, 0.0f, -e2.z);
        axis_y[2] = _mm_setr_ps(0.0f, -e1.x, e2.z, 0.0f);
        axis_z[2] = _mm_setr_ps(e1.x, 0.0f, -e2.y, e2.x);
        axis_x[3] = _mm_setr_ps(e2.y, 0.0f, 0.0f, 0.0f);
        axis_y[3] = _mm_setr_ps(-e2.x, 0.0f, 0.0f, 0.0f);
        axis_z[3] = _mm_setzero_ps();
    } else {
        // The same ten axes packed into three groups (the last two lanes
        // empty: zero axes count for nothing).
        axis_x[0] = _mm_setr_ps(normal.x, 0.0f, -e0.z, e0.y);
        axis_y[0] = _mm_setr_ps(normal.y, e0.z, 0.0f, -e0.x);
        axis_z[0] = _mm_setr_ps(normal.z, -e0.y, e0.x, 0.0f);
        axis_x[1] = _mm_setr_ps(0.0f, -e1.z, e1.y, 0.0f);
        axis_y[1] = _mm_setr_ps(e1.z, 0.0f, -e1.x, e2.z);
        axis_z[1] = _mm_setr_ps(-e1.y, e1.x, 0.0f, -e2.y);
        axis_x[2] = _mm_setr_ps(-e2.z, e2.y, 0.0f, 0.0f);
        axis_y[2] = _mm_setr_ps(0.0f, -e2.x, 0.0f, 0.0f);
        axis_z[2] = _mm_setr_ps(e2.x, 0.0f, 0.0f, 0.0f);
    }
    const __m128 zero = _mm_setzero_ps();
    const __m128 sign = _mm_set1_ps(-0.0f);
    const __m128 slack_squared4 = _mm_set1_ps(slack_squared);
    const __m128 vx[3] = {_mm_set1_ps(v[0].x), _mm_set1_ps(v[1].x), _mm_set1_ps(v[2].x)};
    const __m128 vy[3] = {_mm_set1_ps(v[0].y), _mm_set1_ps(v[1].y), _mm_set1_ps(v[2].y)};
    const __m128 vz[3] = {_mm_set1_ps(v[0].z), _mm_set1_ps(v[1].z), _mm_set1_ps(v[2].z)};
    __m128 apart = zero, unsure = zero;
    for (int32_t k = 0; k < groups; ++k) {
        const __m128 x = axis_x[k], y = axis_y[k], z = axis_z[k];
        const __m128 length_squared =
            _mm_add_ps(_mm_add_ps(_mm_mul_ps(x, x), _mm_mul_ps(y, y)), _mm_mul_ps(z, z));
        __m128 p[3];
        for (int32_t i = 0; i < 3; ++i)
            p[i] = _mm_add_ps(_mm_add_ps(_mm_mul_ps(x, vx[i]), _mm_mul_ps(y, vy[i])), _mm_mul_ps(z, vz[i]));
        const __m128 low = _mm_min_ps(_mm_min_ps(p[2], p[1]), p[0]);
        const __m128 high = _mm_max_ps(_mm_max_ps(p[2], p[1]), p[0]);
        const __m128 half =
            _mm_add_ps(_mm_add_ps(_mm_andnot_ps(sign, x), _mm_andnot_ps(sign, y)), _mm_andnot_ps(sign, z));
        const __m128 overlap = _mm_min_ps(_mm_sub_ps(half, low), _mm_add_ps(high, half));
        const __m128 beyond =
            _mm_sub_ps(_mm_mul_ps(overlap, overlap), _mm_mul_ps(slack_squared4, length_squared));
        const __m128 counted = _mm_cmpneq_ps(length_squared, zero);
        apart = _mm_or_ps(apart, _mm_and_ps(counted, _mm_and_ps(_mm_cmplt_ps(overlap, zero), _mm_cmpgt_ps(beyond, zero))));
        const __m128 sure_here = _mm_and_ps(_mm_cmpgt_ps(overlap, zero), _mm_cmpgt_ps(beyond, zero));
        unsure = _mm_or_ps(unsure, _mm_andnot_ps(sure_here, counted));
    }
    if (_mm_movemask_ps(apart))
        return triangle_box_answer::apart;
    return _mm_movemask_ps(unsure) || !faces_sure ? triangle_box_answer::unsure : triangle_box_answer::meets;
#else
    const vec3 axes[13] = {vec3(1, 0, 0),         vec3(0, 1, 0),         vec3(0, 0, 1),         normal,
                           vec3(0, e0.z, -e0.y), vec3(-e0.z, 0, e0.x), vec3(e0.y, -e0.x, 0), vec3(0, e1.z, -e1.y),
                           vec3(-e1.z, 0, e1.x), vec3(e1.y, -e1.x, 0), vec3(0, e2.z, -e2.y), vec3(-e2.z, 0, e2.x),
                           vec3(e2.y, -e2.x, 0)};
    bool sure = faces_sure;
    for (const vec3& a : axes) {
        if (!box_axes && &a < axes + 3)
            continue;
        // The box is -1 .. 1, so its half-width along a is |a.x| + |a.y| + |a.z|.
        const float length_squared = vec3_dot(a, a);
        if (length_squared == 0.0f)
            continue;
        const float p0 = vec3_dot(a, v[0]), p1 = vec3_dot(a, v[1]), p2 = vec3_dot(a, v[2]);
        const float low = std::min(p0, std::min(p1, p2)), high = std::max(p0, std::max(p1, p2));
        const float half = std::fabs(a.x) + std::fabs(a.y) + std::fabs(a.z);
        // How far either would have to move along a to come apart.
        const float overlap = std::min(high + half, half - low);
        const float beyond = overlap * overlap - slack_squared * length_squared;
        if (overlap < 0.0f && beyond > 0.0f)
            return triangle_box_answer::apart;
        if (!(overlap > 0.0f && beyond > 0.0f))
            sure = false;
    }
    return sure ? triangle_box_answer::meets : triangle_box_answer::unsure;
#endif
}

}  // namespace

int32_t box_straddles_plane(const bounding_box& box, const double plane[4])
{
    // Rounding keeps order, so the corner that is highest (lowest) on every
    // axis term also gives the highest (lowest) rounded sum: two corners
    // answer what all eight would.
    auto value = [&](bool high_x, bool high_y, bool high_z) {
        const double x = high_x ? box.maximum.x : box.minimum.x;
        const double y = high_y ? box.maximum.y : box.minimum.y;
        const double z = high_z ? box.maximum.z : box.minimum.z;
        return plane[0] * x + plane[1] * y + plane[2] * z + plane[3];
    };
    const bool up_x = plane[0] >= 0.0, up_y = plane[1] >= 0.0, up_z = plane[2] >= 0.0;
    const bool some_positive = value(up_x, up_y, up_z) > 0.0;
    const bool all_positive = value(!up_x, !up_y, !up_z) > 0.0;
    return some_positive && !all_positive ? 1 : 0;
}

triangle_box_answer triangle_meets_box(const bounding_box& box, const vec3* vertices)
{
    // The clip test's normalised space, near enough: what is near the
    // border is left to the clip test.
    const vec3 centre = (box.minimum + box.maximum) * 0.5f;
    const vec3 extent = box.maximum - box.minimum;
    const vec3 inverse(2.0f / extent.x, 2.0f / extent.y, 2.0f / extent.z);
    vec3 v[3];
    float scale = 1.0f;
    for (int32_t i = 0; i < 3; ++i) {
        const vec3 d = vertices[i] - centre;
        v[i] = vec3(d.x * inverse.x, d.y * inverse.y, d.z * inverse.z);
        if (!vec3_is_finite(v[i]))
            return triangle_box_answer::unsure;
        scale = std::max({scale, std::fabs(v[i].x), std::fabs(v[i].y), std::fabs(v[i].z)});
    }
    return triangle_meets_unit_box(v, scale);
}

triangle_box_answer triangle_meets_unit_box(const vec3* v, float scale)
{
    return unit_box_axes_test<true>(v, scale, true);
}

triangle_box_answer triangle_meets_unit_box_within_faces(const vec3* v, float scale, bool faces_sure)
{
    return unit_box_axes_test<false>(v, scale, faces_sure);
}

int32_t clip_polygon_stage(int32_t plane, const vec3* in, int32_t count, vec3* out, int32_t capacity)
{
    if (plane < 0 || plane > 5)
        throw zolve_error(414, "cell_overlap_tests", __LINE__);
    if (count <= 0)
        return 0;
    int32_t n = 0;
    auto put = [&](const vec3& v) {
        if (n < capacity)
            out[n++] = v;
    };
    float first_value = plane_value(plane, in[0]);
    if (first_value >= 0.0f)
        put(in[0]);
    float previous_value = first_value;
    for (int32_t i = 1; i < count; ++i) {
        const float value = plane_value(plane, in[i]);
        if (opposite(previous_value, value))
            put(crossing(plane, in[i - 1], previous_value, in[i], value));
        if (value >= 0.0f)
            put(in[i]);
        previous_value = value;
    }
    if (opposite(previous_value, first_value))
        put(crossing(plane, in[count - 1], previous_value, in[0], first_value));
    return n;
}

bool clip_test_polygon(const bounding_box& box, int32_t count, const vec3* vertices)
{
    if (count > 4)
        throw zolve_error(414, "cell_overlap_tests", __LINE__);
    // Left unset (vec3 would zero them, 576 bytes a call): every vertex is
    // written before it is read.
    alignas(vec3) unsigned char storage[2 * clip_buffer_size * sizeof(vec3)];
    vec3* const buffers[2] = {std::launder(reinterpret_cast<vec3*>(storage)),
                              std::launder(reinterpret_cast<vec3*>(storage)) + clip_buffer_size};
    to_unit_box(box, count, vertices, buffers[0]);
    int32_t n = count;
    for (int32_t plane = 0; plane < 6; ++plane) {
        n = clip_polygon_stage(plane, buffers[plane & 1], n, buffers[(plane + 1) & 1], clip_buffer_size);
        if (n <= 2)
            return false;
    }
    return true;
}

int32_t exact_outline(const raytracing_element_class& element, const double*& plane, vec3 corners[4])
{
    switch (element.kind_code) {
    case rendering_kind_polygon: {
        const auto& polygon = static_cast<const polygon_element_class&>(element);
        plane = polygon.plane;
        const int32_t count = polygon.vertex_count();
        if (count != 3 && count != 4)
            return 0;
        for (int32_t k = 0; k < count; ++k)
            corners[k] = polygon.vertices[size_t(k)];
        return count;
    }
    case rendering_kind_triangle: {
        const auto& triangle = static_cast<const triangle_element_class&>(element);
        plane = triangle.plane;
        for (int32_t k = 0; k < 3; ++k)
            corners[k] = triangle.corner(k);
        return 3;
    }
    case rendering_kind_mesh: {
        const auto& facet = static_cast<const mesh_element_class&>(element);
        plane = facet.plane;
        facet.corner_positions(corners);
        return facet.vertex_count == 4 ? 4 : 3;
    }
    case rendering_kind_polygonmesh: {
        const auto& facet = static_cast<const polygonmesh_element_class&>(element);
        plane = facet.plane;
        for (int32_t k = 0; k < 4; ++k)
            corners[k] = facet.vertices[k].position;
        return facet.vertex_count == 4 ? 4 : 3;
    }
    default: return -1;
    }
}

bool element_meets_cell(const raytracing_element_class& element, const bounding_box& cell, float margin)
{
    const double* plane = nullptr;
    vec3 corners[4];
    const int32_t count = exact_outline(element, plane, corners);
    if (count < 0)
        return true;
    if (count == 0)
        return box_straddles_plane(enlarged(cell, margin), plane) != 0;
    return exact_test(plane, cell, margin, count, corners);
}
