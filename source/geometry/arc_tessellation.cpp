/*
 * Turns a level and an angle span into a step count, then samples the unit circle at those steps
 * through a matrix, either into a point list (with optional in-plane vectors, texture coordinates
 * and the corners of the bounding square) or into outline runs. Both sampling routines call
 * arc_step_count with the same arguments, so a list and an outline of the same arc share their
 * angles.
 */
#include "geometry/arc_tessellation.h"

#include "foundation/mat4.h"
#include "geometry/line_flattening.h"

#include <cmath>

namespace {
constexpr float quarter_pi = 0.7853982f;
// Eight full turns at the finest level.
constexpr int32_t max_arc_steps = 8 * 4 * 512;
}  // namespace

int32_t arc_step_count(int32_t level, float a0, float a1)
{
    if (level < 0)
        level = 0;
    // A level beyond the flattening's would overflow the scale; it raises the flattening error.
    float scale = static_cast<float>(intervals_for_level(level));
    // The 0.001 keeps an exact count from gaining a step: span pi/2 at scale 4 gives 2 x 4 x 0.5 -
    // 0.001 = 3.999, so k = 4.
    float h = (a1 - a0) / quarter_pi * scale * 0.5f - 0.001f;
    // Angles from damaged files: no number, or a span of many turns, would make
    // the conversion undefined or the point list enormous.
    if (!(h < max_arc_steps))
        return std::isnan(h) ? 1 : max_arc_steps;
    if (h < 0.0f)
        return 1;
    int32_t k = h >= 0.0f ? static_cast<int32_t>(h) + 1 : static_cast<int32_t>(h);
    // A zero or reversed span would give no step: a 0/0 angle step and a
    // negative point count.
    return k < 1 ? 1 : k;
}

int32_t tessellate_arc(arc_point_list& points, int32_t level, const mat4& matrix, float a0, float a1,
                       bool closed, bool pie, bool with_normals, vec3* box_corners,
                       arc_texture_list* texture_coordinates)
{
    mat4 inverse = with_normals ? matrix.inverse() : mat4_identity;
    int32_t k = arc_step_count(level, a0, a1);
    float step = (a1 - a0) / static_cast<float>(k);
    // A closed arc leaves out the point at a0, so a full circle does not repeat its first point.
    int32_t on_arc = closed ? k : k + 1;
    int32_t size = closed ? k : (pie ? k + 2 : k + 1);
    points.resize(with_normals ? 2 * size : size);
    if (texture_coordinates)
        texture_coordinates->resize(size);
    for (int32_t i = 0; i < on_arc; ++i) {
        // From a1 down, point i at a1 - i x step; an open arc's last point lands on a0.
        float a = a1 - static_cast<float>(i) * step;
        float c = std::cos(a), s = std::sin(a);
        points[i] = transform_point({c, s, 0.0f}, matrix);
        if (texture_coordinates)
            (*texture_coordinates)[i] = vec2((c + 1.0f) / 2.0f, (1.0f - s) / 2.0f);
        if (with_normals)
            points[size + i] = transform_direction({s, -c, 0.0f}, inverse);
    }
    if (pie && !closed) {
        points[size - 1] = transform_point({0.0f, 0.0f, 0.0f}, matrix);
        if (texture_coordinates)
            (*texture_coordinates)[size - 1] = vec2(0.5f, 0.5f);
        if (with_normals)
            points[2 * size - 1] = vec3(0.0f, 0.0f, 0.0f);
    }
    if (box_corners) {
        box_corners[0] = transform_point({1, 1, 0}, matrix);
        box_corners[1] = transform_point({1, -1, 0}, matrix);
        box_corners[2] = transform_point({-1, -1, 0}, matrix);
        box_corners[3] = transform_point({-1, 1, 0}, matrix);
    }
    return size;
}

void arc_outline(run_record_list& outline, int32_t level, const mat4& matrix, float a0, float a1, bool closed,
                 bool pie)
{
    int32_t k = arc_step_count(level, a0, a1);
    float step = (a1 - a0) / static_cast<float>(k);
    bool with_centre = pie && !closed;
    // append gives the index of the first new record; an open pie takes three more for the run arc
    // end, centre, arc start.
    int32_t first = outline.append(with_centre ? k + 4 : k + 1);
    outline[first].run_length = k + 1;
    outline[first].curved = 1;  // the run-start flag
    for (int32_t i = 0; i <= k; ++i) {
        float a = a1 - static_cast<float>(i) * step;
        float c = std::cos(a), s = std::sin(a);
        run_record& r = outline[first + i];
        r.position = transform_point({c, s, 0.0f}, matrix);
        r.tangent = transform_vector({s, -c, 0.0f}, matrix);
    }
    if (!with_centre)
        return;
    run_record& last_arc = outline[first + k];
    run_record& start = outline[first + k + 1];
    start.run_length = 3;
    start.curved = 0;
    start.position = last_arc.position;
    outline[first + k + 2].position = transform_point({0.0f, 0.0f, 0.0f}, matrix);
    outline[first + k + 3].position = outline[first].position;
}
