#include "render/raytrace/cell_overlap_tests.h"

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

bool exact_test(const double plane[4], const bounding_box& cell, float margin, int32_t count, const vec3* vertices)
{
    const bounding_box box = enlarged(cell, margin);
    if (!box_straddles_plane(box, plane))
        return false;
    return clip_test_polygon(box, count, vertices);
}

}  // namespace

int32_t box_straddles_plane(const bounding_box& box, const double plane[4])
{
    int32_t positive = 0;
    for (int32_t corner = 0; corner < 8; ++corner) {
        const double x = (corner & 1) ? box.maximum.x : box.minimum.x;
        const double y = (corner & 2) ? box.maximum.y : box.minimum.y;
        const double z = (corner & 4) ? box.maximum.z : box.minimum.z;
        if (plane[0] * x + plane[1] * y + plane[2] * z + plane[3] > 0.0)
            ++positive;
    }
    return positive != 0 && positive != 8 ? 1 : 0;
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
    vec3 buffers[2][clip_buffer_size];
    const vec3 centre = (box.minimum + box.maximum) * 0.5f;
    const vec3 extent = box.maximum - box.minimum;
    for (int32_t i = 0; i < count; ++i) {
        const vec3 v = vertices[i] - centre;
        buffers[0][i] = vec3(v.x * 2.0f / extent.x, v.y * 2.0f / extent.y, v.z * 2.0f / extent.z);
    }
    int32_t n = count;
    for (int32_t plane = 0; plane < 6; ++plane) {
        n = clip_polygon_stage(plane, buffers[plane & 1], n, buffers[(plane + 1) & 1], clip_buffer_size);
        if (n <= 2)
            return false;
    }
    return true;
}

bool element_meets_cell(const raytracing_element_class& element, const bounding_box& cell, float margin)
{
    switch (element.kind_code) {
    case rendering_kind_polygon: {
        const auto& polygon = static_cast<const polygon_element_class&>(element);
        const int32_t count = polygon.vertex_count();
        if (count == 3 || count == 4)
            return exact_test(polygon.plane, cell, margin, count, polygon.vertices.data());
        return box_straddles_plane(enlarged(cell, margin), polygon.plane) != 0;
    }
    case rendering_kind_triangle: {
        const auto& triangle = static_cast<const triangle_element_class&>(element);
        const vec3 corners[3] = {triangle.corner(0), triangle.corner(1), triangle.corner(2)};
        return exact_test(triangle.plane, cell, margin, 3, corners);
    }
    case rendering_kind_mesh: {
        const auto& facet = static_cast<const mesh_element_class&>(element);
        vec3 corners[4];
        facet.corner_positions(corners);
        return exact_test(facet.plane, cell, margin, facet.vertex_count == 4 ? 4 : 3, corners);
    }
    case rendering_kind_polygonmesh: {
        const auto& facet = static_cast<const polygonmesh_element_class&>(element);
        vec3 corners[4];
        for (int32_t k = 0; k < 4; ++k)
            corners[k] = facet.vertices[k].position;
        return exact_test(facet.plane, cell, margin, facet.vertex_count == 4 ? 4 : 3, corners);
    }
    default: return true;
    }
}
