/*
 * Flattens a motion's offset path into a line strip and draws it with immediate-mode GL. It pushes
 * the first point's position, then, for each segment, either the next position or the end points
 * of recursively halved Bezier pieces. Each piece is built from the points and their handles.
 */
#include "scene/motion_path.h"

#include "compat/gl/gl.h"
#include "platform/gl_scopes.h"
#include "scene/motion_class.h"

void bezier_segment_points(int32_t depth, const vec3& a, const vec3& b, const vec3& c, const vec3& d,
                           std::vector<vec3>& out)
{
    // Only end points are pushed, never a piece's start, so the caller supplies the first vertex
    // and adjoining segments share their joins without repeats.
    if (depth <= 0) {
        out.push_back(d);
        return;
    }
    // de Casteljau at t = 0.5.
    const vec3 ab = (a + b) * 0.5f, bc = (b + c) * 0.5f, cd = (c + d) * 0.5f;
    const vec3 abc = (ab + bc) * 0.5f, bcd = (bc + cd) * 0.5f;
    const vec3 mid = (abc + bcd) * 0.5f;
    bezier_segment_points(depth - 1, a, ab, abc, mid, out);
    bezier_segment_points(depth - 1, mid, bcd, cd, d, out);
}

void motion_path_points(const motion_class& motion, std::vector<vec3>& out)
{
    const int32_t n = motion.count();
    if (n == 0)
        return;
    out.push_back(motion.points[0].value.offset);
    for (int32_t i = 0; i + 1 < n; ++i) {
        const motion_point_class& p = motion.points[static_cast<size_t>(i)];
        const motion_point_class& q = motion.points[static_cast<size_t>(i) + 1];
        if (n == 2 || (p.corner && q.corner)) {
            out.push_back(q.value.offset);
            continue;
        }
        bezier_segment_points(5, p.value.offset, p.value.offset + p.offset_out_handle,
                              q.value.offset + q.offset_in_handle, q.value.offset, out);
    }
}

void draw_motion_path(motion_class& motion)
{
    // Derived whether dirty or not, so the handles are current before they are read.
    motion.update_interpolation();
    std::vector<vec3> points;
    motion_path_points(motion, points);
    if (points.size() < 2)
        return;
    gl_begin(GL_LINE_STRIP);
    for (const vec3& p : points)
        emit_vertex(p);
    gl_end();
}
